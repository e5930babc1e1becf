#pragma once
// The stand-in's pictures: procedural but recognisable, so a screenshot tells at once whether the
// right picture landed in the right place. Every picture carries its file's name and variant in
// the tiny font; liveries, helmets, crews and pit stands are painted in their team's colours, the
// cars with a visible number box, the helmets with a stripe.
//
// Pictures are drawn in game-palette indexes (the Software form); the Hardware form takes the
// palette colours with a gentle shading, the transparent index becoming a key colour.
#include <cstdint>
#include <string>
#include <vector>

#include "document/app_state.h"  // GraphicsVariant

namespace standin {

// Palette indexes, top row first.
struct IndexCanvas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};
// Blue, green, red, top row first.
struct RgbCanvas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgr;
};

IndexCanvas MakeIndexCanvas(int width, int height, uint8_t fill);
void FillBox(IndexCanvas& canvas, int x, int y, int w, int h, uint8_t index);
void Label(IndexCanvas& canvas, const std::string& text, int x, int y, int scale, uint8_t index);

// The Hardware form: palette colours, shaded by row unless `shaded` is false, index 0 as
// `transparent` (0xRRGGBB) unshaded.
RgbCanvas HardwareColours(const IndexCanvas& canvas, uint32_t transparent, bool shaded = true);

constexpr uint32_t STANDIN_TRANSPARENT = 0x3F6767;  // game palette entry 0
constexpr uint32_t STANDIN_CREW_KEY = 0x00FCF8;     // the Hardware crew pictures' transparent colour

// The short team name of the game's default team order (the livery file names): "WILLIA98".
std::string TeamTag(int team);

IndexCanvas LiveryPicture(int team, GraphicsVariant variant);                 // 256 x 384
IndexCanvas HelmetPicture(int part, int rows, GraphicsVariant variant);      // part 0: teams 0-5, 1: 6-10
IndexCanvas CrewJamPicture(int team, int half, int rows, GraphicsVariant variant);  // half 0: JM-XX1
IndexCanvas CockpitPicture(int team, int rows, GraphicsVariant variant);     // 64 or 256 rows
IndexCanvas GenericCrewPicture(int jamId, int rows);                          // 100-110, unprepared
// The mask that prepares generic crew texture `jamId` (same shape, top row first), drawn with the
// picture: the program's crew masks (src/resources/crew_masks) are these.
IndexCanvas GenericCrewMask(int jamId, int rows);
IndexCanvas WheelPicture(int jamId);                                          // 50-53, 256 x 256
IndexCanvas PitStandPicture(GraphicsVariant variant);                         // 256 x 176

// Halves of the Hardware tyre textures of tyre set `set`: the texture (512 x 480) and the rain
// texture (256 x 200); half 0 is the top half.
RgbCanvas TyreTextureHalf(int set, int half);
RgbCanvas RainTyreHalf(int set, int half);

}  // namespace standin
