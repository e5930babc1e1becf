// The 16-bit run-length codec, byte by byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "graphics/rle16.h"

namespace {

// Pixels given as 5-6-5 words, expanded to blue, green, red as the decoder gives them.
std::vector<uint8_t> Pixels(const std::vector<uint16_t>& words) {
  // Three bytes per word. The words survive being packed again, since unpacking only appends zero
  // low bits that packing drops.
  std::vector<uint8_t> out(3 * words.size());
  for (size_t i = 0; i < words.size(); ++i) UnpackPixel565(words[i], &out[3 * i]);
  return out;
}

// Besides giving the stream, checks for every caller that the returned size equals the bytes
// written and that a null stream yields the same count. The checks are EXPECT because a fatal
// ASSERT can't be used in a function that returns a value.
std::vector<uint8_t> Encode(const std::vector<uint16_t>& words) {
  std::vector<uint8_t> stream;
  const std::vector<uint8_t> pixels = Pixels(words);
  const size_t written = Rle16Encode(pixels.data(), words.size(), &stream);
  EXPECT_EQ(written, stream.size());
  EXPECT_EQ(Rle16Encode(pixels.data(), words.size(), nullptr), stream.size()) << "counting only";
  return stream;
}

// Neighbouring words must differ for the literal cases below. A, B and D have unequal bytes, so a
// stream with the byte order reversed would not match.
constexpr uint16_t A = 0x1234, B = 0xABCD, C = 0x0F0F, D = 0xF800;

}  // namespace

TEST(Pixel565, ConversionBothWays) {
  const uint8_t white[3] = {0xFF, 0xFF, 0xFF};
  EXPECT_EQ(PackPixel565(white), 0xFFFF);
  const uint8_t transparent[3] = {0x67, 0x67, 0x3F};  // 3F6767 in bitmap order: blue, green, red
  // Works out as 7 << 11 | 25 << 5 | 12 = 0x3B2C. The next case swaps red and blue and gives
  // 0x6327, so reading the channels in the wrong order fails.
  EXPECT_EQ(PackPixel565(transparent), (0x3F >> 3) << 11 | (0x67 >> 2) << 5 | (0x67 >> 3));
  const uint8_t bluish[3] = {0x3F, 0x67, 0x67};  // 67673F
  EXPECT_EQ(PackPixel565(bluish), (0x67 >> 3) << 11 | (0x67 >> 2) << 5 | (0x3F >> 3));
  uint8_t out[3];
  UnpackPixel565(0xFFFF, out);
  // Five bits of ones give 31 << 3 = 0xF8 and the six green bits 63 << 2 = 0xFC, so white doesn't
  // come back as FFFFFF.
  EXPECT_EQ(out[0], 0xF8);
  EXPECT_EQ(out[1], 0xFC);
  EXPECT_EQ(out[2], 0xF8) << "low bits stay zero, no replication";
  UnpackPixel565(0x07E0, out);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0xFC);
  EXPECT_EQ(out[2], 0);
}

