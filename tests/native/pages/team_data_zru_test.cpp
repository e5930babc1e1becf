// The ".ZRU" files of the predecessor game and its editor, built here from their byte layouts
// with a valid checksum trailer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/file_checksum.h"
#include "teams/team_data_files.h"
#include "teams/team_data_zru.h"
#include "teams_fixture.h"
#include "test_support.h"

namespace {

// Where the data block starts in a "set" file, and in a "120" file whose byte 5 is 0.
constexpr size_t BLOCK_100 = 650076;
// Where the block starts in a "120" file whose byte 5 is 1.
constexpr size_t BLOCK_120_LATE = 834044;

// The values a test wants in a file, kept apart from their places so that one set can be written
// in either layout. The driver arrays are indexed by car number less one: the driver of the car
// numbered 7 is entry 6. Tests change single entries before they call a Put function.
struct ZruContent {
  std::string teamName[11], engineName[11];
  uint16_t powerRace[11], powerQualifying[11], failure[11];
  uint16_t number[11][2];
  uint8_t sFlag[11][2] = {};
  std::string driverName[40];
  uint16_t performanceRace[40], performanceQualifying[40], ability[40];

  ZruContent() {
    for (int t = 0; t < 11; ++t) {
      teamName[t] = "Old team " + std::to_string(t);
      engineName[t] = "Old eng " + std::to_string(t);
      powerRace[t] = static_cast<uint16_t>(600 + t);
      powerQualifying[t] = static_cast<uint16_t>(650 + t);
      failure[t] = static_cast<uint16_t>(3000 + t);
      // Drivers number 1..22 in car order, so driver k drives car k - 1.
      number[t][0] = static_cast<uint16_t>(2 * t + 1);
      number[t][1] = static_cast<uint16_t>(2 * t + 2);
    }
    for (int k = 0; k < 40; ++k) {
      driverName[k] = "Old driver " + std::to_string(k + 1);
      // Race and qualifying figures start 1000 apart and rise with the driver, so each value tells
      // which entry and which table it was read from.
      performanceRace[k] = static_cast<uint16_t>(20000 + k);
      performanceQualifying[k] = static_cast<uint16_t>(21000 + k);
      ability[k] = static_cast<uint16_t>(1000 * k);
    }
  }
};

// at() so that a layout mistake in a test fails loudly instead of writing past the file.
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  // Numbers are stored with the low byte first: version 170 becomes AA 00.
  b.at(at) = static_cast<uint8_t>(v);
  b.at(at + 1) = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  // The same byte order for 32 bits: an offset of 300 is stored as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
// Writes no terminator. A shorter name ends at the zeros the buffer was created with, while one
// that fills its field runs straight into the next.
void PutText(std::vector<uint8_t>& b, size_t at, const std::string& s) { std::memcpy(&b[at], s.data(), s.size()); }

// Writes the three name tables, whose places differ between the layouts and the repeated names of
// kind 180. Team and engine names take 13 bytes each, driver names 24. The engine table starts 260
// bytes after the team table, which is room for 20 names although 11 are filled.
void PutNames(std::vector<uint8_t>& b, size_t block, const ZruContent& z, size_t teamNames, size_t driverNames) {
  for (int t = 0; t < 11; ++t) {
    PutText(b, block + teamNames + 13 * t, z.teamName[t]);
    PutText(b, block + teamNames + 260 + 13 * t, z.engineName[t]);
  }
  for (int k = 0; k < 40; ++k) PutText(b, block + driverNames + 24 * k, z.driverName[k]);
}

// Writes what both layouts share, with the places that differ passed in. The team tables take 40
// bytes each, again room for 20 entries of two bytes. The three driver tables take 80 bytes each
// for their 40 entries.
void PutCommon(std::vector<uint8_t>& b, size_t block, const ZruContent& z, size_t driverNames, size_t figures) {
  PutNames(b, block, z, 0, driverNames);
  for (int t = 0; t < 11; ++t) {
    Put16(b, block + 520 + 2 * t, z.powerRace[t]);
    Put16(b, block + 560 + 2 * t, z.powerQualifying[t]);
    Put16(b, block + 600 + 2 * t, z.failure[t]);
  }
  for (int k = 0; k < 40; ++k) {
    Put16(b, block + figures + 2 * k, z.performanceRace[k]);
    Put16(b, block + figures + 80 + 2 * k, z.performanceQualifying[k]);
    Put16(b, block + figures + 160 + 2 * k, z.ability[k]);
  }
}

// In layout A the car numbers are 16-bit values, one table per slot, and there are no "S" flags.
// The figures follow the driver names directly (880 + 40 * 24 = 1840), and the block ends at 1840
// + 240 = 2080, the size used for its files below.
void PutLayoutA(std::vector<uint8_t>& b, size_t block, const ZruContent& z) {
  PutCommon(b, block, z, 880, 1840);
  for (int t = 0; t < 11; ++t) {
    Put16(b, block + 800 + 2 * t, z.number[t][0]);
    Put16(b, block + 840 + 2 * t, z.number[t][1]);
  }
}

// Layout B stores car numbers as single bytes and adds a byte per car for the "S" flag. Its driver
// figures end at 2140 + 240 = 2380, but the tests give the block 2420 bytes, and data that follows
// it is placed from there.
void PutLayoutB(std::vector<uint8_t>& b, size_t block, const ZruContent& z) {
  PutCommon(b, block, z, 1180, 2140);
  for (int t = 0; t < 11; ++t) {
    b[block + 1060 + t] = static_cast<uint8_t>(z.number[t][0]);
    b[block + 1080 + t] = static_cast<uint8_t>(z.number[t][1]);
    b[block + 1140 + t] = z.sFlag[t][0];
    b[block + 1160 + t] = z.sFlag[t][1];
  }
}

// Starts a file of the later kinds: seven letters, then the version in bytes 7 and 8. The size
// does not include the trailer, which WriteZru adds.
std::vector<uint8_t> Kestrin(uint16_t version, size_t size) {
  std::vector<uint8_t> b(size);
  PutText(b, 0, "KESTRIN");
  Put16(b, 7, version);
  return b;
}

struct ZruTest : ::testing::Test {
  TeamsFixture f;
  AppState app{};
  std::string folder = MakeTestFolder();
  int files = 0;

