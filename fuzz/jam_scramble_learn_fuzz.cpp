// Fuzzing the learning of scramble constants from a game's Software JAM file: the first byte picks
// the image count and rows the program expects of a file, the rest is the file. Any key learned
// must explain the file, and descramble it into a directory the Software reader accepts.
#include <cstdint>
#include <vector>

#include "graphics/jam_scramble_learn.h"
#include "graphics/jam_software.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

struct Shape {
  int images, rows;
};
// The shapes of the game's files (liveries, helmets, crew, cockpits, pit stands, crew textures).
constexpr Shape SHAPES[] = {{3, 384}, {12, 180}, {10, 150}, {1, 254}, {1, 255}, {1, 64}, {11, 176}, {1, 1}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const Shape& shape = SHAPES[data[0] % (sizeof SHAPES / sizeof SHAPES[0])];
  const uint8_t* file = data + 1;
  const size_t fileSize = size - 1;
  for (const JamScrambleKey& key : LearnJamScramble(file, fileSize, shape.images, shape.rows)) {
    Check(JamScrambleExplains(file, fileSize, shape.images, shape.rows, key));
    std::vector<uint8_t> plain(file, file + fileSize);
    JamScramble(plain.data(), plain.size(), key);
    SoftwareJamLayout layout;
    Check(ParseSoftwareJam(plain.data(), plain.size(), layout) && layout.count == shape.images &&
          layout.rows == shape.rows);
  }
  return 0;
}
