#include "standin_archive_packer.h"

#include <algorithm>

namespace standin {
namespace {

constexpr int LENGTHS[8] = {2, 3, 4, 5, 6, 7, 14, 28};
constexpr int RASTER = 800;
constexpr int MAX_DISTANCE = 131071;

struct Candidate {
  long source = 0;
  int direction = 0;
  int length = 0;  // pixels it reproduces (one of LENGTHS)
};

long Step(int direction, long w) {
  const long steps[8] = {1, w + 1, w, w - 1, -1, -w - 1, -w, -w + 1};
  return steps[direction];
}

// How many pixels from n on a copy from `source` stepping `step` reproduces, as the game's decoder
// would run it: pixels not produced yet read as zero there.
int MatchLength(const std::vector<uint16_t>& p, long n, long source, long step, int limit) {
  const long total = static_cast<long>(p.size());
  int k = 0;
  for (long s = source; k < limit && n + k < total; ++k, s += step) {
    if (s < 0 || s >= total) break;
    const uint16_t value = s < n + k ? p[s] : 0;
    if (value != p[n + k]) break;
  }
  return k;
}

int LongestCode(int match) {
  int code = -1;
  for (int c = 0; c < 8; ++c)
    if (LENGTHS[c] <= match) code = c;
  return code;
}

}  // namespace

std::vector<uint8_t> PackMenuPicture(const std::vector<uint16_t>& p, int width, int height, PackerUse* use) {
  std::vector<uint8_t> out;
  const long w = width, total = static_cast<long>(width) * height;
  int rotation = 0, copyCount = 0;
  for (long n = 0; n < total;) {
    if (p[n] == MENU_KEY) {
      long r = 1;
      while (r < 256 && n + r < total && p[n + r] == MENU_KEY) ++r;
      out.insert(out.end(), {0x1F, 0x7C, static_cast<uint8_t>(r - 1)});
      if (use) {
        ++use->runs;
        use->longestRun = std::max(use->longestRun, static_cast<int>(r));
      }
      n += r;
      continue;
    }
    const long x = n % w, y = n / w;
    // Near sources, and sources 28 rows up for the downward directions, whose long copies would
    // otherwise read pixels not produced yet.
    const long sources[5] = {n - 1, n - w, n - w - 1, n - 2 * w + 1, n - 28 * w - 28 + 28 * (rotation % 3)};
    long distances[5];
    for (int k = 0; k < 5; ++k)
      distances[k] = sources[k] < 0 ? -1 : RASTER * y + x - (RASTER * (sources[k] / w) + sources[k] % w);
    Candidate best;
    for (int t = 0; t < 40 && best.length < 28; ++t) {
      // Directions are tried from a rotating start, so uniform areas use all of them.
      const int direction = (t + rotation) % 8;
      const long source = sources[t / 8];
      const long distance = distances[t / 8];
      if (source < 0 || distance < 0 || distance > MAX_DISTANCE) continue;
      const int code = LongestCode(MatchLength(p, n, source, Step(direction, w), 28));
      if (code >= 0 && LENGTHS[code] > best.length) best = {source, direction, LENGTHS[code]};
    }
    if (best.length < 2) {
      out.push_back(static_cast<uint8_t>(p[n]));
      out.push_back(static_cast<uint8_t>(p[n] >> 8));
      if (use) ++use->literals;
      ++n;
      continue;
    }
    // Now and then a shorter copy than the match allows, so every length code occurs.
    int code = LongestCode(best.length);
    if (++copyCount % 5 == 0) code = std::min(code, copyCount / 5 % 8);
    rotation = (rotation + 1) % 8;
    const long q = RASTER * (best.source / w) + best.source % w;
    const long distance = RASTER * y + x - q;
    out.push_back(static_cast<uint8_t>(distance >> 2));
    out.push_back(static_cast<uint8_t>(0x80 | (distance >> 10)));
    out.push_back(static_cast<uint8_t>((distance & 3) << 6 | code << 3 | best.direction));
    if (use) ++use->copies[best.direction][code];
    n += LENGTHS[code];
  }
  return out;
}

}  // namespace standin
