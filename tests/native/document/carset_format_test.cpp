// The car-set file's building blocks: Rle8, the trailer, the section table, the version rules and
// the default number placement, checked against values worked out by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "document/carset_checksum.h"
#include "document/carset_format.h"
#include "document/carset_ids.h"
#include "document/carset_rle8.h"
#include "document/number_placement.h"

namespace {

// --- Rle8 -----------------------------------------------------------------------------------

TEST(CarSetRle8, FiveHundredTwelveEqualBytesAreNineRuns) {
  // A control byte is 192 plus the run length, so 255 stands for the longest run, 63. 512 = 8 x 63
  // + 8 gives nine pairs of control and value, 18 bytes.
  const std::vector<uint8_t> pixels(512, 0x2A);
  std::vector<uint8_t> out;
  // With no output vector the encoder only counts, and the count must equal what a real encoding
  // writes.
  EXPECT_EQ(Rle8Encode(pixels.data(), pixels.size(), nullptr), 18u);
  EXPECT_EQ(Rle8Encode(pixels.data(), pixels.size(), &out), 18u);
  std::vector<uint8_t> expected;
  for (int i = 0; i < 8; ++i) expected.insert(expected.end(), {255, 0x2A});  // 8 runs of 63
  expected.insert(expected.end(), {200, 0x2A});                              // and one of 8
  EXPECT_EQ(out, expected);
}

// Values up to 192 can be written as they are when they stand alone. 192 is the edge: as a control
// it would mean a run of zero, so it is free to be a literal.
TEST(CarSetRle8, AlternatingLowValuesCostAsMuchAsRaw) {
  std::vector<uint8_t> pixels(1000);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 2 ? 192 : 7;
  std::vector<uint8_t> out;
  EXPECT_EQ(Rle8Encode(pixels.data(), pixels.size(), &out), pixels.size());
  EXPECT_EQ(out, pixels);  // every byte stands for itself
}

// A value from 193 to 255 would be read as a control, so even a single one needs 193 in front of
// it. Neighbours here always differ, also where 255 wraps to 193, so 300 pixels become 600 bytes,
// the worst case.
TEST(CarSetRle8, LoneHighValuesDouble) {
  std::vector<uint8_t> pixels(300);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(193 + i % 63);
  std::vector<uint8_t> out;
  EXPECT_EQ(Rle8Encode(pixels.data(), pixels.size(), &out), 600u);
  EXPECT_EQ(out[0], 193);  // a run of one
  EXPECT_EQ(out[1], 193);
  EXPECT_EQ(out[2], 193);
  EXPECT_EQ(out[3], 194);
}

TEST(CarSetRle8, ShortRunsAndBoundaryValues) {
  // 192 stays literal, 193 becomes 193 193, the two 5s become 194 5 and the three 0s become 195 0.
  // A run of two is already written as a run, even though it saves nothing for a low value.
  const std::vector<uint8_t> pixels = {192, 193, 5, 5, 0, 0, 0};
  std::vector<uint8_t> out;
  Rle8Encode(pixels.data(), pixels.size(), &out);
  EXPECT_EQ(out, (std::vector<uint8_t>{192, 193, 193, 194, 5, 195, 0}));
  std::vector<uint8_t> back(pixels.size());
  EXPECT_TRUE(Rle8Decode(out.data(), out.size(), back.data(), back.size()));
  EXPECT_EQ(back, pixels);
}

TEST(CarSetRle8, RoundTripOfLongMixedData) {
  std::vector<uint8_t> pixels(98304);
  // Of each 35 pixels the first five are 250, a run of a high value. The others step by 37, which
  // mixes literals with lone high values that need a control.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i / 5) % 7 ? i * 37 : 250);
  std::vector<uint8_t> out;
  const size_t size = Rle8Encode(pixels.data(), pixels.size(), &out);
  ASSERT_EQ(size, out.size());
  std::vector<uint8_t> back(pixels.size());
  EXPECT_TRUE(Rle8Decode(out.data(), out.size(), back.data(), back.size()));
  EXPECT_EQ(back, pixels);
}

// Success means that the stream ends exactly when the image is full. For example 195 9 4 gives 9 9
// 9 4, which fits a count of 4, while 196 9 is a run of four and must be refused for a count of 3.
TEST(CarSetRle8, DecodingDemandsExactlyTheImage) {
  struct Case {
    const char* what;
    std::vector<uint8_t> stream;
    size_t count;
    bool ok;
  };
  const Case cases[] = {
      {"exact", {195, 9, 4}, 4, true},
      {"too few bytes produced", {195, 9}, 4, false},
      {"a run past the image", {196, 9}, 3, false},
      {"a literal past the image", {1, 2, 3, 4}, 3, false},
      {"a control without its value", {1, 2, 195}, 5, false},
      {"empty stream, empty image", {}, 0, true},
  };
  for (const Case& c : cases) {
    // Eight guard bytes follow the image, so a decoder that writes first and checks afterwards is
    // caught, also in the cases that fail.
    std::vector<uint8_t> pixels(c.count + 8, 0xEE);
    EXPECT_EQ(Rle8Decode(c.stream.data(), c.stream.size(), pixels.data(), c.count), c.ok) << c.what;
    for (size_t i = c.count; i < pixels.size(); ++i) EXPECT_EQ(pixels[i], 0xEE) << c.what << " wrote past";
  }
}

// --- Trailer ------------------------------------------------------------------------------------

// A file of 40,000 bytes: pair A covers offsets 7,224 to 39,991, pair B continues over 0 to 32,767.
// With a 1 at offsets 7,224 and 39,991 and zeros elsewhere, by hand: sum A = 2 and rot A =
// rotl(1, 3 x 32,767 mod 16 = 13) + 1 = 0x2001; then over 0..32,767 the 0x2001 turns by
// 3 x 32,768 mod 16 = 0 bits, and the 1 at 7,224 added when it stood at 0x0120 turns by
// 3 x 25,543 mod 16 = 5 bits to 0x0020: sum B = 3, rot B = 0x2021.
TEST(CarSetChecksum, FortyThousandByteFileByHand) {
  // The content is the file without its 8 trailer bytes, so its last offset is 39,991, and pair A
  // starts at 39,992 - 32,768 = 7,224.
  std::vector<uint8_t> content(40000 - 8, 0);
  content[7224] = 1;
  content[39991] = 1;
  // The span is asked for with the size of the whole file, trailer included, while CarSetChecksum
  // takes the content size.
  EXPECT_EQ(CarSetChecksumSpan(40000), 32768u);
  const CarSetTrailer trailer = CarSetChecksum(content.data(), content.size());
  EXPECT_EQ(trailer.sumA, 2);
  EXPECT_EQ(trailer.rotA, 0x2001);
  EXPECT_EQ(trailer.sumB, 3);
  EXPECT_EQ(trailer.rotB, 0x2021);

  // Offset 7,223 lies before pair A's region: it changes pair B only.
  content[7223] = 1;
  // In pair B the new 1 is turned by 3 x 25,544 mod 16 = 8 bits to 0x0100, which takes rot B from
  // 0x2021 to 0x2121.
  const CarSetTrailer changed = CarSetChecksum(content.data(), content.size());
  EXPECT_EQ(changed.sumA, 2);
  EXPECT_EQ(changed.rotA, 0x2001);
  EXPECT_EQ(changed.sumB, 4);
  EXPECT_EQ(changed.rotB, 0x2121);
}

TEST(CarSetChecksum, SmallFileFeedsEverythingTwice) {
  const std::vector<uint8_t> content = {1, 2};
  // A: sum 3, rot = rotl(1, 3) + 2 = 10. B continues: sum 6; rot = rotl(10, 3) + 1 = 81, then
  // rotl(81, 3) + 2 = 650.
  const CarSetTrailer trailer = CarSetChecksum(content.data(), content.size());
  EXPECT_EQ(trailer, (CarSetTrailer{3, 10, 6, 650}));
  uint8_t bytes[8];
  EncodeCarSetTrailer(trailer, bytes);
  // The trailer is four 16-bit values, sum A, rot A, sum B and rot B, each low byte first: 650 is
  // 0x028A, stored as 8A 02.
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 8), (std::vector<uint8_t>{3, 0, 10, 0, 6, 0, 0x8A, 0x02}));
  EXPECT_EQ(DecodeCarSetTrailer(bytes), trailer);
}