  void SetUp() override { app.teams = f.teams; }

  // Writes the bytes with a 4-byte trailer and gives that trailer its checksum.
  std::string WriteZru(std::vector<uint8_t> bytes, bool validTrailer = true) {
    // The bytes come in by value, so the caller's buffer keeps its length and can be changed and
    // written again. Without a valid trailer the four added bytes stay zero.
    bytes.resize(bytes.size() + 4);
    // The counter gives each file of a test its own name, starting with F0.ZRU.
    const std::string path = folder + "/F" + std::to_string(files++) + ".ZRU";
    WriteWholeFile(path, bytes);
    if (validTrailer) {
      EXPECT_TRUE(UpdateFileChecksum(path));
    }
    return path;
  }

  // A refused file has to leave the whole car set as it was, so all record bytes are compared and
  // not just the fields that a .ZRU file can change.
  void ExpectUnchangedAfterFailedLoad(const std::string& path, const char* what) {
    const std::vector<TeamRecord> before(f.teams, f.teams + TEAM_COUNT);
    EXPECT_FALSE(LoadTeamDataFile(app, path)) << what;
    EXPECT_EQ(std::memcmp(before.data(), f.teams, sizeof(TeamRecord) * TEAM_COUNT), 0) << what;
  }
};

}  // namespace

TEST(TeamDataConversions, PredecessorScale) {
  EXPECT_EQ(ConvertOldPerformance(32767), 16505);
  EXPECT_EQ(ConvertOldPerformance(15751), 0);
  // 15751 is the zero point of the old scale, and a point above it is worth 97 hundredths: 100 *
  // 97 / 100 = 97.
  EXPECT_EQ(ConvertOldPerformance(15851), 97);
  EXPECT_EQ(ConvertOldPerformance(15752), 0);  // 97 / 100 truncates
  // -15751 * 97 / 100 is -15278 once the fraction is cut off towards zero.
  EXPECT_EQ(ConvertOldPerformance(0), -15278);  // callers keep their field's floor
  EXPECT_EQ(ConvertOldPerformance(0x8000), -15278);  // negative as a 16-bit value: taken as 0
  EXPECT_EQ(ConvertOldAbility(32767), 2128);
  EXPECT_EQ(ConvertOldAbility(0), 128);
  // 0xFFFF is negative as a 16-bit value, so it is taken as 0 and gives the lowest ability.
  EXPECT_EQ(ConvertOldAbility(0xFFFF), 128);
  EXPECT_EQ(ConvertOldAbility(100), 134);  // 100 * 2000 / 32767 = 6, + 128
  EXPECT_EQ(ConvertOldAbility(17), 128);   // 1 + 128 = 129, lowest bit cleared
}

