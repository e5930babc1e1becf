// Learning the scramble constants from one Software JAM file.
#include "graphics/jam_scramble_learn.h"

#include <algorithm>
#include <bit>

#include "graphics/byte_cursor.h"
#include "graphics/jam_software.h"

namespace {

constexpr size_t WORDS_PER_ENTRY = JAM_ENTRY_SIZE / 4;
// More survivors than this means the file says too little to choose; real files leave a handful.
constexpr size_t MAX_SURVIVORS = 1u << 14;

// One directory word and the bits of its plain text that are known to be zero.
struct KnownZeros {
  size_t word;     // index of the word in the file
  uint32_t mask;   // bits that are zero in the plain text
};

// Bits at and above `bits` of a 16-bit field placed at bit `shift` of a word.
uint32_t HighBitsOf16(int bits, int shift) {
  if (bits >= 16) return 0;
  return (0xFFFFu & ~((1u << bits) - 1u)) << shift;
}

// The known zeros of the directory of a file of `count` images and `rows` rows.
std::vector<KnownZeros> DirectoryZeros(int count, int rows) {
  const int rowBits = std::bit_width(static_cast<unsigned>(rows));   // y < rows, h <= rows
  std::vector<KnownZeros> zeros;
  for (size_t e = 0; e < static_cast<size_t>(count); ++e) {
    const size_t first = 1 + WORDS_PER_ENTRY * e;
    // x (byte 0), y (bytes 1-2): the bits of y from rowBits up.
    zeros.push_back({first, (HighBitsOf16(rowBits, 0) << 8) & 0x00FFFF00u});
    // w (at most 256: nine bits) and h.
    zeros.push_back({first + 1, HighBitsOf16(9, 0) | HighBitsOf16(rowBits, 16)});
    zeros.push_back({first + 4, HighBitsOf16(9, 0)});         // table count
  }
  return zeros;
}

struct Search {
  const uint8_t* bytes;
  uint32_t k0;
  std::vector<KnownZeros> zeros;
  size_t lastWord;
  std::vector<uint32_t> survivors;
  bool overflow = false;
};

// True when every known zero at bits 0..bit reads as zero with the low bits of `multiplier`.
bool LowBitsHold(const Search& s, uint32_t multiplier, int bit) {
  const uint32_t low = bit == 31 ? 0xFFFFFFFFu : (2u << bit) - 1u;
  uint32_t key = s.k0;
  size_t word = 0;
  for (const KnownZeros& z : s.zeros) {
    for (; word < z.word; ++word) key *= multiplier;
    if (((GetU32(s.bytes + 4 * z.word) ^ key) & z.mask & low) != 0) return false;
  }
  return true;
}

void Extend(Search& s, uint32_t multiplier, int bit) {
  if (s.overflow) return;
  if (bit == 32) {
    if (s.survivors.size() >= MAX_SURVIVORS) s.overflow = true;
    else s.survivors.push_back(multiplier);
    return;
  }
  for (uint32_t choice = 0; choice < 2; ++choice) {
    const uint32_t m = multiplier | (choice << bit);
    if (LowBitsHold(s, m, bit)) Extend(s, m, bit + 1);
  }
}

bool InsideSheet(const JamEntry& e, int rows) {
  return e.x + e.width <= JAM_SHEET_WIDTH && e.y + e.height <= rows;
}

// How well a key's plain text holds together beyond its directory.
struct Fit {
  bool valid = false;        // directory, images inside the sheet, tables inside the area
  size_t indexed = 0;        // pixels of images with a table
  size_t outside = 0;        // of those, stored indexes the table does not have
  size_t copiesAgreeing = 0; // bytes of the 2nd-4th table copies equal to the first
};

// A game's own file may hold a stray index here and there (it reads as 0); a wrong key gives
// indexes outside the table at almost every pixel whose table is not nearly full.
constexpr size_t STRAY_INDEXES_PER_100 = 1;

// The four copies of a table are written equal by this program, but the game's own may differ:
// they only rank the keys that explain a file, never rule one out.
size_t CopiesAgreeing(const uint8_t* plain, const SoftwareJamLayout& layout, const JamEntry& e) {
  const uint8_t* table = plain + layout.tableArea + e.tableOffset;
  size_t n = 0;
  for (int copy = 1; copy < 4; ++copy)
    for (int i = 0; i < e.tableCount; ++i) n += table[copy * e.tableCount + i] == table[i];
  return n;
}

// The stored indexes of every pixel against the table of the image that decides it (where images
// with tables overlap, the later one's).
void CountIndexes(const uint8_t* plain, const SoftwareJamLayout& layout, Fit& fit) {
  std::vector<uint16_t> limit(static_cast<size_t>(layout.rows) * JAM_SHEET_WIDTH, 0);
  for (const JamEntry& e : layout.entries)
    if (e.tableCount > 0)
      for (int y = e.y; y < e.y + e.height; ++y)
        for (int x = e.x; x < e.x + e.width; ++x)
          limit[static_cast<size_t>(y) * JAM_SHEET_WIDTH + x] = static_cast<uint16_t>(e.tableCount);
  const uint8_t* pixels = plain + layout.pixelOffset;
  for (size_t i = 0; i < limit.size(); ++i) {
    if (limit[i] == 0) continue;
    ++fit.indexed;
    fit.outside += pixels[i] >= limit[i];
  }
}

Fit Measure(const uint8_t* bytes, size_t size, int count, int rows, const JamScrambleKey& key) {
  Fit fit;
  if (count < 1 || rows < 1) return fit;
  std::vector<uint8_t> plain(bytes, bytes + size);
  JamScramble(plain.data(), plain.size(), key);
  SoftwareJamLayout layout;
  if (!ParseSoftwareJam(plain.data(), plain.size(), layout) || layout.count != count || layout.rows != rows)
    return fit;
  for (const JamEntry& e : layout.entries) {
    if (!InsideSheet(e, rows)) return fit;
    if (e.tableCount == 0) continue;
    if (4 * static_cast<size_t>(e.tableCount) + layout.tableArea + e.tableOffset > layout.pixelOffset) return fit;
    fit.copiesAgreeing += CopiesAgreeing(plain.data(), layout, e);
  }
  CountIndexes(plain.data(), layout, fit);
  fit.valid = true;
  return fit;
}

bool Explained(const Fit& fit) { return fit.valid && fit.outside * 100 <= fit.indexed * STRAY_INDEXES_PER_100; }

}  // namespace