// Bits pushed out at the top must come back at the bottom. 0x48B7 turned by 3 is 0x45BA, where a
// plain shift would give 0x45B8.
TEST(CarSetChecksum, RotationWrapsWithinSixteenBits) {
  const std::vector<uint8_t> content = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  CarSetChecksumState state;
  FeedCarSetChecksum(state, content.data(), content.size());
  // rot: FF, 7F8+FF=8F7, 47B8+FF=48B7, rotl(48B7,3)=45BA(+FF)=46B9, rotl(46B9,3)=35CA+FF=36C9,
  // rotl(36C9,3)=B649+FF=B748.
  EXPECT_EQ(state.sum, 6 * 0xFF);
  EXPECT_EQ(state.rot, 0xB748);
}

// --- Section table --------------------------------------------------------------------------

TEST(CarSetSections, TableMatchesTheLayouts) {
  // The directory field is an offset in the file header. The state and table fields are offsets
  // from the start of the section, and the last two are whole image sizes, headers included.
  struct Expect {
    CarSetSection section;
    size_t directory;
    uint32_t header, hwState, swTable, hwTable;
    size_t swDib, hwDib;
  };
  // For cars, each variant has 22 bytes of states and 88 bytes of table: 2 x 22 = 44, 44 + 88 =
  // 132 and 132 + 88 = 220. A Software image has a 40-byte header and 256 four-byte colours, 1,064
  // bytes, before its one-byte pixels; a Hardware image has the 40 bytes and three bytes a pixel.
  const Expect expected[] = {
      {SECTION_CARS, 25, 220, 22, 44, 132, 1064 + 98304, 40 + 294912},
      {SECTION_HELMETS, 30, 20, 2, 4, 12, 85544, 253480},
      {SECTION_TYRE_TEXTURES, 55, 20, 2, 4, 12, 1064 + 131072, 40 + 1474560},
      {SECTION_RAIN_TYRES, 70, 10, 0, 0, 2, 0, 40 + 307200},
      {SECTION_COCKPITS, 35, 220, 22, 44, 132, 1064 + 16384, 40 + 196608},
      {SECTION_PIT_CREWS, 40, 220, 22, 44, 132, 88440, 262168},
      {SECTION_PIT_STANDS, 65, 20, 2, 4, 12, 1064 + 45056, 40 + 135168},
      {SECTION_DRIVER_MENUS, 50, 110, 0, 0, 22, 0, 40 + 1848600},
  };
  for (const Expect& e : expected) {
    const CarSetSectionLayout& layout = SectionLayout(e.section);
    EXPECT_EQ(layout.directoryOffset, e.directory) << layout.name;
    EXPECT_EQ(layout.headerSize, e.header) << layout.name;
    EXPECT_EQ(SectionStateOffset(layout, 0, VARIANT_HARDWARE), e.hwState) << layout.name;
    EXPECT_EQ(SectionBlockEntryOffset(layout, 0, VARIANT_HARDWARE), e.hwTable) << layout.name;
    // Rain tyres and driver menus have no Software images, so the 0 in their swTable column is a
    // filler and not an offset to compare.
    if (layout.hasVariant[0]) {
      EXPECT_EQ(SectionBlockEntryOffset(layout, 0, VARIANT_SOFTWARE), e.swTable);
    }
    EXPECT_EQ(SectionDibSize(layout, VARIANT_SOFTWARE), e.swDib) << layout.name;
    EXPECT_EQ(SectionDibSize(layout, VARIANT_HARDWARE), e.hwDib) << layout.name;
  }
  // Team 10's Hardware car block offset sits at S + 132 + 40; tyre set 2's at S + 8 and S + 16.
  EXPECT_EQ(SectionBlockEntryOffset(SectionLayout(SECTION_CARS), 10, VARIANT_HARDWARE), 172u);
  EXPECT_EQ(SectionBlockEntryOffset(SectionLayout(SECTION_TYRE_TEXTURES), 1, VARIANT_SOFTWARE), 8u);
  EXPECT_EQ(SectionBlockEntryOffset(SectionLayout(SECTION_TYRE_TEXTURES), 1, VARIANT_HARDWARE), 16u);
  EXPECT_EQ(SectionBlockEntryOffset(SectionLayout(SECTION_RAIN_TYRES), 1, VARIANT_HARDWARE), 6u);
  // Entries are four bytes apart: the table starts at 22, so index 10 is at 22 + 10 x 4 = 62.
  EXPECT_EQ(SectionBlockEntryOffset(SectionLayout(SECTION_DRIVER_MENUS), 10, VARIANT_HARDWARE), 62u);
}