TEST_F(ZruTest, Kind100ReadsLayoutA) {
  ZruContent z;
  // Car 10 would have been number 11. With 150 in its place, entry 11 finds no car and car 10
  // finds no entry.
  z.number[5][0] = 150;  // a number above 99 stays, and no driver entry matches it
  z.number[6][1] = 0;
  z.failure[2] = 40000;
  z.powerRace[3] = 2000;
  z.performanceRace[0] = 32767;
  z.performanceQualifying[0] = 100;  // below the predecessor's floor
  z.ability[0] = 32767;
  z.ability[1] = 0;
  z.driverName[38] = "Spare 39";  // numbers 39 and 40 belong to no car
  z.driverName[39] = "Spare 40";
  std::vector<uint8_t> b(BLOCK_100 + 2080);
  PutText(b, 0, "set");
  b[4] = 1;  // zero-number flag clear
  PutLayoutA(b, BLOCK_100, z);
  // Set beforehand to show that a file without flags leaves the old one standing.
  f.Driver(10).sFlag = 1;
  ASSERT_TRUE(LoadTeamDataFile(app, WriteZru(b)));

  EXPECT_STREQ(f.teams[0].teamName, "Old team 0");
  EXPECT_STREQ(f.teams[10].engineName, "Old eng 10");
  EXPECT_EQ(f.teams[4].enginePowerRace, 604);
  EXPECT_EQ(f.teams[4].enginePowerQualifying, 654);
  // 2000 is brought down to 1598, the highest power the text file's reader allows too.
  EXPECT_EQ(f.teams[3].enginePowerRace, 1598);
  EXPECT_EQ(f.teams[2].failureProbability, 32767);
  EXPECT_EQ(f.teams[0].carNumber[0], 1);
  EXPECT_EQ(f.teams[5].carNumber[0], 150);
  EXPECT_EQ(f.teams[6].carNumber[1], 0);

  EXPECT_STREQ(f.Driver(0).name, "Old driver 1");
  EXPECT_EQ(f.Driver(0).performanceRace, 16505);
  // The old figure of 100 would convert to a negative number, and the field's floor of 0 takes its
  // place.
  EXPECT_EQ(f.Driver(0).performanceQualifying, 0);
  // The old files hold one ability per driver, which fills both the race and the qualifying field.
  EXPECT_EQ(f.Driver(0).abilityRace, 2128);
  EXPECT_EQ(f.Driver(0).abilityQualifying, 2128);
  EXPECT_EQ(f.Driver(1).abilityRace, 128);
  EXPECT_STREQ(f.Driver(21).name, "Old driver 22");
  EXPECT_EQ(f.Driver(21).performanceRace, ConvertOldPerformance(20021));
  EXPECT_EQ(f.Driver(21).performanceQualifying, ConvertOldPerformance(21021));
  // Cars whose numbers match no driver entry keep their drivers.
  EXPECT_STREQ(f.Driver(10).name, "Driver 10");
  EXPECT_EQ(f.Driver(10).sFlag, 1);  // layout A has no "S" flags
  EXPECT_STREQ(f.Driver(13).name, "Driver 13");
  for (int c = 0; c < CAR_COUNT; ++c) {
    EXPECT_STRNE(f.Driver(c).name, "Spare 39");
    EXPECT_STRNE(f.Driver(c).name, "Spare 40");
  }
}

TEST_F(ZruTest, Kind100ZeroNumberFlagTurnsOneIntoZero) {
  ZruContent z;
  z.number[3][1] = 1;  // a second car numbered 1: the first match (team 0) gets driver 1
  std::vector<uint8_t> b(BLOCK_100 + 2080);
  PutText(b, 0, "SeT");  // case ignored
  // In a "set" file the flag is set when byte 4 is 0, the reverse of a "120" file, where 1 sets
  // it.
  b[4] = 0;              // zero-number flag set
  PutLayoutA(b, BLOCK_100, z);
  ASSERT_TRUE(LoadTeamDataFile(app, WriteZru(b)));
  EXPECT_EQ(f.teams[0].carNumber[0], 0);
  // The change from 1 to 0 applies to each car numbered 1, not just to the one that received the
  // driver.
  EXPECT_EQ(f.teams[3].carNumber[1], 0);
  EXPECT_EQ(f.teams[0].carNumber[1], 2);
  EXPECT_STREQ(f.Driver(0).name, "Old driver 1");  // matched before the numbers changed
  // Car 7 lost its own number 8, and driver 1 had already gone to car 0, so its old driver stays.
  EXPECT_STREQ(f.Driver(7).name, "Driver 7");
}

