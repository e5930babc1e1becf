// The stand-in's generic crew textures (JamId 100-110) and the masks that prepare them.
//
// The textures are painted the way the crew colour model expects an unprepared game texture:
// head, body, arms and belt all in the body block (64-79), the glasses in the shoulders' block
// (160-175), the hands in block 3 (48-63), the legs in 144-159 with a dark seam, the arm pieces in
// 136-143. The mask drawn with each picture names the rule that moves each of those areas into a
// block of its own (head 11, arms 12, belt 13, glasses 14, hands 15), so a prepared texture shows
// every body part of the pit crew page in its own block. Blocks 5 to 10 (feet, bands, logos,
// legs, shoulders) and the extinguisher (3) are painted in their final blocks.
//
// Option: --write-crew-masks FOLDER writes the masks (crew_NNN.bin, bottom row first) and their
// fingerprints.txt into FOLDER, after the installation: that is how the program's masks are made.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "livery/crew_textures.h"
#include "platform/file_system.h"
#include "standin.h"
#include "standin_pictures.h"

namespace standin {

namespace {

constexpr uint8_t WHITE = 38;
constexpr uint8_t GREY = 20;
constexpr uint8_t DARK = 5;  // seams and outlines: the rules turn 1-15 into the block's first shade

// Mask values of the preparation rules.
constexpr uint8_t M_NONE = 0, M_BODY = 243, M_ARMS = 246, M_BELT = 253, M_LEGS = 252, M_HEAD = 254,
                  M_HANDS = 247, M_GLASSES = 245, M_PIECES = 242, M_NO_RULE = 255;

struct Layers {
  IndexCanvas picture;
  IndexCanvas mask;
};

// A figure's frame: unit coordinates (60 x 200) mapped onto x, y, w, h pixels.
struct Figure {
  int x, y, w, h;
  int X(int u) const { return x + u * w / 60; }
  int Y(int v) const { return y + v * h / 200; }
};

void PutPixel(Layers& l, int x, int y, uint8_t value, uint8_t mask) {
  if (x < 0 || y < 0 || x >= l.picture.width || y >= l.picture.height) return;
  const size_t at = static_cast<size_t>(y) * l.picture.width + x;
  l.picture.pixels[at] = value;
  l.mask.pixels[at] = mask;
}

// A box shaded from left to right over the 16 shades of the block at `base` (0..14, so the
// preparation's shade step stays inside the block).
void Box(Layers& l, const Figure& f, int u0, int v0, int u1, int v1, uint8_t base, uint8_t mask, bool shaded = true) {
  const int x0 = f.X(u0), x1 = std::max(f.X(u1), x0 + 1), y0 = f.Y(v0), y1 = std::max(f.Y(v1), y0 + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      PutPixel(l, x, y, static_cast<uint8_t>(base + (shaded ? (x - x0) * 14 / std::max(1, x1 - x0 - 1) : 0)), mask);
}

void Oval(Layers& l, const Figure& f, int cu, int cv, int ru, int rv, uint8_t base, uint8_t mask) {
  const int cx = f.X(cu), cy = f.Y(cv), rx = std::max(1, ru * f.w / 60), ry = std::max(1, rv * f.h / 200);
  for (int y = cy - ry; y <= cy + ry; ++y)
    for (int x = cx - rx; x <= cx + rx; ++x) {
      const long dx = x - cx, dy = y - cy;
      if (dx * dx * ry * ry + dy * dy * rx * rx <= static_cast<long>(rx) * rx * ry * ry)
        PutPixel(l, x, y, static_cast<uint8_t>(base + (x - cx + rx) * 14 / (2 * rx)), mask);
    }
}

void Mechanic(Layers& l, const Figure& f) {
  Box(l, f, 2, 36, 10, 96, 64, M_ARMS);         // arms
  Box(l, f, 50, 36, 58, 96, 64, M_ARMS);
  Box(l, f, 2, 60, 10, 66, 136, M_PIECES);      // pieces on the arms
  Box(l, f, 50, 60, 58, 66, 136, M_PIECES);
  Box(l, f, 1, 96, 11, 106, 48, M_HANDS);       // hands: one from block 3, one from the body block
  Box(l, f, 49, 96, 59, 106, 64, M_HANDS);
  Box(l, f, 11, 34, 49, 104, DARK, M_BODY, false);  // the torso's seam
  Box(l, f, 12, 35, 48, 104, 64, M_BODY);       // torso
  Box(l, f, 12, 34, 48, 42, 160, M_NONE);       // shoulders
  Box(l, f, 11, 42, 49, 43, 160, M_NO_RULE);    // their trim: a mask value without a rule
  Box(l, f, 16, 46, 26, 54, 112, M_NONE);       // top logo
  Box(l, f, 12, 58, 48, 63, 96, M_NONE);        // upper band
  Box(l, f, 12, 88, 48, 94, 128, M_NONE);       // lower band
  Box(l, f, 34, 76, 44, 84, 128, M_NONE);       // lower logo
  Box(l, f, 12, 104, 48, 110, 64, M_BELT);      // belt
  Box(l, f, 14, 110, 28, 180, 144, M_LEGS);     // legs, with a dark seam
  Box(l, f, 32, 110, 46, 180, 144, M_LEGS);
  Box(l, f, 28, 110, 32, 180, DARK, M_LEGS, false);
  Box(l, f, 12, 180, 30, 190, 80, M_NONE);      // feet
  Box(l, f, 30, 180, 48, 190, 80, M_NONE);
  Oval(l, f, 30, 18, 12, 16, 64, M_HEAD);       // head
  Box(l, f, 20, 12, 40, 18, 160, M_GLASSES);    // glasses
}

void Extinguisher(Layers& l, int x, int y, int w, int h) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) PutPixel(l, xx, yy, static_cast<uint8_t>(48 + (xx - x) * 14 / std::max(1, w - 1)), M_NONE);
}

Layers Draw(int jamId, int rows) {
  Layers l{MakeIndexCanvas(256, rows, 0), MakeIndexCanvas(256, rows, 0)};
  if (jamId == JAM_ID_GENERIC_CREW_FIRST + 6 || jamId == JAM_ID_GENERIC_CREW_FIRST + 7) {
    // PC-JACK3 (107) and PC-JACK2 (106): the top and bottom halves of the standard mechanic with
    // the jack, 172 columns of a 508-row picture.
    Layers whole{MakeIndexCanvas(256, 508, 0), MakeIndexCanvas(256, 508, 0)};
    Mechanic(whole, Figure{14, 8, 120, 470});
    FillBox(whole.picture, 138, 300, 10, 170, GREY);  // the jack's handle and the jack
    FillBox(whole.picture, 120, 470, 50, 24, GREY);
    Extinguisher(whole, 150, 60, 14, 90);             // the fuel hose's nozzle
    Label(whole.picture, "PC-JACK", 40, 496, 1, WHITE);
    const int first = jamId == JAM_ID_GENERIC_CREW_FIRST + 7 ? 0 : 254;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < 256; ++x) {
        const size_t to = static_cast<size_t>(y) * 256 + x, from = static_cast<size_t>(first + y) * 256 + x;
        l.picture.pixels[to] = whole.picture.pixels[from];
        l.mask.pixels[to] = whole.mask.pixels[from];
      }
    return l;
  }
  // Three mechanics and an extinguisher within 200 columns (Pc-extr1 is also the colour preview),
  // the others two or three mechanics within the 208 columns the files store.
  const int figures = jamId != JAM_ID_GENERIC_CREW_FIRST && jamId % 3 == 1 ? 2 : 3;
  const int width = figures == 3 ? 56 : 80;
  for (int f = 0; f < figures; ++f) Mechanic(l, Figure{2 + f * (width + 10), 4, width, rows - 16});
  Extinguisher(l, 192, rows - 70, 8, 60);
  Label(l.picture, "PC " + std::to_string(jamId), 4, rows - 9, 1, WHITE);
  return l;
}

