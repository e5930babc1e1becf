// Drawing the stand-in's pictures.
#include "standin_pictures.h"

#include <algorithm>

#include "graphics/game_palette.h"
#include "standin_font.h"

namespace standin {

namespace {

// Palette indexes the pictures use.
constexpr uint8_t BLACK = 1;
constexpr uint8_t DARK_GREY = 6;
constexpr uint8_t GREY = 20;
constexpr uint8_t LIGHT_GREY = 30;
constexpr uint8_t WHITE = 38;
constexpr uint8_t RED = 243;
constexpr uint8_t YELLOW = 244;
constexpr uint8_t ORANGE = 245;
constexpr uint8_t BLUE = 246;
constexpr uint8_t NAVY = 98;
constexpr uint8_t DASHBOARD = 96;  // the cockpit template takes this colour's areas as its first colour

struct TeamLook {
  const char* tag;
  uint8_t primary, secondary, accent;
};

// The eleven teams in the game's default order (the order of the livery files).
constexpr TeamLook TEAMS[11] = {
    {"WILLIA98", BLUE, WHITE, RED},       {"FERRAR98", RED, YELLOW, WHITE},
    {"BENETT98", 109, YELLOW, WHITE},     {"MCLARE98", LIGHT_GREY, BLACK, 61},
    {"JORDAN98", YELLOW, BLACK, WHITE},   {"PROST98", 103, WHITE, RED},
    {"SAUBER98", NAVY, 111, WHITE},       {"ARROWS98", BLACK, ORANGE, WHITE},
    {"STEWAR98", WHITE, BLUE, RED},       {"TYRREL98", 105, WHITE, GREY},
    {"MINARD98", BLACK, YELLOW, WHITE},
};

const TeamLook& Team(int team) { return TEAMS[std::clamp(team, 0, 10)]; }

const char* VariantTag(GraphicsVariant variant) { return variant == VARIANT_SOFTWARE ? "SW" : "HW"; }

void Put(IndexCanvas& c, int x, int y, uint8_t v) {
  if (x >= 0 && y >= 0 && x < c.width && y < c.height) c.pixels[static_cast<size_t>(y) * c.width + x] = v;
}

void Ellipse(IndexCanvas& c, int cx, int cy, int rx, int ry, uint8_t v) {
  for (int y = cy - ry; y <= cy + ry; ++y)
    for (int x = cx - rx; x <= cx + rx; ++x) {
      const long dx = x - cx, dy = y - cy;
      if (dx * dx * ry * ry + dy * dy * rx * rx <= static_cast<long>(rx) * rx * ry * ry) Put(c, x, y, v);
    }
}

void Frame(IndexCanvas& c, int x, int y, int w, int h, uint8_t v) {
  FillBox(c, x, y, w, 1, v);
  FillBox(c, x, y + h - 1, w, 1, v);
  FillBox(c, x, y, 1, h, v);
  FillBox(c, x + w - 1, y, 1, h, v);
}

// A number box: a white box, framed, with the number in black.
void NumberBox(IndexCanvas& c, int x, int y, int number, int scale) {
  const std::string text = std::to_string(number);
  const int w = TextWidth(text, scale) + 4 * scale, h = 7 * scale + 4 * scale;
  FillBox(c, x, y, w, h, WHITE);
  Frame(c, x, y, w, h, BLACK);
  Label(c, text, x + 2 * scale, y + 2 * scale, scale, BLACK);
}

// A ramp of `n` consecutive palette indexes as thin columns: gives each picture a spread of colours.
void Swatch(IndexCanvas& c, int x, int y, int h, int first, int n) {
  for (int i = 0; i < n; ++i) FillBox(c, x + i, y, 1, h, static_cast<uint8_t>(first + i));
}

void LiveryBand(IndexCanvas& c, int team, int band, GraphicsVariant variant) {
  const TeamLook& look = Team(team);
  const int top = 128 * band;
  FillBox(c, 0, top, 256, 128, look.primary);
  FillBox(c, 0, top + 52, 256, 14, look.secondary);  // the side stripe
  FillBox(c, 0, top + 66, 256, 3, look.accent);
  const char* sides[3] = {"GAUCHE", "AVANT", "DROIT"};
  Label(c, look.tag, 24, top + 16, 2, look.secondary);
  Label(c, sides[band], 24, top + 36, 1, look.accent);
  Label(c, VariantTag(variant), 220, top + 16, 2, look.accent);
  NumberBox(c, 150, top + 76, 2 * team + 1, 3);  // the big race number, seen from afar
  // The two cars' number boxes, in the default number places' source corners of each side.
  NumberBox(c, band == 1 ? 59 : (band == 0 ? 4 : 234), top + (band == 1 ? 0 : 82), 2 * team + 1, 1);
  NumberBox(c, band == 1 ? 192 : (band == 0 ? 4 : 234), top + (band == 1 ? 97 : 100), 2 * team + 2, 1);
  Swatch(c, 100, top + 100, 20, 16 + 7 * team, 20 + 9 * band + 12 * team);
}

// The mechanic with the jack, 172 x 508: head, torso and arms in the team colours, legs below.
IndexCanvas MechanicPicture(int team, GraphicsVariant variant) {
  const TeamLook& look = Team(team);
  IndexCanvas c = MakeIndexCanvas(172, 508, 0);
  Ellipse(c, 86, 40, 26, 30, look.secondary);            // helmet
  FillBox(c, 66, 34, 40, 10, DARK_GREY);                 // visor
  FillBox(c, 48, 74, 76, 180, look.primary);             // torso
  FillBox(c, 48, 120, 76, 12, look.secondary);           // chest band
  FillBox(c, 24, 80, 22, 150, look.primary);             // arms
  FillBox(c, 126, 80, 22, 150, look.primary);
  FillBox(c, 22, 230, 26, 18, LIGHT_GREY);               // gloves
  FillBox(c, 124, 230, 26, 18, LIGHT_GREY);
  FillBox(c, 52, 254, 30, 210, look.primary);            // legs
  FillBox(c, 90, 254, 30, 210, look.primary);
  FillBox(c, 48, 464, 38, 20, BLACK);                    // boots
  FillBox(c, 86, 464, 38, 20, BLACK);
  FillBox(c, 130, 300, 12, 170, GREY);                   // the jack's handle
  FillBox(c, 110, 470, 60, 24, DARK_GREY);               // the jack
  Label(c, look.tag, 40, 150, 2, look.accent);
  Label(c, VariantTag(variant), 70, 180, 2, look.accent);
  Label(c, "JM", 70, 300, 2, look.secondary);
  return c;
}

}  // namespace

IndexCanvas MakeIndexCanvas(int width, int height, uint8_t fill) {
  IndexCanvas c;
  c.width = width;
  c.height = height;
  c.pixels.assign(static_cast<size_t>(width) * height, fill);
  return c;
}

void FillBox(IndexCanvas& canvas, int x, int y, int w, int h, uint8_t index) {
  for (int yy = std::max(y, 0); yy < std::min(y + h, canvas.height); ++yy)
    for (int xx = std::max(x, 0); xx < std::min(x + w, canvas.width); ++xx)
      canvas.pixels[static_cast<size_t>(yy) * canvas.width + xx] = index;
}

void Label(IndexCanvas& canvas, const std::string& text, int x, int y, int scale, uint8_t index) {
  DrawText(text, x, y, scale, [&](int px, int py) { Put(canvas, px, py, index); });
}

RgbCanvas HardwareColours(const IndexCanvas& canvas, uint32_t transparent, bool shaded) {
  RgbCanvas out;
  out.width = canvas.width;
  out.height = canvas.height;
  out.bgr.resize(3 * canvas.pixels.size());
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) {
      const size_t i = static_cast<size_t>(y) * canvas.width + x;
      const uint8_t v = canvas.pixels[i];
      uint32_t rgb = v == 0 ? transparent : GAME_PALETTE[v];
      // A light shading from the top to the bottom of each 32-row band makes the Hardware form
      // look like a rendered texture and gives its stream many short runs.
      const int shade = v == 0 || !shaded ? 256 : 208 + 48 * (y % 32) / 31;
      for (int k = 0; k < 3; ++k) {
        const int channel = static_cast<int>((rgb >> (8 * k)) & 0xFF);
        out.bgr[3 * i + k] = static_cast<uint8_t>(std::min(255, channel * shade / 256));
      }
    }
  return out;
}