// The save and the load must agree on this rule, or a table entry would be expected where no block
// was written. In the first group a converted image keeps its state but not its pixels; in the
// second its pixels are stored too.
TEST(CarSetSections, WhichStatesStoreABlock) {
  for (CarSetSection s : {SECTION_CARS, SECTION_COCKPITS, SECTION_PIT_CREWS, SECTION_PIT_STANDS}) {
    EXPECT_FALSE(StateHasBlock(SectionLayout(s), SLOT_CONVERTED)) << SectionLayout(s).name;
    EXPECT_TRUE(StateHasBlock(SectionLayout(s), SLOT_FILE));
    EXPECT_TRUE(StateHasBlock(SectionLayout(s), 7)) << "any other non-zero state has a block";
  }
  for (CarSetSection s : {SECTION_TYRE_TEXTURES, SECTION_RAIN_TYRES, SECTION_DRIVER_MENUS, SECTION_HELMETS})
    EXPECT_TRUE(StateHasBlock(SectionLayout(s), SLOT_CONVERTED)) << SectionLayout(s).name;
  for (int s = 0; s < CARSET_IMAGE_SECTION_COUNT; ++s)
    EXPECT_FALSE(StateHasBlock(SectionLayout(static_cast<CarSetSection>(s)), SLOT_EMPTY));
}