bool WriteMasks(const StandinOptions& options, std::string& error) {
  std::string folder;
  for (size_t i = 0; i + 1 < options.extra.size(); i += 2)
    if (options.extra[i] == "--write-crew-masks") folder = options.extra[i + 1];
  if (folder.empty()) return true;
  std::string list = "# JamId, rows, fingerprint of the unprepared texture's decoded sheet (see README.md)\n";
  for (int id = JAM_ID_GENERIC_CREW_FIRST; id <= JAM_ID_GENERIC_CREW_LAST; ++id) {
    JamShape shape;
    JamKnownShape(id, VARIANT_SOFTWARE, shape);
    std::vector<uint8_t> sheet(DibSize(256, shape.rows, VARIANT_SOFTWARE));
    if (!JamRead(options.folder, id, VARIANT_SOFTWARE, shape.rows, shape.images, sheet.data())) {
      error = "cannot read the crew texture " + std::to_string(id);
      return false;
    }
    const IndexCanvas mask = GenericCrewMask(id, shape.rows);
    std::vector<uint8_t> bottomUp;
    for (int y = shape.rows - 1; y >= 0; --y)
      bottomUp.insert(bottomUp.end(), mask.pixels.begin() + static_cast<long>(y) * 256,
                      mask.pixels.begin() + static_cast<long>(y + 1) * 256);
    const std::string path = folder + "\\crew_" + std::to_string(id) + ".bin";
    if (!WriteNewFile(path, bottomUp.data(), bottomUp.size())) {
      error = "cannot write " + path;
      return false;
    }
    char line[64];
    std::snprintf(line, sizeof line, "%d %d %016llX\n", id, shape.rows,
                  static_cast<unsigned long long>(CrewTextureFingerprint(DibPixels(sheet.data()), sheet.size() - 1064)));
    list += line;
  }
  if (!WriteNewFile(folder + "\\fingerprints.txt", list.data(), list.size())) {
    error = "cannot write the fingerprints";
    return false;
  }
  return true;
}

}  // namespace

IndexCanvas GenericCrewPicture(int jamId, int rows) { return Draw(jamId, rows).picture; }
IndexCanvas GenericCrewMask(int jamId, int rows) { return Draw(jamId, rows).mask; }

}  // namespace standin

VELARIK_STANDIN_WRITER("crew-masks", 90, standin::WriteMasks);
