#pragma once
// The game's eleven generic crew textures (Software JamId 100 to 110) and the two crew images the
// program caches with its settings file: the one-time preparation that splits the textures' outfits into
// the colour blocks of the crew colour model, and PITJACK.DAT / PITCOLOR.DAT made from the
// prepared textures.
//
// Preparation is guarded three ways, because a mask only fits the texture it was made for:
//  - a texture whose checksum trailer verifies counts as prepared and is not read at all;
//  - a texture whose decoded sheet has the fingerprint of no mask (the user's mask file,
//    crew_mask_files.h, is tried before the built-in one) is "unknown": it is left
//    untouched and not counted (the caller can tell the user); one that cannot be read with its
//    rows and images is counted, fails, and is left untouched; one this program prepared that
//    lost its trailer (its ".old" copy fits the mask) is counted and sealed again as it is;
//  - the original file is kept beside the texture with ".old" appended before it is replaced, and
//    the prepared file (pixels and trailer) replaces it in one step, so the game's texture is
//    always either the original or the sealed prepared one.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/progress.h"

constexpr int CREW_TEXTURE_COUNT = 11;
constexpr int CREW_STANDARD_WIDTH = 172;   // PITJACK.DAT
constexpr int CREW_STANDARD_HEIGHT = 508;
constexpr int CREW_PREVIEW_WIDTH = 200;    // PITCOLOR.DAT
constexpr int CREW_PREVIEW_HEIGHT = 189;

enum CrewTextureState : int {
  CREW_TEXTURE_MISSING,     // no file: not counted, not touched
  CREW_TEXTURE_PREPARED,    // the trailer verifies: skipped without reading
  CREW_TEXTURE_UNPREPARED,  // fits its mask, or cannot be read (its preparation fails): to be prepared
  CREW_TEXTURE_UNKNOWN,     // readable, but not the texture the mask was made for: left alone
};

struct CrewTextureStatus {
  int jamId = 0;
  std::string path;
  CrewTextureState state = CREW_TEXTURE_MISSING;
};

// The state of every generic texture, in JamId order.
std::vector<CrewTextureStatus> ScanCrewTextures(const std::string& gameFolder);

// The fingerprint a mask carries: FNV-1a (64 bits) of the decoded sheet's pixel rows.
uint64_t CrewTextureFingerprint(const uint8_t* pixels, size_t n);

// Applies a mask's rewriting rules to `n` pixels (both in the same order).
void ApplyCrewMask(uint8_t* pixels, const uint8_t* mask, size_t n);

// The cached images (strings 118 and 119), kept with the settings file: beside the program only
// when the settings are, so that a protected program folder does not stop the crew preview.
struct CrewCaches {
  std::string standardCrew;   // "PITJACK.DAT"
  std::string colourPreview;  // "PITCOLOR.DAT"
};
CrewCaches CrewCachesWithSettings(const std::string& settingsPath);

// How UpdateCrewTextures shows its progress window: `open` with the number of textures to
// prepare (only when there are any), the reporter while it works, `close` at the end.
struct CrewPreparationWindow {
  void* context = nullptr;
  void (*open)(void* context, int total) = nullptr;
  void (*close)(void* context) = nullptr;
  ProgressReporter reporter;
};

struct CrewPreparationResult {
  std::vector<int> prepared;  // JamIds prepared by this run
  std::vector<int> failed;    // JamIds whose preparation failed (left as they were)
  std::vector<int> unknown;   // JamIds left alone: not the textures the masks fit
};

// UpdateCrewTextures: prepares every generic texture that needs it (ScanCrewTextures says
// CREW_TEXTURE_UNPREPARED), counting down "n of n" to "1 of n"; then deletes both caches. With
// nothing to prepare nothing happens at all (no window, caches kept). `work` is the shared image
// buffer (at least 66,088 bytes) or null. True unless a preparation failed.
bool UpdateCrewTextures(const std::string& gameFolder, const CrewCaches& caches, uint8_t* work,
                        const CrewPreparationWindow* window = nullptr, CrewPreparationResult* result = nullptr);

// Prepares one texture (the steps of UpdateCrewTextures for one file, without the scan). False,
// file untouched, when it has no mask, cannot be read, does not fit its mask, or when its backup
// or its replacement cannot be written.
bool PrepareCrewTexture(const std::string& gameFolder, int jamId, uint8_t* work,
                        const ProgressReporter* progress = nullptr);

// The textures RestoreCrewTextures would put back: those with an ".old" copy beside them.
std::vector<int> CrewTexturesWithOldCopies(const std::string& gameFolder);

// Puts every prepared texture back from its ".old" copy (byte for byte), removes the copies and
// the caches. The JamIds restored go to `restored`. False when a copy could not be put back.
bool RestoreCrewTextures(const std::string& gameFolder, const CrewCaches& caches, std::vector<int>* restored = nullptr);

// AppendFileChecksum: clears the read-only attribute, opens the file for update and appends the
// 4-byte checksum trailer of everything before it. False when the file cannot be opened, read or
// extended.
bool AppendFileChecksum(const std::string& path);

// LoadStandardCrew: the standard mechanic with jack (172 x 508, 8-bit) from PITJACK.DAT, made
// first from the game's Software textures Pc-jack3 (top half) and Pc-jack2 (bottom half) when the
// cache is missing or unreadable. The result of making it is the result of writing the cache.
bool LoadStandardCrew(const std::string& gameFolder, const std::string& cachePath, uint8_t* image);
// LoadColourPreview: the same for the colour preview (200 x 189, 8-bit) from Pc-extr1.
bool LoadColourPreview(const std::string& gameFolder, const std::string& cachePath, uint8_t* image);
