// Fuzzing the car set's in-memory decoders: the team-data stream (every feature set of the
// versions), Rle8 and the 16-bit stream. The first byte picks the decoder and its parameters.
// Invariants: the stream decoder writes only inside its records and keeps every string terminated
// and inside its field; the quick checks the save uses before copying a block as it is agree with
// the decoders; and what the encoders write decodes back to the pixels.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_check.h"
#include "carset_file/carset_team_stream.h"
#include "document/app_state.h"
#include "document/carset_format.h"
#include "document/carset_rle8.h"
#include "graphics/rle16.h"

namespace {

bool Terminated(const char* field, size_t capacity) { return std::memchr(field, 0, capacity) != nullptr; }

void TeamStream(uint8_t choice, const uint8_t* data, size_t size) {
  const CarSetFeatures features = FeaturesOf(choice & 1 ? CARSET_VERSION_110 : CARSET_VERSION_100, (choice >> 1) & 3);
  static TeamRecord teams[TEAM_COUNT];
  static TyreSet tyres[TYRE_SET_COUNT];
  static SeasonSettings season;
  std::memset(teams, 0, sizeof teams);
  std::memset(tyres, 0, sizeof tyres);
  std::memset(&season, 0, sizeof season);
  if (!DecodeTeamStream(data, size, features, teams, tyres, season)) return;
  for (const TeamRecord& team : teams) {
    Check(Terminated(team.teamName, TEAM_NAME_CAPACITY) && Terminated(team.engineName, TEAM_NAME_CAPACITY));
    for (const DriverBlock& d : team.driver) Check(Terminated(d.name, DRIVER_NAME_CAPACITY));
  }
  for (const TyreSet& set : tyres) Check(Terminated(set.name, TYRE_SET_NAME_CAPACITY));
  for (const char* name : season.levelName) Check(Terminated(name, LEVEL_NAME_CAPACITY));
  // What a file of this program stores decodes to the same records.
  const std::vector<uint8_t> again = EncodeTeamStream(teams, tyres, season);
  static TeamRecord second[TEAM_COUNT];
  static TyreSet secondTyres[TYRE_SET_COUNT];
  static SeasonSettings secondSeason;
  std::memcpy(second, teams, sizeof teams);
  std::memcpy(secondTyres, tyres, sizeof tyres);
  secondSeason = season;
  Check(DecodeTeamStream(again.data(), again.size(), FeaturesOf(CARSET_VERSION_110, CARSET_REVISION_WRITTEN), second,
                         secondTyres, secondSeason));
  Check(EncodeTeamStream(second, secondTyres, secondSeason) == again);
}

void Rle8(uint8_t choice, const uint8_t* data, size_t size) {
  const size_t count = 1 + (choice % 64) * 64;  // 1..4033 pixels
  std::vector<uint8_t> pixels(count, 0xA5);
  const bool decoded = Rle8Decode(data, size, pixels.data(), count);
  Check(decoded == Rle8StreamFits(data, size, count));
  // The bytes as pixels: the encoder's forms round-trip, and the one-pass form equals the other.
  std::vector<uint8_t> stream;
  const size_t length = Rle8Encode(data, size, &stream);
  Check(length == stream.size() && length <= Rle8MaxStreamSize(size) && Rle8Encode(data, size, nullptr) == length);
  std::vector<uint8_t> back(size);
  Check(Rle8Decode(stream.data(), stream.size(), back.data(), size));
  Check(size == 0 || std::memcmp(back.data(), data, size) == 0);
}

void Rle16(uint8_t choice, const uint8_t* data, size_t size) {
  const size_t count = 1 + (choice % 64) * 97;  // 1..6112 pixels
  const int first = choice & 0x80 ? 129 + (choice & 0x3F) : 0;
  std::vector<uint8_t> pixels(3 * count);
  const size_t covered = Rle16Decode(data, size, count, first, pixels.data());
  Check(covered == Rle16CoveredPixels(data, size, count, first));
  // The bytes as 24-bit pixels: the one-pass encoder writes what decodes back to their 5-6-5 form.
  const size_t n = size / 3;
  std::vector<uint8_t> stream(Rle16MaxStreamSize(n));
  const size_t length = Rle16EncodeInto(data, n, stream.data());
  Check(length == Rle16Encode(data, n, nullptr));
  std::vector<uint8_t> back(3 * n);
  Check(Rle16Decode(stream.data(), length, n, 0, back.data()) >= n);
  for (size_t i = 0; i < n; ++i) {
    uint8_t expected[3];
    UnpackPixel565(PackPixel565(data + 3 * i), expected);
    Check(std::memcmp(expected, back.data() + 3 * i, 3) == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t which = data[0] % 3, choice = data[1];
  if (which == 0) TeamStream(choice, data + 2, size - 2);
  if (which == 1) Rle8(choice, data + 2, size - 2);
  if (which == 2) Rle16(choice, data + 2, size - 2);
  return 0;
}
