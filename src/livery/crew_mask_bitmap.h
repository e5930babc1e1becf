#pragma once
// A crew mask as a picture the user can edit: the generic crew texture as an 8-bit bitmap of its
// 256 x rows sheet, with the game palette, where every pixel the mask leaves alone shows the
// texture's own palette index and every pixel a rule rewrites holds the rule's value instead
// (242-254, CREW_MASK_RULES; see the README of the crew masks for the colours). Painting rule
// values onto the texture's pixels and taking the picture back makes the mask for that texture.
#include <cstdint>
#include <string>
#include <vector>

#include "livery/crew_mask_files.h"

// The texture as it was before any preparation: the file itself, or its ".old" copy when this
// program prepared it. An 8-bit PackedDib of 256 x rows. False when neither reads.
bool ReadUnpreparedCrewTexture(const std::string& gameFolder, int jamId, std::vector<uint8_t>& sheet);

// The editable picture of the texture with its current mask (the fitting one, the user's or the
// built-in; without one, the texture alone). `hadMask` tells which.
bool MakeCrewMaskPicture(const std::string& gameFolder, int jamId, std::vector<uint8_t>& picture, bool& hadMask);

// What a picture taken back makes.
struct CrewMaskFromPicture {
  CrewMaskData mask;            // for the texture's fingerprint
  int changes[sizeof CREW_MASK_RULES] = {};  // per rule of CREW_MASK_RULES: pixels it will change
  int selected[sizeof CREW_MASK_RULES] = {}; // per rule: pixels it selects
};

enum CrewMaskPictureProblem : int {
  CREW_MASK_PICTURE_OK,
  CREW_MASK_NO_TEXTURE,     // the game's texture cannot be read
  CREW_MASK_WRONG_SIZE,     // not an 8-bit bitmap of the texture's 256 x rows
  CREW_MASK_WRONG_VALUE,    // a pixel that is neither the texture's nor a rule value (at `x`, `y`)
};

// Takes a picture (a PackedDib) back as the mask of the game's texture `jamId`.
CrewMaskPictureProblem CrewMaskFromPictureOf(const std::string& gameFolder, int jamId, const uint8_t* picture,
                                             CrewMaskFromPicture& out, int& x, int& y);
// The same from a bitmap file.
CrewMaskPictureProblem CrewMaskFromBitmapFile(const std::string& gameFolder, int jamId, const std::string& path,
                                              CrewMaskFromPicture& out, int& x, int& y);