std::string TeamTag(int team) { return Team(team).tag; }

IndexCanvas LiveryPicture(int team, GraphicsVariant variant) {
  IndexCanvas c = MakeIndexCanvas(256, 384, 0);
  for (int band = 0; band < 3; ++band) LiveryBand(c, team, band, variant);
  return c;
}

IndexCanvas HelmetPicture(int part, int rows, GraphicsVariant variant) {
  IndexCanvas c = MakeIndexCanvas(256, rows, 0);
  for (int h = 0; 30 * (h / 2) < rows; ++h) {
    const int helmet = 12 * part + h;
    const int team = helmet / 2;
    const TeamLook& look = Team(team);
    const int x = 128 * (h % 2), y = 30 * (h / 2);
    Ellipse(c, x + 64, y + 15, 46, 13, look.primary);
    FillBox(c, x + 18, y + 12, 92, 5, look.secondary);  // the helmet stripe
    FillBox(c, x + 70, y + 6, 34, 6, DARK_GREY);        // visor
    Label(c, std::to_string(helmet + 1), x + 4, y + 2, 1, look.accent);
    Label(c, VariantTag(variant), x + 4, y + 21, 1, look.accent);
    Label(c, look.tag, x + 36, y + 19, 1, look.accent);
  }
  return c;
}