// A control of 1 to 127 repeats the one word after it; 128 + n is followed by n separate words.
// Words are stored low byte first. A literal ends before a pixel that equals its successor, and
// the last pixel, if not part of a longer run, becomes a run of one.
TEST(Rle16Encode, GroupsByteByByte) {
  struct Case {
    const char* what;
    std::vector<uint16_t> words;
    std::vector<uint8_t> stream;
  };
  const Case cases[] = {
      {"A B C C: a literal of two, then a run of two", {A, B, C, C}, {130, 0x34, 0x12, 0xCD, 0xAB, 2, 0x0F, 0x0F}},
      {"a single pixel is a run of one", {A}, {1, 0x34, 0x12}},
      {"A B: the last pixel alone is a run of one", {A, B}, {129, 0x34, 0x12, 1, 0xCD, 0xAB}},
      {"A A A", {A, A, A}, {3, 0x34, 0x12}},
      {"A A B", {A, A, B}, {2, 0x34, 0x12, 1, 0xCD, 0xAB}},
      {"A B C D", {A, B, C, D}, {131, 0x34, 0x12, 0xCD, 0xAB, 0x0F, 0x0F, 1, 0x00, 0xF8}},
      {"no pixels", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Encode(c.words), c.stream) << c.what;
}

TEST(Rle16Encode, RunsAndLiteralsStopAt127) {
  std::vector<uint16_t> run(300, A);
  // 300 equal pixels split as 127 + 127 + 46.
  EXPECT_EQ(Encode(run), (std::vector<uint8_t>{127, 0x34, 0x12, 127, 0x34, 0x12, 46, 0x34, 0x12}));
  std::vector<uint16_t> ramp(300);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<uint16_t>(i);
  const std::vector<uint8_t> stream = Encode(ramp);
  ASSERT_GT(stream.size(), 2u * 127 + 1);
  EXPECT_EQ(stream[0], 255) << "a literal of 127";
  EXPECT_EQ(stream[1 + 2 * 127], 255);
  // No two neighbours of the ramp are equal, so 300 pixels split into literals of 127, 127 and 45
  // and one final run of one. A full literal takes 1 + 2 * 127 = 255 bytes, which puts the
  // controls at 0, 255 and 510.
  EXPECT_EQ(stream[2 * (1 + 2 * 127)], 128 + 45) << "45 more, the last pixel then as a run";
  EXPECT_EQ(stream[stream.size() - 3], 1);
  // Steps from control to control, because a data byte may well be 0 or 128. A literal of n takes
  // 1 + 2n bytes, a run three.
  for (size_t i = 0; i < stream.size();) {
    ASSERT_NE(stream[i], 128) << "control 128 is never written";
    ASSERT_NE(stream[i], 0);
    i += stream[i] > 128 ? 1 + 2 * (stream[i] - 128) : 3;
  }
}

// The decoder must accept two controls that the encoder doesn't write. The groups add up to 0 +
// 128 + 2 = 130 pixels.
TEST(Rle16Decode, ControlsZeroAndOneHundredTwentyEight) {
  // 0: one word, nothing emitted; 128: one word 128 times; 130: two words.
  const std::vector<uint8_t> stream = {0, 0xFF, 0xFF, 128, 0x34, 0x12, 130, 0xCD, 0xAB, 0x0F, 0x0F};
  std::vector<uint8_t> out(3 * 130);
  size_t used = 0;
  EXPECT_EQ(Rle16Decode(stream.data(), stream.size(), 130, 0, out.data(), &used), 130u);
  EXPECT_EQ(used, stream.size());
  std::vector<uint16_t> expected(128, A);
  expected.push_back(B);
  expected.push_back(C);
  EXPECT_EQ(out, Pixels(expected));
}

// A first control above 128 is passed as an argument and left out of the stream. After its two
// words the decoder goes on with stored controls, here the 2 at byte 4.
TEST(Rle16Decode, ImpliedFirstControl) {
  // F = 130: the stream starts with the first word of a literal group of two.
  const std::vector<uint8_t> stream = {0x34, 0x12, 0xCD, 0xAB, 2, 0x0F, 0x0F};
  std::vector<uint8_t> out(3 * 4);
  EXPECT_EQ(Rle16Decode(stream.data(), stream.size(), 4, 130, out.data()), 4u);
  EXPECT_EQ(out, Pixels({A, B, C, C}));
  // F = 128 or less: every control is in the stream.
  const std::vector<uint8_t> stored = {130, 0x34, 0x12, 0xCD, 0xAB, 2, 0x0F, 0x0F};
  // 5 would be a valid run length, yet it must not be applied as a first group.
  for (int f : {0, 5, 128}) {
    // Clears the previous result, which would otherwise satisfy the comparison by itself.
    std::fill(out.begin(), out.end(), 0);
    EXPECT_EQ(Rle16Decode(stored.data(), stored.size(), 4, f, out.data()), 4u) << f;
    EXPECT_EQ(out, Pixels({A, B, C, C}));
  }
}

// The return value counts whole groups, even where writing was cut. The run of 10 fills 4 pixels
// and returns 10; the following group of 5 isn't counted, as the image is already full. Three
// spare bytes after the fourth pixel catch an overrun.
TEST(Rle16Decode, ARunPastTheEndIsCutAndCounted) {
  const std::vector<uint8_t> stream = {10, 0x34, 0x12, 5, 0xCD, 0xAB};
  std::vector<uint8_t> out(3 * 4 + 3, 0xEE);
  EXPECT_EQ(Rle16Decode(stream.data(), stream.size(), 4, 0, out.data()), 10u) << "at least N on success";
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 12), Pixels({A, A, A, A}));
  EXPECT_EQ(out[12], 0xEE) << "nothing written past N pixels";
  const std::vector<uint8_t> literal = {131, 0x34, 0x12, 0xCD, 0xAB, 0x0F, 0x0F};
  std::fill(out.begin(), out.end(), 0xEE);
  EXPECT_EQ(Rle16Decode(literal.data(), literal.size(), 2, 0, out.data()), 3u);
  // Two pixels take bytes 0 to 5, so byte 6 is the first that the cut literal must leave alone.
  EXPECT_EQ(out[6], 0xEE);
}

// Failure is told by a count below the number of pixels asked for. Every proper prefix of the
// stream must give one: cut at 5, for example, it still holds the complete literal, which is only
// 2 of 4 pixels.
TEST(Rle16Decode, AStreamThatEndsEarlyFails) {
  const std::vector<uint8_t> stream = {130, 0x34, 0x12, 0xCD, 0xAB, 2, 0x0F, 0x0F};
  std::vector<uint8_t> out(3 * 4);
  for (size_t cut = 0; cut < stream.size(); ++cut)
    EXPECT_LT(Rle16Decode(stream.data(), cut, 4, 0, out.data()), 4u) << "cut at " << cut;
  EXPECT_LT(Rle16Decode(stream.data(), stream.size(), 5, 0, out.data()), 5u) << "one pixel more than the stream holds";
}