TEST_F(ZruTest, Kind120ReadsLayoutBAtEitherPlace) {
  // The same content is written at both places, with byte 5 as the switch. A fresh fixture in each
  // pass keeps results of the first from satisfying the second.
  for (const bool late : {false, true}) {
    TeamsFixture fresh;
    app.teams = fresh.teams;
    ZruContent z;
    z.sFlag[2][1] = 1;
    z.sFlag[9][0] = 7;  // any byte but 0 is the flag set: read as 1
    z.number[4][0] = 1;
    const size_t block = late ? BLOCK_120_LATE : BLOCK_100;
    std::vector<uint8_t> b(block + 2420);
    PutText(b, 0, "120");
    b[4] = 1;  // zero-number flag set
    b[5] = late ? 1 : 0;
    PutLayoutB(b, block, z);
    ASSERT_TRUE(LoadTeamDataFile(app, WriteZru(b))) << late;
    EXPECT_STREQ(fresh.teams[7].teamName, "Old team 7") << late;
    EXPECT_EQ(fresh.teams[2].driver[1].sFlag, 1);
    EXPECT_EQ(fresh.teams[9].driver[0].sFlag, 1);
    EXPECT_EQ(fresh.teams[0].driver[0].sFlag, 0);
    EXPECT_EQ(fresh.teams[0].carNumber[0], 0);
    EXPECT_EQ(fresh.teams[4].carNumber[0], 0);
    EXPECT_STREQ(fresh.Driver(0).name, "Old driver 1");
    EXPECT_STREQ(fresh.Driver(8).name, "Driver 8");  // driver 1 went to the first car numbered 1
    EXPECT_STREQ(fresh.Driver(20).name, "Old driver 21");
  }
}

TEST_F(ZruTest, Kind160HasTheFlagByteBeforeTheBlock) {
  ZruContent z;
  const uint32_t p = 5000;
  std::vector<uint8_t> b = Kestrin(160, p + 1 + 2420);
  // For kind 160 the offset in byte 85 points to the flag byte, and the block starts one byte
  // later.
  Put32(b, 85, p);
  b[p] = 1;
  PutLayoutB(b, p + 1, z);
  ASSERT_TRUE(LoadTeamDataFile(app, WriteZru(b)));
  EXPECT_STREQ(f.teams[1].teamName, "Old team 1");
  EXPECT_EQ(f.teams[1].enginePowerQualifying, 651);
  EXPECT_EQ(f.teams[0].carNumber[0], 0);
  EXPECT_STREQ(f.Driver(3).name, "Old driver 4");
}

TEST_F(ZruTest, Kind170HasTheFlagByteAfterTheBlock) {
  for (const uint8_t flag : {0, 1}) {
    TeamsFixture fresh;
    app.teams = fresh.teams;
    ZruContent z;
    const uint32_t block = 300;
    std::vector<uint8_t> b = Kestrin(170, block + 2421);
    // The header letters are matched without regard to case, here for the later kinds as well.
    PutText(b, 0, "kestrin");
    // For kind 170 the offset points to the block itself, and the flag follows its 2420 bytes.
    Put32(b, 85, block);
    PutLayoutB(b, block, z);
    b[block + 2420] = flag;
    ASSERT_TRUE(LoadTeamDataFile(app, WriteZru(b)));
    EXPECT_EQ(fresh.teams[0].carNumber[0], flag ? 0 : 1);
    EXPECT_STREQ(fresh.teams[10].teamName, "Old team 10");
  }
}

