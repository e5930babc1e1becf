#pragma once
// The damage editor's picture of the car seen from above: 120 x 294 palette indexes, rows from the
// bottom up, drawn with the game palette. Pixels 96 + r mark region r (0..21 the parts of the
// coefficients of the same index, 22 the body, which has no edit); before each display every
// marker pixel takes the colour the current highlight gives its region.
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int DAMAGE_PICTURE_WIDTH = 120;
constexpr int DAMAGE_PICTURE_HEIGHT = 294;
constexpr int DAMAGE_REGION_COUNT = 23;
constexpr uint8_t DAMAGE_MARKER_FIRST = 96;
constexpr uint8_t DAMAGE_COLOUR_PLAIN = 51;  // a region the highlight leaves alone

// What is highlighted: a part 0..21, one of the three areas, or nothing.
constexpr int DAMAGE_HIGHLIGHT_CHASSIS = 22;
constexpr int DAMAGE_HIGHLIGHT_WINGS = 23;
constexpr int DAMAGE_HIGHLIGHT_WHEELS = 24;
constexpr int DAMAGE_HIGHLIGHT_NONE = 25;

// The picture with its marker pixels, WIDTH x HEIGHT bytes bottom-up (the width needs no padding).
std::vector<uint8_t> BuildDamagePicture();

// The colour of each region under a highlight (DAMAGE_COLOUR_PLAIN for the others).
void DamageHighlightColours(int highlight, uint8_t (&colours)[DAMAGE_REGION_COUNT]);

// `out` := `picture` with every marker pixel replaced by its region's colour under the highlight.
void ColourDamagePicture(const std::vector<uint8_t>& picture, int highlight, std::vector<uint8_t>& out);