TEST(Rle16, RandomPicturesRoundTrip) {
  std::mt19937 random(1998);
  // Odd rounds draw new pixels from four values, so equal neighbours also arise by chance; even
  // rounds draw from all 65536. The fixed seed gives the same pictures on each run.
  for (int round = 0; round < 50; ++round) {
    const size_t n = 1 + random() % 3000;
    std::vector<uint16_t> words(n);
    // Mostly runs, some noise, a few repeats of the previous pixel: all three group kinds.
    for (size_t i = 0; i < n; ++i)
      words[i] = i > 0 && random() % 4 != 0 ? words[i - 1] : static_cast<uint16_t>(random() % (round % 2 ? 4 : 65536));
    const std::vector<uint8_t> stream = Encode(words);
    std::vector<uint8_t> out(3 * n);
    size_t used = 0;
    ASSERT_EQ(Rle16Decode(stream.data(), stream.size(), n, 0, out.data(), &used), n);
    EXPECT_EQ(used, stream.size()) << "the encoder never overshoots the image";
    EXPECT_EQ(out, Pixels(words));
  }
}

TEST(Rle16DecodeRows, GivesTheRowsOfTheSameDecodingInEitherDirection) {
  // Runs of 0 to 128 and literal groups of 1 to 127 crossing row ends; some streams cut short.
  std::mt19937 random(7);
  // Starts with the two special controls, 0 and 128, so both are covered whatever the random
  // groups turn out to be.
  std::vector<uint8_t> stream = {0, 0x11, 0x22, 128, 0x34, 0x12};
  for (int g = 0; g < 400; ++g) {
    const bool literal = random() % 3 == 0;
    const int n = literal ? 1 + static_cast<int>(random() % 127) : static_cast<int>(random() % 129);
    stream.push_back(static_cast<uint8_t>(literal ? 128 + n : n));
    // A run has exactly one word, even a run of 0; leaving it out would shift every later control.
    for (int i = 0; i < (literal ? n : 1); ++i) {
      const uint16_t w = static_cast<uint16_t>(random());
      stream.push_back(static_cast<uint8_t>(w));
      stream.push_back(static_cast<uint8_t>(w >> 8));
    }
  }
  // Width 1 makes every pixel a row of its own, while 700 exceeds the longest group of 128, so
  // each row needs several groups.
  for (const size_t width : {size_t{1}, size_t{5}, size_t{256}, size_t{700}}) {
    for (const size_t cut : {stream.size(), stream.size() / 2}) {
      const size_t rows = 20000 / width;
      const size_t count = width * rows;
      std::vector<uint8_t> linear(3 * count, 0x5A);
      const size_t expected = Rle16Decode(stream.data(), cut, count, 0, linear.data());
      std::vector<uint8_t> down(3 * count, 0x5A), up(3 * count, 0x5A);
      EXPECT_EQ(Rle16DecodeRows(stream.data(), cut, width, rows, 0, down.data(), 3 * static_cast<ptrdiff_t>(width)),
                expected);
      // Decoding upwards starts at the last row and uses a negative stride, as a bottom-up bitmap
      // needs.
      EXPECT_EQ(Rle16DecodeRows(stream.data(), cut, width, rows, 0, up.data() + 3 * (count - width),
                                -3 * static_cast<ptrdiff_t>(width)),
                expected);
      // Whole rows decoded are identical; a cut stream leaves later rows as they were.
      const size_t wholeRows = std::min(expected, count) / width;
      for (size_t r = 0; r < rows; ++r) {
        const uint8_t* want = r < wholeRows ? &linear[3 * r * width] : nullptr;
        const uint8_t* gotDown = &down[3 * r * width];
        const uint8_t* gotUp = &up[3 * (rows - 1 - r) * width];
        if (want) {
          ASSERT_TRUE(std::equal(want, want + 3 * width, gotDown)) << width << " row " << r;
          ASSERT_TRUE(std::equal(want, want + 3 * width, gotUp)) << width << " row " << r;
        } else {
          // This includes the row in which the data ran out. `linear` may hold the start of it,
          // but Rle16DecodeRows must write whole rows only, although its return value still counts
          // those pixels.
          ASSERT_TRUE(std::all_of(gotDown, gotDown + 3 * width, [](uint8_t b) { return b == 0x5A; }));
          ASSERT_TRUE(std::all_of(gotUp, gotUp + 3 * width, [](uint8_t b) { return b == 0x5A; }));
        }
      }
    }
  }
  // The implied first control: a literal group of two whose control is not stored.
  const std::vector<uint8_t> implied = {0x34, 0x12, 0xCD, 0xAB, 2, 0x0F, 0x0F};
  std::vector<uint8_t> out(12);
  // Two rows of two pixels, 6 bytes each, written upwards: A B goes to bytes 6 to 11 and C C to
  // bytes 0 to 5.
  EXPECT_EQ(Rle16DecodeRows(implied.data(), implied.size(), 2, 2, 130, out.data() + 6, -6), 4u);
  EXPECT_EQ(out, Pixels({C, C, A, B}));
}