// --- Versions -----------------------------------------------------------------------------------

TEST(CarSetVersions, CompatibilityTable) {
  struct Case {
    uint16_t version;
    uint8_t revision;
    unsigned message;
    // These defaults let the refused versions leave the features out, since they are not compared
    // for them.
    bool placement = false, lateNames = false, rainAndStands = false;
  };
  // Only 100 and 110 are accepted. Anything else below 110 is refused as foreign, even 105 between
  // the two, and anything above 110 as newer. The revision matters only within 110, where late
  // level names need 3 or more; 100 with revision 3 still has none.
  const Case cases[] = {
      {110, 3, 0, true, true, true},     {110, 4, 0, true, true, true},
      {110, 2, 0, true, false, true},    {110, 0, 0, true, false, true},
      {100, 0, 0, false, false, false},  {100, 3, 0, false, false, false},
      {99, 3, IDS_CARSET_NOT_VELARIK},   {105, 3, IDS_CARSET_NOT_VELARIK},
      {0, 0, IDS_CARSET_NOT_VELARIK},    {111, 3, IDS_CARSET_NEWER},
      {65535, 3, IDS_CARSET_NEWER},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CarSetVersionMessage(c.version), c.message) << c.version;
    if (c.message != 0) continue;
    const CarSetFeatures f = FeaturesOf(c.version, c.revision);
    EXPECT_EQ(f.numberPlacement, c.placement) << c.version << "." << int(c.revision);
    EXPECT_EQ(f.lateLevelNames, c.lateNames) << c.version << "." << int(c.revision);
    EXPECT_EQ(f.rainAndPitStands, c.rainAndStands) << c.version;
  }
  // Rain tyres and pit stands need 110, the other two sections tested are readable from 100 on. A
  // version that is itself refused, such as 105 or 0, makes even the cars unreadable.
  EXPECT_TRUE(SectionReadableIn(SECTION_CARS, 100));
  EXPECT_TRUE(SectionReadableIn(SECTION_DRIVER_MENUS, 100));
  EXPECT_FALSE(SectionReadableIn(SECTION_PIT_STANDS, 100));
  EXPECT_FALSE(SectionReadableIn(SECTION_RAIN_TYRES, 100));
  EXPECT_TRUE(SectionReadableIn(SECTION_RAIN_TYRES, 110));
  EXPECT_FALSE(SectionReadableIn(SECTION_CARS, 105));
  EXPECT_FALSE(SectionReadableIn(SECTION_CARS, 0));
}

