// BITMAPS\ZRVART5.BIN: the stand-in's menu-graphics archive. 840 entries; the 45 pictures of each
// team at the game's sizes, packed by the stand-in's own packer (literals, runs, copies), the other
// entries small pictures of the game, some packed and some expanded. Each team picture shows the
// team's colour, its short name and what the picture is, so a screenshot of a menu sheet tells at
// once which picture landed where.
//
//   --archive missing|bad-signature|short|expanded   a missing or damaged archive, or one whose team
//                                                    pictures are already expanded
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "standin.h"
#include "standin_archive_packer.h"
#include "standin_files.h"
#include "standin_font.h"
#include "standin_pictures.h"

namespace standin {
namespace {

constexpr int ENTRY_COUNT = 840;
constexpr size_t DIRECTORY_AT = 32, DATA_AT = 32 + 24 * ENTRY_COUNT;

constexpr int LOGO_SIZES[30][2] = {
    {29, 119}, {29, 119}, {34, 120}, {43, 120}, {53, 120}, {62, 120}, {72, 120}, {81, 120}, {89, 120}, {97, 120},
    {103, 120}, {109, 119}, {113, 118}, {117, 118}, {119, 117}, {120, 117}, {120, 116}, {119, 116}, {117, 115}, {113, 114},
    {109, 114}, {103, 114}, {97, 115}, {90, 115}, {82, 116}, {72, 116}, {62, 116}, {53, 117}, {43, 118}, {35, 119}};

// Team colours as 5-bit red, green, blue.
constexpr int TEAM_COLOURS[11][3] = {{4, 8, 28},  {28, 2, 2},  {30, 30, 30}, {2, 20, 6},  {30, 22, 2}, {18, 4, 24},
                                     {2, 24, 26}, {26, 12, 20}, {12, 12, 12}, {24, 26, 4}, {30, 14, 2}};

uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>(b | g << 5 | r << 10); }
uint16_t TeamColour(int team, int shade = 0) {
  auto c = [&](int v) { return std::max(0, std::min(31, v + shade)); };
  return Rgb(c(TEAM_COLOURS[team][0]), c(TEAM_COLOURS[team][1]), c(TEAM_COLOURS[team][2]));
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint16_t> pixels;
};

Picture Blank(int w, int h, uint16_t fill) { return Picture{w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, fill)}; }

void Box(Picture& p, int x, int y, int w, int h, uint16_t v) {
  for (int j = std::max(0, y); j < std::min(p.height, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(p.width, x + w); ++i) p.pixels[static_cast<size_t>(j) * p.width + i] = v;
}

void Text(Picture& p, const std::string& text, int x, int y, int scale, uint16_t v) {
  DrawText(text, x, y, scale, [&](int i, int j) {
    if (i >= 0 && j >= 0 && i < p.width && j < p.height) p.pixels[static_cast<size_t>(j) * p.width + i] = v;
  });
}

// Text centred in the picture at row y, at the largest scale up to `scale` that fits.
void Centred(Picture& p, const std::string& text, int y, int scale, uint16_t v) {
  while (scale > 1 && TextWidth(text, scale) > p.width - 2) --scale;
  Text(p, text, (p.width - TextWidth(text, scale)) / 2, y, scale, v);
}

// The logo frame: a spinning disc of the team's colour, narrowed to the frame's width, on the key colour.
Picture LogoFrame(int team, int frame) {
  const int w = LOGO_SIZES[frame][0], h = LOGO_SIZES[frame][1];
  Picture p = Blank(w, h, MENU_KEY);
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x - cx) / (w / 2.0), dy = (y - cy) / (h / 2.0);
      const double r = dx * dx + dy * dy;
      if (r <= 1.0) p.pixels[static_cast<size_t>(y) * w + x] = TeamColour(team, r > 0.8 ? -8 : 0);
    }
  Centred(p, TeamTag(team).substr(0, 3), h / 2 - 10, 2, Rgb(31, 31, 31));
  Centred(p, std::to_string(frame), h / 2 + 8, 2, Rgb(0, 0, 0));
  return p;
}