IndexCanvas CrewJamPicture(int team, int half, int rows, GraphicsVariant variant) {
  const IndexCanvas mechanic = MechanicPicture(team, variant);
  IndexCanvas c = MakeIndexCanvas(256, rows, 0);
  // The top half of the picture is the JAM's bottom 254 rows; the bottom half its top 254 rows.
  const int firstRow = half == 0 ? rows - 254 : 0;
  for (int y = 0; y < 254; ++y)
    std::copy_n(&mechanic.pixels[static_cast<size_t>(y + 254 * half) * 172], 172,
                &c.pixels[static_cast<size_t>(y + firstRow) * 256]);
  Label(c, half == 0 ? "JM-XX1" : "JM-XXX", 180, 10, 1, WHITE);
  if (rows > 254) FillBox(c, 0, half == 0 ? 0 : rows - 1, 172, 1, RED);  // the row the page skips
  return c;
}

IndexCanvas CockpitPicture(int team, int rows, GraphicsVariant variant) {
  const TeamLook& look = Team(team);
  IndexCanvas c = MakeIndexCanvas(256, rows, look.primary);
  FillBox(c, 0, 40, 256, 24, look.secondary);
  Label(c, "PA " + std::string(look.tag), 8, 8, 2, look.accent);
  Label(c, VariantTag(variant), 210, 8, 2, look.accent);
  if (rows > 64) {
    // Below the Software strip: the dashboard in the template's first colour, the rest in others.
    FillBox(c, 0, 64, 256, rows - 64, look.primary);
    FillBox(c, 20, 90, 216, 60, DASHBOARD);
    Ellipse(c, 128, 200, 50, 40, BLACK);  // the steering wheel
    Ellipse(c, 128, 200, 30, 22, look.primary);
    Label(c, "COCKPIT", 80, 110, 2, WHITE);
  }
  return c;
}

// GenericCrewPicture: standin_crew.cpp, beside the masks that prepare it.

IndexCanvas WheelPicture(int jamId) {
  IndexCanvas c = MakeIndexCanvas(256, 256, DARK_GREY);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      if ((x / 8 + y / 8 + jamId) % 4 == 0) c.pixels[static_cast<size_t>(y) * 256 + x] = static_cast<uint8_t>(2 + (x ^ y) % 8);
  FillBox(c, 0, 120, 256, 16, BLACK);  // the sidewall
  const char* names[4] = {"WHBLUR0", "WHBLUR1", "WHBRIDG0", "WHBRIDG1"};
  Label(c, names[std::clamp(jamId - 50, 0, 3)], 10, 124, 1, WHITE);
  Swatch(c, 0, 240, 16, 0, 256);  // every palette index
  return c;
}

IndexCanvas PitStandPicture(GraphicsVariant variant) {
  // Strip s shows the team whose livery name sorts s-th: the default pit order's strips.
  constexpr int TEAM_OF_STRIP[11] = {7, 2, 1, 4, 3, 10, 5, 6, 8, 9, 0};
  IndexCanvas c = MakeIndexCanvas(256, 176, 0);
  for (int s = 0; s < 11; ++s) {
    const TeamLook& look = Team(TEAM_OF_STRIP[s]);
    FillBox(c, 0, 16 * s, 256, 16, look.primary);
    for (int door = 0; door < 4; ++door) FillBox(c, 150 + 26 * door, 16 * s + 3, 20, 13, look.secondary);
    Label(c, look.tag, 4, 16 * s + 4, 1, look.accent);
    Label(c, VariantTag(variant), 60, 16 * s + 4, 1, look.accent);
    Label(c, std::to_string(s), 90, 16 * s + 4, 1, look.accent);
    const int colours = 10 + 24 * s;  // strips of ever more colours: tables of many sizes
    Swatch(c, 0, 16 * s + 14, 2, 255 - colours, colours);
  }
  return c;
}

namespace {

RgbCanvas Tread(int width, int height, int set, const std::string& text, int half) {
  IndexCanvas c = MakeIndexCanvas(width, height, DARK_GREY);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((x + 2 * y + 7 * half) % 24 < 6) c.pixels[static_cast<size_t>(y) * width + x] = BLACK;
  FillBox(c, 0, height / 2 - 12, width, 24, set == 0 ? NAVY : RED);
  Label(c, text, 8, height / 2 - 8, 2, WHITE);
  return HardwareColours(c, STANDIN_TRANSPARENT);
}

}  // namespace

RgbCanvas TyreTextureHalf(int set, int half) {
  const char* names[2][2] = {{"WHBLUR0", "WHBLUR1"}, {"WHBRIDG0", "WHBRIDG1"}};
  return Tread(512, 480, set, std::string(names[set & 1][half & 1]) + " HW", half);
}

RgbCanvas RainTyreHalf(int set, int half) {
  const char* names[2][2] = {{"TREADGY1", "TREADGY2"}, {"TREADBS1", "TREADBS2"}};
  return Tread(256, 200, set, names[set & 1][half & 1], half);
}

}  // namespace standin