TEST_F(ZruTest, Kind180LaterSubVersionsRepeatTheNames) {
  for (const uint8_t subVersion : {3, 4}) {
    TeamsFixture fresh;
    app.teams = fresh.teams;
    ZruContent z, later;
    for (int t = 0; t < 11; ++t) later.teamName[t] = "New team " + std::to_string(t);
    for (int t = 0; t < 11; ++t) later.engineName[t] = "New eng " + std::to_string(t);
    for (int k = 0; k < 40; ++k) later.driverName[k] = "New driver " + std::to_string(k + 1);
    const uint32_t block = 2000, q = 100;
    // 1480 bytes are the second set of names: 520 for teams and engines and 960 for 40 drivers.
    std::vector<uint8_t> b = Kestrin(180, block + 2420 + 1480);
    b[9] = subVersion;
    Put32(b, 85, block);
    // This byte says that the offset in byte 90 leads to a flag. The next test shows that the
    // value there is ignored when it is 0.
    b[89] = 1;
    Put32(b, 90, q);
    // The low byte of 0x0100 is 0, so a reader that tested one byte of the value would miss the
    // flag.
    Put16(b, q + 316, 0x0100);  // any non-zero value sets the zero-number flag
    PutLayoutB(b, block, z);
    // The repeated names lie directly behind the block. They are written for both sub-versions, so
    // version 3 must ignore data that is present and version 4 must prefer it to the names in the
    // block.
    PutNames(b, block, later, 2420, 2940);
    ASSERT_TRUE(LoadTeamDataFile(app, WriteZru(b))) << int(subVersion);
    const bool repeated = subVersion >= 4;
    EXPECT_STREQ(fresh.teams[6].teamName, repeated ? "New team 6" : "Old team 6");
    EXPECT_STREQ(fresh.teams[6].engineName, repeated ? "New eng 6" : "Old eng 6");
    EXPECT_STREQ(fresh.Driver(13).name, repeated ? "New driver 14" : "Old driver 14");
    EXPECT_EQ(fresh.teams[0].carNumber[0], 0);
  }
}

TEST_F(ZruTest, Kind180FlagNeedsTheMarkerByte) {
  ZruContent z;
  const uint32_t block = 2000, q = 100;
  std::vector<uint8_t> b = Kestrin(180, block + 2420);
  Put32(b, 85, block);
  b[89] = 0;  // no flag, whatever the value at Q + 316
  Put32(b, 90, q);
  Put16(b, q + 316, 1);
  PutLayoutB(b, block, z);
  ASSERT_TRUE(LoadTeamDataFile(app, WriteZru(b)));
  EXPECT_EQ(f.teams[0].carNumber[0], 1);
  EXPECT_EQ(IdentifyZruFile(folder + "/F0.ZRU"), ZRU_KIND_180);
}

TEST_F(ZruTest, NamesAreAlwaysTerminatedInsideTheirFields) {
  ZruContent z;
  // Fills its 13-byte field with no terminator, so the next name follows at once. The reader must
  // stop at 12 characters and end the text itself.
  z.teamName[0] = std::string(13, 'T');
  z.driverName[0] = std::string(24, 'D');
  std::vector<uint8_t> b = Kestrin(170, 100 + 2421);
  Put32(b, 85, 100);
  PutLayoutB(b, 100, z);
  ASSERT_TRUE(LoadTeamDataFile(app, WriteZru(b)));
  EXPECT_EQ(std::string(f.teams[0].teamName), std::string(12, 'T'));
  EXPECT_EQ(std::string(f.Driver(0).name), std::string(23, 'D'));
}

TEST_F(ZruTest, UnknownHeadersVersionsAndBadTrailersAreRefused) {
  ZruContent z;
  std::vector<uint8_t> good = Kestrin(170, 100 + 2421);
  Put32(good, 85, 100);
  PutLayoutB(good, 100, z);

  std::vector<uint8_t> otherVersion = good;
  Put16(otherVersion, 7, 150);
  std::vector<uint8_t> otherHeader = good;
  // As long as the right header and followed by a valid version, so nothing but the letters can
  // cause the refusal.
  PutText(otherHeader, 0, "KESTREL");
  std::vector<uint8_t> setPrefix(BLOCK_100 + 2080);
  PutText(setPrefix, 0, "settings");  // "set" must be the whole text of the header
  PutLayoutA(setPrefix, BLOCK_100, z);

  ExpectUnchangedAfterFailedLoad(WriteZru(otherVersion), "version 150");
  ExpectUnchangedAfterFailedLoad(WriteZru(otherHeader), "other header");
  ExpectUnchangedAfterFailedLoad(WriteZru(setPrefix), "set prefix");
  ExpectUnchangedAfterFailedLoad(WriteZru(good, false), "no trailer");
  const std::string damaged = WriteZru(good);
  std::vector<uint8_t> bytes = ReadWholeFile(damaged);
  // Changes one bit inside the block after the checksum was made. The layout is still readable,
  // and the trailer is what gives the damage away.
  bytes[200] ^= 1;
  WriteWholeFile(damaged, bytes);
  ExpectUnchangedAfterFailedLoad(damaged, "damaged");
  ExpectUnchangedAfterFailedLoad(folder + "/absent.zru", "absent");
  WriteWholeFile(folder + "/empty.zru", std::vector<uint8_t>{});
  ExpectUnchangedAfterFailedLoad(folder + "/empty.zru", "empty");
  // Identifying a file checks its trailer too, so a good header is not enough to be given a kind.
  EXPECT_EQ(IdentifyZruFile(damaged), ZRU_KIND_UNKNOWN);
}

