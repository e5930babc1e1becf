// The run-length codecs against plain implementations kept here (one pixel, one byte at a time,
// written for clarity rather than speed): the fast scanners must give the same bytes for every
// input, and leave the same bytes in the output when a stream falls short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/carset_rle8.h"
#include "graphics/rle16.h"

namespace {

// --- Plain implementations ----------------------------------------------------------------------

std::vector<uint8_t> PlainRle16Encode(const std::vector<uint8_t>& pixels) {
  const size_t count = pixels.size() / 3;
  std::vector<uint16_t> words(count);
  for (size_t i = 0; i < count; ++i) words[i] = PackPixel565(&pixels[3 * i]);
  std::vector<uint8_t> out;
  const auto put = [&](uint16_t w) {
    out.push_back(static_cast<uint8_t>(w & 0xFF));
    out.push_back(static_cast<uint8_t>(w >> 8));
  };
  size_t i = 0;
  while (i < count) {
    size_t run = 1;
    while (i + run < count && run < 127 && words[i + run] == words[i]) ++run;
    if (run == 1 && i + 1 < count) {
      // Pixels i .. i + m - 1 each differ from the next one.
      size_t m = 0;
      while (m < 127 && i + m + 1 < count && words[i + m + 1] != words[i + m]) ++m;
      out.push_back(static_cast<uint8_t>(128 + m));
      for (size_t k = 0; k < m; ++k) put(words[i + k]);
      i += m;
    } else {
      out.push_back(static_cast<uint8_t>(run));
      put(words[i]);
      i += run;
    }
  }
  return out;
}

std::vector<uint8_t> PlainRle8Encode(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < bytes.size()) {
    size_t run = 1;
    while (i + run < bytes.size() && run < 63 && bytes[i + run] == bytes[i]) ++run;
    if (run == 1 && bytes[i] <= 192) {
      out.push_back(bytes[i]);
    } else {
      out.push_back(static_cast<uint8_t>(192 + run));
      out.push_back(bytes[i]);
    }
    i += run;
  }
  return out;
}

// Decodes whole groups one pixel at a time into `pixels` (count pixels), a group cut at `count`;
// returns the pixels the complete groups covered and the stream bytes they used.
size_t PlainRle16Decode(const std::vector<uint8_t>& stream, size_t count, int firstControl, uint8_t* pixels,
                        size_t* consumed) {
  size_t at = 0, covered = 0;
  bool implied = firstControl > 128 && firstControl <= 255;
  while (covered < count) {
    int control;
    if (implied) {
      control = firstControl;
      implied = false;
    } else {
      if (at >= stream.size()) break;
      control = stream[at++];
    }
    const size_t words = control <= 128 ? 1 : static_cast<size_t>(control - 128);
    if (stream.size() - at < 2 * words) {
      at = stream.size();
      break;
    }
    const size_t group = control <= 128 ? static_cast<size_t>(control) : words;
    for (size_t n = 0; n < group; ++n) {
      const size_t w = control <= 128 ? 0 : n;
      const uint16_t word = static_cast<uint16_t>(stream[at + 2 * w] | (stream[at + 2 * w + 1] << 8));
      if (covered + n < count) UnpackPixel565(word, pixels + 3 * (covered + n));
    }
    at += 2 * words;
    covered += group;
  }
  *consumed = at;
  return covered;
}

const Rle16Loops ALL_LOOPS[] = {RLE16_LOOPS_FASTEST, RLE16_LOOPS_SSE2, RLE16_LOOPS_PLAIN};
const char* const LOOP_NAMES[] = {" (fastest loops)", " (SSE2 loops)", " (plain loops)"};

// --- Inputs --------------------------------------------------------------------------------------

// Pixel counts around every boundary the encoders know: groups of 127, eight and sixteen pixels a
// step, the 8192-pixel packing window and its 128-pixel look-ahead.
const size_t EDGE_COUNTS[] = {0,   1,   2,   3,   4,   7,    8,    9,    15,   16,   17,   24,   25,  31,
                              32,  33,  63,  64,  65,  126,  127,  128,  129,  130,  254,  255,  256, 257,
                              511, 8063, 8064, 8065, 8191, 8192, 8193, 8319, 8320, 8321, 16384, 16385, 20000};

// Pixels drawn from a few colours with runs of random length; some colours differ only in the bits
// the 5-6-5 packing drops, so they form runs the bytes alone do not show.
std::vector<uint8_t> RandomPixels(std::mt19937& random, size_t count, int style) {
  std::vector<uint8_t> pixels(3 * count);
  const uint8_t palette[6][3] = {{0, 0, 0}, {7, 3, 7}, {0x67, 0x67, 0x3F}, {0x60, 0x64, 0x38}, {255, 255, 255},
                                 {8, 4, 8}};
  size_t i = 0;
  while (i < count) {
    const size_t length = style == 0   ? 1 + random() % 3
                          : style == 1 ? 1 + random() % 40
                          : style == 2 ? (random() % 4 == 0 ? 100 + random() % 300 : 1 + random() % 5)
                                       : 1;
    uint8_t bgr[3];
    if (style == 3 || random() % 3 == 0) {
      for (uint8_t& b : bgr) b = static_cast<uint8_t>(random());
    } else {
      std::memcpy(bgr, palette[random() % 6], 3);
    }
    for (size_t n = 0; n < length && i < count; ++n, ++i) {
      std::memcpy(&pixels[3 * i], bgr, 3);
      if (style == 1 && random() % 4 == 0) pixels[3 * i] ^= static_cast<uint8_t>(random() & 7);  // same word
    }
  }
  return pixels;
}

