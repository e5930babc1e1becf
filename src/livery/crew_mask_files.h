#pragma once
// Crew masks the user brings: the program's built-in masks fit only the stand-in game's textures,
// so a mask for the textures of the game the user has comes from a file. The files live in a
// folder kept with the settings file (they move with the settings), one per generic crew texture,
// "CREW_NNN.MSK" for JamId NNN. A mask file carries the fingerprint of the unprepared texture it
// was made for (CrewTextureFingerprint of the decoded sheet, which the scramble constants do not
// change), so it prepares that texture and nothing else.
//
// File layout, little-endian: the 8 bytes "VLKMASK1", u32 JamId (100-110), u32 rows (1-512),
// u64 fingerprint, then rows x 256 mask bytes, bottom row first (a PackedDib's row order). Mask
// bytes are 0 (leave the pixel) or one of the rule values CREW_MASK_RULES.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t CREW_MASK_RULES[] = {242, 243, 245, 246, 247, 252, 253, 254};
bool IsCrewMaskRule(uint8_t value);

struct CrewMaskData {
  int jamId = 0;
  int rows = 0;
  uint64_t fingerprint = 0;
  std::vector<uint8_t> bytes;  // rows * 256
};

std::vector<uint8_t> EncodeCrewMaskFile(const CrewMaskData& mask);
// False for anything but a whole file of the layout above (255, which the built-in masks use for
// "no rule", reads as 0).
bool DecodeCrewMaskFile(const uint8_t* bytes, size_t size, CrewMaskData& mask);

// The folder of mask files kept with the settings file at `settingsPath`.
std::string CrewMaskFolderWith(const std::string& settingsPath);
std::string CrewMaskFilePath(const std::string& folder, int jamId);

// The folder every preparation of this run reads mask files from (empty: built-in masks only).
void UseCrewMaskFolder(const std::string& folder);
std::string CrewMaskFolderInUse();

// The masks the program knows for a texture: the one in the mask folder (when its file reads),
// then the built-in one.
std::vector<CrewMaskData> CrewMasksFor(int jamId);
// The first of `masks` made for the texture whose decoded unprepared pixels are `pixels`; null
// when none fits.
const CrewMaskData* FittingCrewMask(const std::vector<CrewMaskData>& masks, const uint8_t* pixels, size_t n);

// Keeps a mask in the mask folder (made when missing), through a temporary file.
bool KeepCrewMask(const std::string& folder, const CrewMaskData& mask);