TEST_F(ZruTest, FilesTooShortForTheirLayoutAreRefused) {
  ZruContent z;
  // Each passes its checksum but ends before the data its layout names.
  std::vector<uint8_t> shortA(BLOCK_100 + 2079);
  PutText(shortA, 0, "set");
  // Byte 5 is 0, so the block is expected at BLOCK_100, far behind the end of these 40 bytes.
  std::vector<uint8_t> headerOnly(40);
  PutText(headerOnly, 0, "120");
  std::vector<uint8_t> blockPastEnd = Kestrin(170, 3000);
  // In 32 bits 0xFFFFFFF0 + 2420 would come out as 2404, which lies inside this file of 3000
  // bytes. The end has to be worked out in a wider type or by subtraction.
  Put32(blockPastEnd, 85, 0xFFFFFFF0u);  // an offset that would wrap round in 32 bits
  // The block is complete, and just the flag byte behind it is absent.
  std::vector<uint8_t> noFlagByte = Kestrin(170, 100 + 2420);
  Put32(noFlagByte, 85, 100);
  PutLayoutB(noFlagByte, 100, z);
  std::vector<uint8_t> flagPastEnd = Kestrin(180, 100 + 2420);
  Put32(flagPastEnd, 85, 100);
  flagPastEnd[89] = 1;
  // The block itself fits here, so the refusal must come from checking the flag's own place, Q +
  // 316.
  Put32(flagPastEnd, 90, 0x7FFFFFFF);
  PutLayoutB(flagPastEnd, 100, z);
  // One byte less than the 1480 that sub-version 4 needs behind the block.
  std::vector<uint8_t> noRepeatedNames = Kestrin(180, 100 + 2420 + 1479);
  noRepeatedNames[9] = 4;
  Put32(noRepeatedNames, 85, 100);
  PutLayoutB(noRepeatedNames, 100, z);
  // Ends in the middle of the version, which takes bytes 7 and 8, so that what follows is the
  // trailer and not part of the header.
  std::vector<uint8_t> tinyKestrin(8);
  PutText(tinyKestrin, 0, "KESTRIN");

  ExpectUnchangedAfterFailedLoad(WriteZru(shortA), "layout A one byte short");
  ExpectUnchangedAfterFailedLoad(WriteZru(headerOnly), "header only");
  ExpectUnchangedAfterFailedLoad(WriteZru(blockPastEnd), "block past the end");
  ExpectUnchangedAfterFailedLoad(WriteZru(noFlagByte), "kind 170 without its flag byte");
  ExpectUnchangedAfterFailedLoad(WriteZru(flagPastEnd), "kind 180 flag past the end");
  ExpectUnchangedAfterFailedLoad(WriteZru(noRepeatedNames), "kind 180 without the repeated names");
  ExpectUnchangedAfterFailedLoad(WriteZru(tinyKestrin), "tiny");
}

TEST_F(ZruTest, IdentifiesEveryKind) {
  // 16 bytes are enough here because identifying needs the header and a valid trailer, not the
  // block. Loading files as short as these would fail.
  std::vector<uint8_t> set(16), v120(16);
  PutText(set, 0, "SET");
  PutText(v120, 0, "120");
  EXPECT_EQ(IdentifyZruFile(WriteZru(set)), ZRU_KIND_100);
  EXPECT_EQ(IdentifyZruFile(WriteZru(v120)), ZRU_KIND_120);
  EXPECT_EQ(IdentifyZruFile(WriteZru(Kestrin(160, 16))), ZRU_KIND_160);
  EXPECT_EQ(IdentifyZruFile(WriteZru(Kestrin(170, 16))), ZRU_KIND_170);
  EXPECT_EQ(IdentifyZruFile(WriteZru(Kestrin(180, 16))), ZRU_KIND_180);
  // A version outside the three known ones gives no kind, even when the header letters and the
  // checksum are right.
  EXPECT_EQ(IdentifyZruFile(WriteZru(Kestrin(190, 16))), ZRU_KIND_UNKNOWN);
}
