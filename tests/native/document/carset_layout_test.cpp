// The bytes a save writes, checked offset by offset against the layout worked out by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "carset_file/carset_save.h"
#include "carset_test_fixture.h"
#include "platform/work_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint16_t U16At(const Bytes& b, size_t at) { return GetU16(b.data() + at); }
uint32_t U32At(const Bytes& b, size_t at) { return GetU32(b.data() + at); }
std::string TextAt(const Bytes& b, size_t at) {
  return std::string(reinterpret_cast<const char*>(b.data() + at + 1), b[at]);
}

// A fresh car set: a 200-byte header, the team data (1,146 bytes of default names and figures,
// no placement because no team has a car), and the trailer.
TEST_F(CarSetTest, EmptyCarSetLayoutByHand) {
  const std::string path = Path("EMPTY.ZRV");
  ASSERT_EQ(SaveCarSet(app, path), CARSET_SAVED);
  const Bytes file = ReadWholeFile(path);
  ASSERT_EQ(file.size(), 200u + 1146u + 8u);

  EXPECT_EQ(std::string(file.begin(), file.begin() + 7), "Velarik");
  EXPECT_EQ(U16At(file, 7), 110);
  EXPECT_EQ(file[9], 3);
  EXPECT_EQ(file[20], 1);
  EXPECT_EQ(U32At(file, 21), 200u);
  for (size_t i = 10; i < 200; ++i)
    if (i < 20 || i > 24) {
      EXPECT_EQ(file[i], 0) << "header byte " << i;
    }

  const size_t s = 200;
  EXPECT_EQ(TextAt(file, s), "Nom \xE9quipe");  // Windows-1252
  EXPECT_EQ(TextAt(file, s + 11), "Moteur");
  EXPECT_EQ(U16At(file, s + 198), 770);         // item 2: powers
  EXPECT_EQ(U16At(file, s + 200), 760);
  EXPECT_EQ(U16At(file, s + 242), 4000);        // item 3: failure probability
  EXPECT_EQ(file[s + 264], 0);                  // item 4: tyre maker
  EXPECT_EQ(TextAt(file, s + 275), "Nom Pilote");  // item 5: driver names
  const uint8_t numbers[22] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
  EXPECT_EQ(std::memcmp(file.data() + s + 517, numbers, 22), 0);  // item 6, no 13
  EXPECT_EQ(file[s + 539], 0);                  // item 7: S flags
  EXPECT_EQ(U16At(file, s + 561), 16100);       // item 8: performances
  EXPECT_EQ(U16At(file, s + 563), 16000);
  EXPECT_EQ(U16At(file, s + 649), 128);         // item 9: abilities
  EXPECT_EQ(U16At(file, s + 651), 192);
  const uint8_t colours[16] = {3, 14, 24, 48, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(std::memcmp(file.data() + s + 737 + 16 * 10, colours, 16), 0);  // item 10, team 10
  for (int t = 0; t < 11; ++t) EXPECT_EQ(file[s + 913 + t], t);             // item 11
  EXPECT_EQ(TextAt(file, s + 924), "Pneu 1");   // item 12
  EXPECT_EQ(TextAt(file, s + 931), "Pneu 2");
  for (int t = 0; t < 11; ++t) EXPECT_EQ(file[s + 938 + t], 0);             // item 13: no cars
  const uint8_t points[6] = {10, 6, 4, 3, 2, 1};
  EXPECT_EQ(std::memcmp(file.data() + s + 949, points, 6), 0);              // item 14
  EXPECT_EQ(file[s + 970], 0);
  EXPECT_EQ(TextAt(file, s + 971), "Velarik-fr Levels");                    // item 15
  EXPECT_EQ(TextAt(file, s + 989), "Niveaux Velarik-fr");
  EXPECT_EQ(file[s + 1084], 1);                 // item 16: spread, power mode
  EXPECT_EQ(file[s + 1085], 1);
  EXPECT_EQ(TextAt(file, s + 1086), "Velarik-fr Levels");                   // item 17
  EXPECT_EQ(TextAt(file, s + 1104), "Poziomy z Velarik-fr");
  EXPECT_EQ(TextAt(file, s + 1125), "N\xEDveis de Velarik-fr");

  const CarSetTrailer trailer = CarSetChecksum(file.data(), file.size() - 8);
  EXPECT_EQ(DecodeCarSetTrailer(file.data() + file.size() - 8), trailer);
}

TEST_F(CarSetTest, InformationTextFollowsTheTeamData) {
  app.hasInfoText = 1;
  std::strcpy(app.infoText, "Saison 98");
  const std::string path = Path("INFO.ZRV");
  ASSERT_EQ(SaveCarSet(app, path), CARSET_SAVED);
  const Bytes file = ReadWholeFile(path);
  ASSERT_EQ(file.size(), 200u + 1146u + 5u + 9u + 8u);
  EXPECT_EQ(file[45], 1);
  EXPECT_EQ(U32At(file, 46), 1346u);
  EXPECT_EQ(file[1346], 1);
  EXPECT_EQ(U32At(file, 1347), 9u);
  EXPECT_EQ(std::string(file.begin() + 1351, file.begin() + 1360), "Saison 98");
}

// A text field that lost its NUL is written at its capacity, never beyond it.
TEST_F(CarSetTest, FieldsWithoutTheirNulAreWrittenAtTheirCapacity) {
  std::memset(app.teams[0].teamName, 'Z', sizeof app.teams[0].teamName);
  app.hasInfoText = 1;
  std::memset(app.infoText, 'i', INFO_TEXT_CAPACITY);
  const std::string path = Path("NONUL.ZRV");
  ASSERT_EQ(SaveCarSet(app, path), CARSET_SAVED);
  const Bytes file = ReadWholeFile(path);
  EXPECT_EQ(TextAt(file, 200), std::string(12, 'Z'));
  EXPECT_EQ(TextAt(file, 213), "Moteur");
  EXPECT_EQ(U32At(file, U32At(file, 46) + 1), 20000u);
  EXPECT_EQ(file.size(), 200u + 1146u + 2u + 5u + 20000u + 8u);
}

// A Hardware car converted from the Software car stores state byte 4 and no block; the Software
// car's block is stored, right after the section's 220-byte table.
TEST_F(CarSetTest, ConvertedHardwareCarStoresOnlyItsState) {
  const Bytes software = LoadSlotFromTestBitmap(*this, CarSlotRef(app, 3, VARIANT_SOFTWARE), 7);
  ASSERT_TRUE(SetSlotSource(CarSlotRef(app, 3, VARIANT_HARDWARE), SLOT_CONVERTED));
  const std::string path = Path("CONV.ZRV");
  ASSERT_EQ(SaveCarSet(app, path), CARSET_SAVED);
  const Bytes file = ReadWholeFile(path);

  ASSERT_EQ(file[25], 2);  // both car slots count
  const size_t s = U32At(file, 26);
  EXPECT_EQ(s, 200u);
  EXPECT_EQ(file[s + 3], SLOT_FILE);
  EXPECT_EQ(file[s + 22 + 3], SLOT_CONVERTED);
  for (int t = 0; t < 11; ++t)
    if (t != 3) {
      EXPECT_EQ(file[s + t] | file[s + 22 + t], 0) << t;
    }
  EXPECT_EQ(U32At(file, s + 44 + 12), s + 220);  // Software block of team 3
  EXPECT_EQ(U32At(file, s + 132 + 12), 0u);      // no Hardware block
  EXPECT_EQ(file[s + 220], 0);                   // raw: the picture does not compress
  EXPECT_EQ(U32At(file, s + 221), 98304u);
  EXPECT_EQ(Bytes(file.begin() + s + 225, file.begin() + s + 225 + 98304), PixelsOf(software));
  // Then the team data, with team 3's placement stored because it has a car.
  EXPECT_EQ(file[20], 1);
  EXPECT_EQ(U32At(file, 21), s + 225 + 98304);
  for (size_t dir : {30u, 35u, 40u, 45u, 50u, 55u, 65u, 70u}) EXPECT_EQ(file[dir], 0) << dir;
  // No conversion was made to save it: the working folder stays empty.
  EXPECT_TRUE(ListFiles(app.workFolder).empty());
  EXPECT_EQ(app.teams[3].carState[0], SLOT_CARSET);
  EXPECT_EQ(app.teams[3].carState[1], SLOT_CONVERTED);
}

// A picture of long runs is stored compressed: Rle8 for Software, the 16-bit stream for Hardware,
// each smaller than raw. Driver menus are always compressed.
TEST_F(CarSetTest, CompressedBlocksWhenSmaller) {
  LoadSlotFromTestBitmap(*this, PitStandSlotRef(app, VARIANT_SOFTWARE), 3, true);
  LoadSlotFromTestBitmap(*this, PitStandSlotRef(app, VARIANT_HARDWARE), 4, true);
  const std::string path = Path("FLAT.ZRV");
  ASSERT_EQ(SaveCarSet(app, path), CARSET_SAVED);
  const Bytes file = ReadWholeFile(path);
  ASSERT_EQ(file[65], 2);
  const size_t s = U32At(file, 66);
  EXPECT_EQ(file[s + 0], SLOT_FILE);
  EXPECT_EQ(file[s + 2], SLOT_FILE);
  const size_t software = U32At(file, s + 4), hardware = U32At(file, s + 12);
  EXPECT_EQ(software, s + 20);
  EXPECT_EQ(U32At(file, s + 8) | U32At(file, s + 16), 0u);
  EXPECT_EQ(file[software], 1);
  EXPECT_LT(U32At(file, software + 1), 256u * 176u);
  EXPECT_EQ(hardware, software + 5 + U32At(file, software + 1));
  EXPECT_EQ(file[hardware], 1);
  EXPECT_LT(U32At(file, hardware + 1), 256u * 176u * 3u);
}

}  // namespace