// A labelled panel in the team's colour with a darker frame.
Picture Panel(int team, int w, int h, const std::string& what, int scale) {
  Picture p = Blank(w, h, TeamColour(team, -10));
  Box(p, 2, 2, w - 4, h - 4, TeamColour(team));
  Centred(p, TeamTag(team), 4, scale, Rgb(31, 31, 31));
  Centred(p, what, h / 2, scale, Rgb(0, 0, 0));
  return p;
}

Picture GridPicture(int team) {
  Picture p = Panel(team, 200, 46, "GRILLE", 2);
  // Key-colour pixels inside a grid picture are ordinary pixels there.
  Box(p, 190, 36, 6, 6, MENU_KEY);
  return p;
}

// A portrait: a head in front of the team's colour, "P1A" for the first driver's pose A.
Picture Portrait(int team, int driver, int pose) {
  Picture p = Blank(128, 128, TeamColour(team, -6));
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const int dx = x - 64, dy = y - 54;
      if (dx * dx + dy * dy < 34 * 34) p.pixels[static_cast<size_t>(y) * 128 + x] = Rgb(26, 20, 16);
      if (y > 92 && std::abs(dx) < 50) p.pixels[static_cast<size_t>(y) * 128 + x] = TeamColour(team, 4);
    }
  Centred(p, "P" + std::to_string(driver + 1) + (pose == 0 ? "A" : "B"), 44, 3, Rgb(0, 0, 0));
  Text(p, TeamTag(team), 4, 110, 1, Rgb(31, 31, 31));
  return p;
}

// An overlay: a numbered mark in its top-left corner on the key colour.
Picture Overlay(int team, int driver, int number) {
  Picture p = Blank(78, 78, MENU_KEY);
  Box(p, 4, 4, 34, 34, TeamColour(team, 6));
  Box(p, 8, 8, 26, 26, Rgb(31, 31, 31));
  Text(p, std::to_string(driver + 1) + std::to_string(number), 11, 14, 2, Rgb(0, 0, 0));
  return p;
}

std::vector<Picture> TeamPictures(int team) {
  std::vector<Picture> pictures;
  for (int f = 0; f < 30; ++f) pictures.push_back(LogoFrame(team, f));
  pictures.push_back(Panel(team, 74, 190, "AVANCE", 2));
  pictures.push_back(Panel(team, 58, 150, "CONFIG", 1));
  pictures.push_back(GridPicture(team));
  pictures.push_back(Panel(team, 86, 20, "DEPART", 1));
  for (int d = 0; d < 2; ++d)
    for (int pose = 0; pose < 2; ++pose) pictures.push_back(Portrait(team, d, pose));
  for (int d = 0; d < 2; ++d)
    for (int o = 1; o <= 3; ++o) pictures.push_back(Overlay(team, d, o));
  pictures.push_back(Panel(team, 115, 56, "BADGE", 2));
  return pictures;
}

// The team entries in the order of their pictures.
std::vector<int> TeamEntryNumbers(int t) {
  std::vector<int> e;
  for (int f = 0; f < 30; ++f) e.push_back(10 + 30 * t + f);
  for (int first : {400, 411, 422, 433}) e.push_back(first + t);
  for (int k = 0; k < 4; ++k) e.push_back(445 + 4 * t + k);
  for (int k = 0; k < 6; ++k) e.push_back(489 + 6 * t + k);
  e.push_back(555 + t);
  return e;
}

// One of the game's own pictures: a small striped tile.
Picture GamePicture(int entry) {
  const int w = 16 + entry % 5 * 12, h = 12 + entry % 3 * 10;
  Picture p = Blank(w, h, Rgb(entry % 32, (entry / 4) % 32, 10));
  for (int y = 0; y < h; y += 4) Box(p, 0, y, w, 1, Rgb(31, 31, (entry / 7) % 32));
  if (entry % 4 == 0) Box(p, w / 2, 0, w / 2, h, MENU_KEY);
  return p;
}