// Pictures that stress one rule each.
std::vector<std::vector<uint16_t>> ShapedWords() {
  std::vector<std::vector<uint16_t>> shapes;
  for (size_t n : {126u, 127u, 128u, 129u, 254u, 255u, 256u, 381u, 8192u, 8300u}) {
    shapes.push_back(std::vector<uint16_t>(n, 0xF81F));  // one long run
    std::vector<uint16_t> ramp(n), alternate(n), pairs(n);
    for (size_t i = 0; i < n; ++i) {
      ramp[i] = static_cast<uint16_t>(i * 7919);
      alternate[i] = i % 2 ? 0xFFFF : 0x0000;
      pairs[i] = static_cast<uint16_t>(i / 2);
    }
    shapes.push_back(ramp);       // literal groups of 127
    shapes.push_back(alternate);  // literal groups, every word high and low
    shapes.push_back(pairs);      // runs of two only
  }
  return shapes;
}

std::vector<uint8_t> PixelsOfWords(const std::vector<uint16_t>& words) {
  std::vector<uint8_t> pixels(3 * words.size());
  for (size_t i = 0; i < words.size(); ++i) UnpackPixel565(words[i], &pixels[3 * i]);
  return pixels;
}

// Every way of calling the encoder, checked against the plain one; the pixels sit at the very end
// of their allocation so that a read past them is caught by the address sanitizer.
void ExpectRle16EncodesLikePlain(const std::vector<uint8_t>& pixels, const std::string& what) {
  const size_t count = pixels.size() / 3;
  const std::vector<uint8_t> expected = PlainRle16Encode(pixels);
  std::unique_ptr<uint8_t[]> exact(new uint8_t[pixels.size() + 1]);
  uint8_t* const at = exact.get() + 1;
  std::copy(pixels.begin(), pixels.end(), at);
  for (Rle16Loops loops : ALL_LOOPS) {
    Rle16UseLoops(loops);
    const std::string how = what + LOOP_NAMES[loops];
    std::vector<uint8_t> appended = {0xAA, 0xBB};
    ASSERT_EQ(Rle16Encode(at, count, &appended), expected.size()) << how;
    ASSERT_EQ(std::vector<uint8_t>(appended.begin() + 2, appended.end()), expected) << how;
    EXPECT_EQ(appended[0], 0xAA) << how;
    EXPECT_EQ(Rle16Encode(at, count, nullptr), expected.size()) << how << ": counting only";
    std::vector<uint8_t> room(Rle16MaxStreamSize(count) + 1, 0xEE);
    ASSERT_EQ(Rle16EncodeInto(at, count, room.data()), expected.size()) << how;
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), room.begin())) << how;
    EXPECT_TRUE(std::all_of(room.begin() + static_cast<ptrdiff_t>(expected.size()), room.end(),
                            [](uint8_t b) { return b == 0xEE; }))
        << how << ": nothing written past the stream";
  }
  Rle16UseLoops(RLE16_LOOPS_FASTEST);
}

}  // namespace

TEST(Rle16EncodeAgainstPlain, RandomPicturesAtEveryEdgeSize) {
  std::mt19937 random(2027);
  for (size_t count : EDGE_COUNTS)
    for (int style = 0; style < 4; ++style)
      ExpectRle16EncodesLikePlain(RandomPixels(random, count, style),
                                  std::to_string(count) + " pixels, style " + std::to_string(style));
}

TEST(Rle16EncodeAgainstPlain, RandomLengthsAndShapes) {
  std::mt19937 random(77);
  for (int round = 0; round < 60; ++round) {
    const size_t count = random() % 20000;
    ExpectRle16EncodesLikePlain(RandomPixels(random, count, round % 4), "round " + std::to_string(round));
  }
  int shape = 0;
  for (const std::vector<uint16_t>& words : ShapedWords())
    ExpectRle16EncodesLikePlain(PixelsOfWords(words), "shape " + std::to_string(shape++));
}