bool JamScrambleExplains(const uint8_t* bytes, size_t size, int count, int rows, const JamScrambleKey& key) {
  return Explained(Measure(bytes, size, count, rows, key));
}

std::vector<JamScrambleKey> LearnJamScramble(const uint8_t* bytes, size_t size, int count, int rows) {
  std::vector<JamScrambleKey> keys;
  if (count < 1 || count > 0xFFFF || rows < 1 || rows > 0xFFFF) return keys;
  const size_t directoryEnd = 4 + JAM_ENTRY_SIZE * static_cast<size_t>(count);
  if (size < directoryEnd + static_cast<size_t>(rows) * JAM_SHEET_WIDTH) return keys;
  const uint32_t k0 = GetU32(bytes) ^ (static_cast<uint32_t>(count) | static_cast<uint32_t>(rows) << 16);
  if ((k0 & 1u) == 0) return keys;  // the stream's first key is always odd
  Search s{bytes, k0, DirectoryZeros(count, rows), directoryEnd / 4, {}};
  Extend(s, 0, 0);
  if (s.overflow) return keys;
  struct Candidate {
    JamScrambleKey key;
    Fit fit;
  };
  std::vector<Candidate> found;
  std::vector<std::vector<uint8_t>> streams;
  for (uint32_t m : s.survivors) {
    const JamScrambleKey key{k0, m};
    const Fit fit = Measure(bytes, size, count, rows, key);
    if (!Explained(fit)) continue;
    // An even multiplier's keys become 0 after a few words, whatever its high bits: such keys
    // scramble every file alike and count as one.
    std::vector<uint8_t> stream(size, 0);
    JamScramble(stream.data(), stream.size(), key);
    if (std::find(streams.begin(), streams.end(), stream) != streams.end()) continue;
    streams.push_back(std::move(stream));
    found.push_back({key, fit});
  }
  // The likeliest first: fewest stray indexes, then most table copies alike.
  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    if (a.fit.outside != b.fit.outside) return a.fit.outside < b.fit.outside;
    return a.fit.copiesAgreeing > b.fit.copiesAgreeing;
  });
  for (const Candidate& c : found) keys.push_back(c.key);
  return keys;
}
