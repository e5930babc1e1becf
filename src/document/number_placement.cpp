/*
 * Fills, clears, limits and converts a team's race-number rectangles, which a TeamRecord holds as
 * unsigned 16-bit values. The default and clearing functions overwrite both arrays whole, while
 * the limiting one only lowers values that are too large. The decoder turns signed 32-bit fields
 * into limited 16-bit ones, and the encoder writes the record back in the same layout. Nothing is
 * kept between calls, so the caller must supply buffers of the full record sizes.
 */
#include "document/number_placement.h"

#include <algorithm>
#include <cstring>


// Destinations x,y for left, front, right; then the sources x,y,w,h for left, front, right of the
// first car and of the second car.
const DefaultNumberPlacement DEFAULT_NUMBER_PLACEMENT[TEAM_COUNT] = {
    {{{165, 108}, {94, 49}, {77, 108}},
     {{{4, 82, 13, 16}, {59, 0, 15, 10}, {237, 84, 13, 16}},
      {{5, 100, 13, 16}, {192, 97, 15, 10}, {237, 101, 13, 16}}}},
    {{{227, 67}, {151, 48}, {18, 68}},
     {{{4, 84, 12, 15}, {59, 0, 13, 10}, {240, 83, 11, 14}},
      {{5, 101, 12, 15}, {192, 97, 13, 10}, {240, 100, 11, 14}}}},
    {{{243, 64}, {143, 50}, {3, 65}},
     {{{7, 84, 10, 8}, {59, 0, 12, 8}, {239, 84, 9, 14}},
      {{7, 98, 10, 8}, {192, 97, 12, 8}, {239, 99, 9, 14}}}},
    {{{171, 108}, {126, 48}, {73, 109}},
     {{{6, 85, 10, 12}, {59, 0, 13, 9}, {237, 84, 13, 16}},
      {{5, 99, 10, 13}, {192, 97, 13, 9}, {237, 107, 13, 16}}}},
    {{{238, 83}, {114, 48}, {3, 83}},
     {{{5, 83, 16, 12}, {59, 0, 12, 13}, {235, 85, 16, 13}},
      {{4, 98, 16, 12}, {192, 97, 12, 13}, {235, 100, 16, 13}}}},
    {{{237, 82}, {118, 45}, {3, 83}},
     {{{5, 83, 16, 13}, {59, 0, 10, 14}, {234, 84, 19, 13}},
      {{5, 97, 16, 13}, {192, 97, 10, 14}, {234, 98, 19, 13}}}},
    {{{236, 76}, {115, 46}, {5, 75}},
     {{{6, 84, 15, 11}, {59, 0, 12, 13}, {235, 84, 15, 12}},
      {{6, 98, 15, 11}, {192, 97, 12, 13}, {235, 98, 15, 12}}}},
    {{{229, 76}, {122, 47}, {2, 77}},
     {{{0, 80, 23, 17}, {59, 0, 15, 13}, {231, 83, 24, 17}},
      {{0, 100, 23, 16}, {192, 97, 15, 13}, {231, 101, 24, 17}}}},
    {{{241, 81}, {109, 48}, {3, 81}},
     {{{7, 83, 12, 14}, {59, 0, 14, 11}, {237, 85, 12, 13}},
      {{7, 98, 12, 14}, {192, 97, 14, 11}, {237, 99, 12, 13}}}},
    {{{46, 39}, {137, 47}, {197, 37}},
     {{{5, 84, 15, 10}, {59, 0, 9, 12}, {238, 84, 14, 11}},
      {{6, 97, 15, 10}, {192, 97, 9, 12}, {237, 98, 14, 11}}}},
    {{{235, 82}, {144, 46}, {4, 81}},
     {{{5, 84, 16, 11}, {59, 0, 11, 13}, {235, 84, 16, 12}},
      {{5, 97, 16, 11}, {192, 97, 11, 13}, {235, 97, 16, 12}}}},
};

// The copies below take their length from the record, so equal sizes keep them inside one table
// row: 3 * 2 values of 2 bytes are 12, and 2 * 3 * 4 values are 48.
static_assert(sizeof(DefaultNumberPlacement::place) == sizeof(TeamRecord::numberPlace));
static_assert(sizeof(DefaultNumberPlacement::source) == sizeof(TeamRecord::numberSource));

