#include "game/damage_picture.h"

#include <cstdlib>

namespace {

constexpr uint8_t BACKGROUND = 39;  // near white
constexpr uint8_t OUTLINE = 16;     // grey seams between the parts

// Which regions change colour for each highlight, as "region:colour" pairs: 78 the part itself,
// 77 and 76 related parts, 75 the paired part, 52 its neighbours.
constexpr const char* HIGHLIGHTS[DAMAGE_HIGHLIGHT_NONE] = {
    "0:78 1:76 2:76 3:77 4:77 6:52 8:52 22:52",
    "1:78 3:76 0:52 6:52",
    "2:78 4:76 0:52 8:52",
    "3:78 1:52 6:52",
    "4:78 2:52 8:52",
    "5:78 6:75 1:52 3:52 20:52 22:52",
    "6:78 3:52 5:52 20:52",
    "7:78 8:75 2:52 4:52 21:52 22:52",
    "8:78 4:52 7:52 21:52",
    "9:78 11:52 13:52 20:52 22:52",
    "10:78 11:52 15:52 21:52 22:52",
    "11:78 12:77 14:77 16:77 17:77 18:77 13:76 15:76 19:76 9:52 10:52 22:52",
    "12:78 13:75 9:52 11:52 16:52 17:52",
    "13:78 9:52 12:52 17:52",
    "14:78 15:75 10:52 11:52 16:52 18:52",
    "15:78 10:52 14:52 18:52",
    "16:78 17:77 18:77 19:76 11:52 13:52 15:52",
    "17:78 13:52 19:52",
    "18:78 15:52 19:52",
    "19:78 16:52 17:52 18:52",
    "20:78 6:52 9:52 22:52",
    "21:78 8:52 10:52 22:52",
    // The areas.
    "0:78 11:78 20:78 21:78 3:77 4:77 9:77 10:77 12:77 14:77 16:77 17:77 18:77 1:76 2:76 13:76 15:76 19:76 6:52 8:52 "
    "22:52",
    "3:78 4:78 16:78 17:78 18:78 1:77 2:77 19:77 0:52 6:52 8:52 11:52 13:52 15:52",
    "6:78 8:78 13:78 15:78 5:77 7:77 12:77 14:77 3:52 4:52 11:52 17:52 18:52 22:52",
};

// The regions as rectangles of the picture seen with the nose up (x, y of the top-left corner,
// width, height); the car's right side is on the right. Later rectangles are drawn over earlier ones.
struct Box {
  int region, x, y, w, h;
};
constexpr Box BOXES[] = {
    {22, 46, 78, 28, 130},  // the body and cockpit
    {20, 92, 100, 8, 100},  // the floor's planks
    {21, 20, 100, 8, 100},
    {9, 72, 118, 20, 80},   // the side pods
    {10, 28, 118, 20, 80},
    {0, 52, 24, 16, 56},    // the nose
    {1, 62, 8, 46, 16},     // the front wing
    {2, 12, 8, 46, 16},
    {3, 108, 2, 8, 26},
    {4, 4, 2, 8, 26},
    {5, 68, 50, 24, 8},     // front suspension and wheels
    {6, 92, 34, 22, 42},
    {7, 28, 50, 24, 8},
    {8, 6, 34, 22, 42},
    {11, 48, 208, 24, 44},  // the rear of the car
    {12, 72, 224, 16, 8},   // rear suspension and wheels
    {13, 88, 206, 28, 48},
    {14, 32, 224, 16, 8},
    {15, 4, 206, 28, 48},
    {16, 30, 262, 60, 16},  // the rear wing
    {17, 90, 256, 8, 30},
    {18, 22, 256, 8, 30},
    {19, 34, 280, 52, 10},
};

void FillBox(std::vector<uint8_t>& top, const Box& box) {
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) {
      const bool edge = y == box.y || y == box.y + box.h - 1 || x == box.x || x == box.x + box.w - 1;
      top[static_cast<size_t>(y) * DAMAGE_PICTURE_WIDTH + static_cast<size_t>(x)] =
          edge ? OUTLINE : static_cast<uint8_t>(DAMAGE_MARKER_FIRST + box.region);
    }
}

}  // namespace

std::vector<uint8_t> BuildDamagePicture() {
  std::vector<uint8_t> top(static_cast<size_t>(DAMAGE_PICTURE_WIDTH) * DAMAGE_PICTURE_HEIGHT, BACKGROUND);
  for (const Box& box : BOXES) FillBox(top, box);
  // Stored bottom-up, as the bitmap rows are.
  std::vector<uint8_t> picture(top.size());
  for (int y = 0; y < DAMAGE_PICTURE_HEIGHT; ++y)
    for (int x = 0; x < DAMAGE_PICTURE_WIDTH; ++x)
      picture[static_cast<size_t>(DAMAGE_PICTURE_HEIGHT - 1 - y) * DAMAGE_PICTURE_WIDTH + static_cast<size_t>(x)] =
          top[static_cast<size_t>(y) * DAMAGE_PICTURE_WIDTH + static_cast<size_t>(x)];
  return picture;
}

void DamageHighlightColours(int highlight, uint8_t (&colours)[DAMAGE_REGION_COUNT]) {
  for (uint8_t& c : colours) c = DAMAGE_COLOUR_PLAIN;
  if (highlight < 0 || highlight >= DAMAGE_HIGHLIGHT_NONE) return;
  const char* at = HIGHLIGHTS[highlight];
  while (*at) {
    char* end = nullptr;
    const long region = std::strtol(at, &end, 10);
    const long colour = std::strtol(end + 1, &end, 10);
    colours[region] = static_cast<uint8_t>(colour);
    at = *end ? end + 1 : end;
  }
}

void ColourDamagePicture(const std::vector<uint8_t>& picture, int highlight, std::vector<uint8_t>& out) {
  uint8_t colours[DAMAGE_REGION_COUNT];
  DamageHighlightColours(highlight, colours);
  out.resize(picture.size());
  for (size_t i = 0; i < picture.size(); ++i) {
    const int region = picture[i] - DAMAGE_MARKER_FIRST;
    out[i] = region >= 0 && region < DAMAGE_REGION_COUNT ? colours[region] : picture[i];
  }
}