// The expanded form, written by the stand-in itself: plain values with each key-colour pixel as a
// run of one (grid pictures: as a plain value), padded to W x H x 2 bytes.
std::vector<uint8_t> PlainExpanded(const Picture& p, bool keyAsValue) {
  std::vector<uint8_t> out;
  for (uint16_t v : p.pixels) {
    if (v == MENU_KEY && !keyAsValue) {
      out.insert(out.end(), {0x1F, 0x7C, 0x00});
    } else {
      out.push_back(static_cast<uint8_t>(v));
      out.push_back(static_cast<uint8_t>(v >> 8));
    }
  }
  out.resize(p.pixels.size() * 2, 0);
  return out;
}


struct ArchiveOptions {
  std::string fault;  // "", "missing", "bad-signature", "short", "expanded"
};

bool ReadArchiveOptions(const StandinOptions& options, ArchiveOptions& out, std::string& error) {
  for (size_t i = 0; i + 1 < options.extra.size(); i += 2) {
    if (options.extra[i] != "--archive") continue;
    const std::string& v = options.extra[i + 1];
    if (v != "missing" && v != "bad-signature" && v != "short" && v != "expanded") {
      error = "--archive does not take '" + v + "'";
      return false;
    }
    out.fault = v;
  }
  return true;
}

bool WriteArchive(const StandinOptions& options, std::string& error) {
  ArchiveOptions archive;
  if (!ReadArchiveOptions(options, archive, error)) return false;
  const std::string name = "BITMAPS\\ZRVART5.BIN";
  if (archive.fault == "missing") return RemoveInstallationFile(options, name, error);
  const std::string folder = PathIn(options, "BITMAPS");
  if (!FolderExists(folder) && !CreateFolderAt(folder)) {
    error = "cannot create " + folder;
    return false;
  }
  std::vector<Picture> pictures(ENTRY_COUNT);
  std::vector<bool> team(ENTRY_COUNT, false);
  for (int t = 0; t < 11; ++t) {
    std::vector<Picture> own = TeamPictures(t);
    std::vector<int> entries = TeamEntryNumbers(t);
    for (size_t k = 0; k < entries.size(); ++k) {
      pictures[entries[k]] = own[k];
      team[entries[k]] = true;
    }
  }
  for (int i = 0; i < ENTRY_COUNT; ++i)
    if (!team[i]) pictures[i] = GamePicture(i);

  std::vector<uint8_t> bytes(DATA_AT, 0);
  bytes[0] = 0xA9;
  std::memcpy(bytes.data() + 1, "Mara Vilde & Tomas Quillant", 27);
  Put32(bytes, 28, 0x20051998);
  std::vector<uint8_t> words(8 * ENTRY_COUNT);
  FillPseudoRandom(words, 5);
  for (int i = 0; i < ENTRY_COUNT; ++i) {
    // Team pictures are packed as the game ships them; every third of the game's own is too.
    const bool packed = team[i] ? archive.fault != "expanded" : i % 3 == 0;
    const std::vector<uint8_t> stored = packed ? PackMenuPicture(pictures[i].pixels, pictures[i].width, pictures[i].height)
                                               : PlainExpanded(pictures[i], team[i] && i >= 422 && i <= 432);
    const size_t at = DIRECTORY_AT + 24 * static_cast<size_t>(i);
    PutBytes(bytes, at, words.data() + 8 * i, 8);
    Put32(bytes, at + 8, static_cast<uint32_t>(pictures[i].width));
    Put32(bytes, at + 12, static_cast<uint32_t>(pictures[i].height));
    Put32(bytes, at + 16, static_cast<uint32_t>(stored.size()));
    Put32(bytes, at + 20, static_cast<uint32_t>(bytes.size()));
    bytes.insert(bytes.end(), stored.begin(), stored.end());
  }
  if (archive.fault == "bad-signature") bytes[5] ^= 0x20;
  if (archive.fault == "short") bytes.resize(DIRECTORY_AT + 24 * 500);
  return WriteInstallationFile(options, name, bytes, error);
}

}  // namespace
}  // namespace standin

VELARIK_STANDIN_WRITER("archive", 60, standin::WriteArchive);
