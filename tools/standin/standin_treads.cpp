// The stand-in game's tread files: "ZRVJAMSH\TechJam\tread<n><k>.bin", sixteen raw 256 x 50 strips
// of palette indexes (12,800 bytes, the strip's bottom row first), strip k of rain half n taken
// from the stand-in's own rain pictures. The game keeps them beside the rain bitmaps; the program
// rewrites them when it exports a rain texture.
//
// Options: --jams none writes none (as for every graphic); --treads none leaves only these out.
#include <string>
#include <vector>

#include "graphics/conversion.h"
#include "platform/file_system.h"
#include "standin.h"
#include "standin_files.h"
#include "standin_pictures.h"

namespace standin {

namespace {

constexpr int STRIP_ROWS = 50;
constexpr int STRIPS_PER_HALF = 4;
constexpr int TREAD_WIDTH = 256;

bool Wanted(const StandinOptions& options) {
  for (size_t i = 0; i + 1 < options.extra.size(); i += 2)
    if ((options.extra[i] == "--jams" || options.extra[i] == "--treads") && options.extra[i + 1] == "none") return false;
  return true;
}

// Strip k of a rain half (256 x 200, top row first): its rows 50k..50k + 49, bottom row first.
std::vector<uint8_t> Strip(const RgbCanvas& half, int k) {
  std::vector<uint8_t> bytes(static_cast<size_t>(TREAD_WIDTH) * STRIP_ROWS);
  for (int row = 0; row < STRIP_ROWS; ++row) {
    const int y = STRIP_ROWS * k + STRIP_ROWS - 1 - row;
    ConvertPixelsToSoftware(&half.bgr[3 * static_cast<size_t>(y) * half.width], TREAD_WIDTH,
                            &bytes[static_cast<size_t>(row) * TREAD_WIDTH], false);
  }
  return bytes;
}

bool WriteTreads(const StandinOptions& options, std::string& error) {
  if (!Wanted(options)) return true;
  if (!FolderExists(PathIn(options, "ZRVJAMSH\\TechJam")) && !CreateFolderAt(PathIn(options, "ZRVJAMSH\\TechJam"))) {
    error = "cannot create the TechJam folder";
    return false;
  }
  for (int n = 0; n < 4; ++n) {
    const RgbCanvas half = RainTyreHalf(n / 2, n % 2);
    for (int k = 0; k < STRIPS_PER_HALF; ++k) {
      const std::string name = "ZRVJAMSH\\TechJam\\tread" + std::to_string(n) + std::to_string(k) + ".bin";
      if (!WriteInstallationFile(options, name, Strip(half, k), error)) return false;
    }
  }
  return true;
}

}  // namespace

}  // namespace standin

VELARIK_STANDIN_WRITER("treads", 55, standin::WriteTreads);