void SetDefaultNumberPlacement(TeamRecord& record, int team) {
  if (team < 0 || team >= TEAM_COUNT) return;
  std::memcpy(record.numberPlace, DEFAULT_NUMBER_PLACEMENT[team].place, sizeof record.numberPlace);
  std::memcpy(record.numberSource, DEFAULT_NUMBER_PLACEMENT[team].source, sizeof record.numberSource);
}

void ClearNumberPlacement(TeamRecord& record) {
  std::memset(record.numberPlace, 0, sizeof record.numberPlace);
  std::memset(record.numberSource, 0, sizeof record.numberSource);
}

// The values are unsigned, so only the upper end needs a test. Each value is limited on its own: x
// 300 becomes 256, while x 250 with width 20 stays as it is.
void LimitNumberPlacement(TeamRecord& record) {
  // Horizontal values (x, width) run along the band's 256 columns, vertical ones (y, height)
  // along its 128 rows.
  for (auto& side : record.numberPlace) {
    side[0] = std::min(side[0], NUMBER_LIMIT_X);
    side[1] = std::min(side[1], NUMBER_LIMIT_Y);
  }
  for (auto& car : record.numberSource)
    for (auto& rect : car) {
      rect[0] = std::min(rect[0], NUMBER_LIMIT_X);
      rect[1] = std::min(rect[1], NUMBER_LIMIT_Y);
      rect[2] = std::min(rect[2], NUMBER_LIMIT_X);
      rect[3] = std::min(rect[3], NUMBER_LIMIT_Y);
    }
}

namespace {

constexpr int NUMBER_CARS = 2;
constexpr int RECT_VALUES = 4;
static_assert(NUMBER_DESTINATION_BYTES == 4 * NUMBER_SIDES * 2);
static_assert(NUMBER_SOURCE_BYTES == 4 * NUMBER_CARS * NUMBER_SIDES * RECT_VALUES);

int32_t GetI32(const uint8_t* p) {
  // Each byte is widened to unsigned before the shift, because a top byte of 128 or more shifted
  // as an int would reach the sign bit. Reading byte by byte also works at any alignment.
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

void PutI32(uint8_t* p, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The comparisons come before the narrowing cast, which would otherwise turn -1 into 65535 and
// 65537 into 1.
uint16_t Limited(int32_t value, uint16_t limit) {
  if (value < 0) return 0;
  return value > limit ? limit : static_cast<uint16_t>(value);
}

// Horizontal values (x, width) are even entries of a rectangle, vertical ones (y, height) odd.
uint16_t LimitFor(int entry) { return entry % 2 == 0 ? NUMBER_LIMIT_X : NUMBER_LIMIT_Y; }

}  // namespace

// Fields are found by counting values and multiplying by 4: the front side's y is value 2 * 1 + 1
// = 3, at byte 12.
void DecodeNumberPlacement(const uint8_t* destinations, const uint8_t* sources, TeamRecord& record) {
  for (int side = 0; side < NUMBER_SIDES; ++side)
    for (int k = 0; k < 2; ++k)
      record.numberPlace[side][k] = Limited(GetI32(destinations + 4 * (2 * side + k)), LimitFor(k));
  // The second car's left width is value (1 * 3 + 0) * 4 + 2 = 14, at byte 56.
  for (int car = 0; car < NUMBER_CARS; ++car)
    for (int side = 0; side < NUMBER_SIDES; ++side)
      for (int k = 0; k < RECT_VALUES; ++k)
        record.numberSource[car][side][k] =
            Limited(GetI32(sources + 4 * ((car * NUMBER_SIDES + side) * RECT_VALUES + k)), LimitFor(k));
}

// Uses the decoder's offsets, so values within the limits survive a round trip. Nothing is limited
// here; a caller that needs the ranges kept runs LimitNumberPlacement first.
void EncodeNumberPlacement(const TeamRecord& record, uint8_t* destinations, uint8_t* sources) {
  for (int side = 0; side < NUMBER_SIDES; ++side)
    for (int k = 0; k < 2; ++k) PutI32(destinations + 4 * (2 * side + k), record.numberPlace[side][k]);
  for (int car = 0; car < NUMBER_CARS; ++car)
    for (int side = 0; side < NUMBER_SIDES; ++side)
      for (int k = 0; k < RECT_VALUES; ++k)
        PutI32(sources + 4 * ((car * NUMBER_SIDES + side) * RECT_VALUES + k), record.numberSource[car][side][k]);
}