TEST(CarSetHeader, FreshHeaderBytes) {
  uint8_t header[CARSET_HEADER_SIZE];
  WriteCarSetHeader(header);
  EXPECT_EQ(std::memcmp(header, "Velarik", 7), 0);
  // The version is a 16-bit value, low byte first, in bytes 7 and 8; the revision is the single
  // byte after it.
  EXPECT_EQ(header[7], 110);
  EXPECT_EQ(header[8], 0);
  EXPECT_EQ(header[9], 3);
  for (size_t i = 10; i < CARSET_HEADER_SIZE; ++i) EXPECT_EQ(header[i], 0) << i;
  // A directory entry is one byte followed by a four-byte offset, low byte first, so 0x01020304
  // puts 4 at byte 26 and 1 at byte 29.
  PutDirectoryEntry(header, 25, CarSetDirectoryEntry{3, 0x01020304});
  EXPECT_EQ(header[25], 3);
  EXPECT_EQ(header[26], 4);
  EXPECT_EQ(header[29], 1);
  EXPECT_EQ(GetDirectoryEntry(header, 25).offset, 0x01020304u);
}

// --- Number placement --------------------------------------------------------------------------

TEST(NumberPlacement, DefaultTableSpotChecks) {
  TeamRecord record{};
  SetDefaultNumberPlacement(record, 9);
  EXPECT_EQ(record.numberPlace[0][0], 46);
  EXPECT_EQ(record.numberPlace[0][1], 39);
  EXPECT_EQ(record.numberPlace[2][0], 197);
  EXPECT_EQ(record.numberPlace[2][1], 37);
  // The same record is filled again without clearing it, so each call has to replace the values of
  // the team before.
  SetDefaultNumberPlacement(record, 7);
  // A source is indexed by car, then by view, and holds x, y, width and height. View 1 is the
  // front and view 2 the right side.
  const uint16_t car1Right[4] = {231, 101, 24, 17};
  EXPECT_EQ(std::memcmp(record.numberSource[1][2], car1Right, sizeof car1Right), 0);
  const uint16_t car0Front[4] = {59, 0, 15, 13};
  EXPECT_EQ(std::memcmp(record.numberSource[0][1], car0Front, sizeof car0Front), 0);
  SetDefaultNumberPlacement(record, 0);
  EXPECT_EQ(record.numberPlace[1][0], 94);
  EXPECT_EQ(record.numberSource[0][0][0], 4);
  EXPECT_EQ(record.numberSource[1][2][3], 16);
  // Every team's second car takes its front number from (192, 97).
  for (int t = 0; t < TEAM_COUNT; ++t) {
    SetDefaultNumberPlacement(record, t);
    EXPECT_EQ(record.numberSource[1][1][0], 192) << t;
    EXPECT_EQ(record.numberSource[1][1][1], 97) << t;
  }
  // Both tables are compared whole with a zeroed record, so a value left behind anywhere in them
  // fails.
  ClearNumberPlacement(record);
  const TeamRecord zero{};
  EXPECT_EQ(std::memcmp(record.numberPlace, zero.numberPlace, sizeof zero.numberPlace), 0);
  EXPECT_EQ(std::memcmp(record.numberSource, zero.numberSource, sizeof zero.numberSource), 0);
}

// The limits are inclusive: 256 for x and width, 128 for y and height. So 300 becomes 256 or 128
// depending on its place, 129 becomes 128, and a value of exactly 256 stays.
TEST(NumberPlacement, LimitsKeepTheBands) {
  TeamRecord record{};
  record.numberPlace[1][0] = 300;
  record.numberPlace[1][1] = 300;
  record.numberSource[1][2][2] = 999;
  record.numberSource[1][2][3] = 129;
  record.numberSource[0][0][0] = 256;
  LimitNumberPlacement(record);
  EXPECT_EQ(record.numberPlace[1][0], 256);
  EXPECT_EQ(record.numberPlace[1][1], 128);
  EXPECT_EQ(record.numberSource[1][2][2], 256);
  EXPECT_EQ(record.numberSource[1][2][3], 128);
  EXPECT_EQ(record.numberSource[0][0][0], 256);
}

}  // namespace