TEST(Rle8EncodeAgainstPlain, RandomBytesAtEveryEdgeSize) {
  std::mt19937 random(1992);
  const auto check = [](const std::vector<uint8_t>& bytes, const std::string& what) {
    const std::vector<uint8_t> expected = PlainRle8Encode(bytes);
    std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() + 1]);
    uint8_t* const at = exact.get() + 1;
    std::copy(bytes.begin(), bytes.end(), at);
    for (bool plain : {false, true}) {
      Rle8UsePlainLoopsOnly(plain);
      const std::string how = what + (plain ? " (plain loops)" : " (fast scanners)");
      std::vector<uint8_t> appended = {7};
      ASSERT_EQ(Rle8Encode(at, bytes.size(), &appended), expected.size()) << how;
      ASSERT_EQ(std::vector<uint8_t>(appended.begin() + 1, appended.end()), expected) << how;
      EXPECT_EQ(Rle8Encode(at, bytes.size(), nullptr), expected.size()) << how;
      std::vector<uint8_t> room(Rle8MaxStreamSize(bytes.size()) + 1, 0xEE);
      ASSERT_EQ(Rle8EncodeInto(at, bytes.size(), room.data()), expected.size()) << how;
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), room.begin())) << how;
      EXPECT_TRUE(std::all_of(room.begin() + static_cast<ptrdiff_t>(expected.size()), room.end(),
                              [](uint8_t b) { return b == 0xEE; }))
          << how << ": nothing written past the stream";
    }
    Rle8UsePlainLoopsOnly(false);
  };
  // Values around the control threshold (192, 193), with runs up to past 63.
  const uint8_t values[] = {0, 1, 100, 191, 192, 193, 200, 255};
  for (size_t count : EDGE_COUNTS)
    for (int style = 0; style < 4; ++style) {
      std::vector<uint8_t> bytes(count);
      for (size_t i = 0; i < count;) {
        const size_t length = style == 0 ? 1 : style == 1 ? 1 + random() % 4 : 1 + random() % 140;
        const uint8_t v = style == 3 ? static_cast<uint8_t>(random()) : values[random() % 8];
        for (size_t n = 0; n < length && i < count; ++n) bytes[i++] = v;
      }
      check(bytes, std::to_string(count) + " bytes, style " + std::to_string(style));
    }
  for (size_t n : {62u, 63u, 64u, 126u, 127u, 200u}) {
    check(std::vector<uint8_t>(n, 193), "a run of " + std::to_string(n) + " controls");
    std::vector<uint8_t> ramp(n);
    for (size_t i = 0; i < n; ++i) ramp[i] = static_cast<uint8_t>(i * 3);
    check(ramp, "a ramp of " + std::to_string(n));
  }
}

TEST(Rle16DecodeAgainstPlain, RandomAndTruncatedStreams) {
  std::mt19937 random(4242);
  for (int round = 0; round < 400; ++round) {
    // Some rows wide enough that the row decoder holds only one or a few of them at a time.
    const size_t width = round % 4 == 3 ? 1500 + random() % 6000 : 1 + random() % 300;
    const size_t rows = 1 + random() % 6;
    const size_t count = width * rows;
    std::vector<uint8_t> stream;
    if (round % 3 == 0) {
      stream = PlainRle16Encode(RandomPixels(random, count + random() % 5, round % 4));  // valid, maybe longer
    } else {
      stream.resize(random() % (3 * count + 8));
      for (uint8_t& b : stream) b = static_cast<uint8_t>(random() % 4 == 0 ? 128 + random() % 3 : random());
    }
    if (round % 5 == 1 && !stream.empty()) stream.resize(random() % stream.size());  // cut anywhere
    const int firstControl = round % 7 == 0 ? static_cast<int>(128 + random() % 128) : 0;
    const std::string what = "round " + std::to_string(round);

    std::vector<uint8_t> expected(3 * count, 0x5C);
    size_t expectedUsed = 0;
    const size_t covered = PlainRle16Decode(stream, count, firstControl, expected.data(), &expectedUsed);
    EXPECT_EQ(Rle16CoveredPixels(stream.data(), stream.size(), count, firstControl), covered) << what;

    std::vector<uint8_t> linear(3 * count, 0x5C);
    size_t used = 0;
    EXPECT_EQ(Rle16Decode(stream.data(), stream.size(), count, firstControl, linear.data(), &used), covered) << what;
    EXPECT_EQ(used, expectedUsed) << what;
    EXPECT_EQ(linear, expected) << what;

    // By rows, top-down and bottom-up, with a gap after each row that must stay untouched: only
    // the rows the groups covered completely are written.
    const size_t rowBytes = 3 * width, stride = rowBytes + 5;
    const size_t completeRows = std::min(rows, covered / width);
    for (Rle16Loops loops : ALL_LOOPS)
      for (bool bottomUp : {false, true}) {
        Rle16UseLoops(loops);
        const std::string how = what + (bottomUp ? " bottom-up" : " top-down") + LOOP_NAMES[loops];
        std::vector<uint8_t> picture(stride * rows, 0x5C), wanted(stride * rows, 0x5C);
        for (size_t r = 0; r < completeRows; ++r) {
          const size_t line = bottomUp ? rows - 1 - r : r;
          std::memcpy(&wanted[line * stride], &expected[r * rowBytes], rowBytes);
        }
        uint8_t* first = bottomUp ? &picture[(rows - 1) * stride] : picture.data();
        const ptrdiff_t step = bottomUp ? -static_cast<ptrdiff_t>(stride) : static_cast<ptrdiff_t>(stride);
        EXPECT_EQ(Rle16DecodeRows(stream.data(), stream.size(), width, rows, firstControl, first, step), covered)
            << how;
        EXPECT_EQ(picture, wanted) << how;
      }
    Rle16UseLoops(RLE16_LOOPS_FASTEST);
  }
}
