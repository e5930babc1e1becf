// The Rle8 encoder scans eight bytes at a time: a run or a control-looking byte must be found at
// whatever position it stands in a stretch of plain bytes, and a stream must end correctly at
// every length.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "document/carset_rle8.h"

namespace {

// 40 bytes that each travel as themselves: all different from their neighbour, none above 192.
std::vector<uint8_t> PlainBytes() {
  std::vector<uint8_t> bytes(40);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(1 + (i * 7) % 190);
  return bytes;
}

std::vector<uint8_t> Encoded(const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> out;
  Rle8Encode(pixels.data(), pixels.size(), &out);
  return out;
}

struct Feature {
  const char* name;
  std::vector<uint8_t> bytes;   // put in place of as many plain bytes
  std::vector<uint8_t> stream;  // what they become
};

TEST(CarSetRle8Scan, AFeatureIsFoundAtEveryPosition) {
  const std::vector<Feature> features = {
      {"lone 193", {193}, {193, 193}},
      {"lone 255", {255}, {193, 255}},
      {"lone 192 stays itself", {192}, {192}},
      {"pair", {9, 9}, {194, 9}},
      {"pair of 0", {0, 0}, {194, 0}},
      {"run of 20", std::vector<uint8_t>(20, 77), {212, 77}},
      {"run of 64", std::vector<uint8_t>(64, 3), {255, 3, 3}},
      {"run of 65", std::vector<uint8_t>(65, 3), {255, 3, 194, 3}},
  };
  const std::vector<uint8_t> plain = PlainBytes();
  for (const Feature& feature : features) {
    for (size_t at = 0; at + 1 < plain.size(); ++at) {
      std::vector<uint8_t> pixels(plain.begin(), plain.begin() + static_cast<long>(at));
      pixels.insert(pixels.end(), feature.bytes.begin(), feature.bytes.end());
      std::vector<uint8_t> expected = pixels;
      expected.resize(at);
      expected.insert(expected.end(), feature.stream.begin(), feature.stream.end());
      // The byte after the feature must differ from the feature's last byte to stay plain.
      for (size_t i = at + 1; i < plain.size(); ++i) {
        if (i == at + 1 && plain[i] == feature.bytes.back()) continue;
        pixels.push_back(plain[i]);
        expected.push_back(plain[i]);
      }
      EXPECT_EQ(Encoded(pixels), expected) << feature.name << " at " << at;
      EXPECT_EQ(Rle8Encode(pixels.data(), pixels.size(), nullptr), expected.size()) << feature.name << " at " << at;
    }
  }
}

TEST(CarSetRle8Scan, StreamsOfEveryShortLengthRoundTrip) {
  for (size_t length = 1; length <= 80; ++length) {
    std::vector<uint8_t> pixels(length);
    // Runs of 1 to 4, plain and control-looking values mixed.
    for (size_t i = 0; i < length; ++i) pixels[i] = static_cast<uint8_t>(((i / (1 + i % 4)) * 61) % 256);
    const std::vector<uint8_t> stream = Encoded(pixels);
    std::vector<uint8_t> back(length);
    ASSERT_TRUE(Rle8Decode(stream.data(), stream.size(), back.data(), back.size())) << length;
    EXPECT_EQ(back, pixels) << length;
    // A plain last byte after a different one is the stream's last byte, as itself.
    if (length >= 2 && pixels[length - 1] <= RLE8_RUN_BASE && pixels[length - 1] != pixels[length - 2]) {
      EXPECT_EQ(stream.back(), pixels.back()) << length;
    }
  }
}

}  // namespace
