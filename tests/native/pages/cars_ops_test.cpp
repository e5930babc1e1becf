// The cars page's operations on a stand-in installation: the number placement in the executable,
// the car textures' slots (import, load, conversion, fall-back), and a car set with every car,
// cockpit and pit stand of the game that saves, reloads and gives back every pixel.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <set>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "document/number_placement.h"
#include "game/game_layout.h"
#include "game/number_placement_exe.h"
#include "graphics/bitmap_file.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "livery/cars.h"
#include "livery/cockpits.h"
#include "livery/livery_graphic.h"
#include "livery/pit_stands.h"
#include "livery_fixture.h"

namespace {

void PatchI32(const std::string& path, uint64_t offset, int32_t value) {
  uint8_t bytes[4];
  // Little-endian, lowest byte first. The value goes through uint32_t so that a negative number
  // shifts as plain bits: -5 is written as FB FF FF FF.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
  // A failed ASSERT leaves only this helper. The calling test runs on, with the failure recorded.
  ASSERT_TRUE(PatchFileRange(path, offset, bytes, 4));
}

// The buffer has the right size for the slot but is all zeros, so it holds no usable DIB header
// until an import, a load or WriteDibHeader fills it in.
std::vector<uint8_t> Sizes(SlotGraphic graphic, GraphicsVariant variant) {
  return std::vector<uint8_t>(LiveryDibSize(graphic, variant));
}

// The context has to be a std::vector<unsigned>*. The ids are kept in the order they arrive, so a
// test can check both which messages came and how many.
void CollectMessage(void* context, unsigned id) { static_cast<std::vector<unsigned>*>(context)->push_back(id); }

}  // namespace

class CarsOps : public LiveryTest, public ::testing::WithParamInterface<int> {};

TEST_P(CarsOps, NumberPlacementComesFromTheBuildsTablesForEveryTeam) {
  UseStandin("--build " + std::to_string(GetParam()));
  ASSERT_EQ(app.exeStatus, GetParam());
  for (int t = 0; t < TEAM_COUNT; ++t) {
    // Cleared first, so the values compared below can only come from the read.
    ClearNumberPlacement(app.teams[t]);
    ASSERT_TRUE(ReadNumberPlacement(app, t)) << t;
    // The stand-in's tables are the game's defaults: distinct for every team, so another team's
    // record or another build's offset shows.
    EXPECT_EQ(std::memcmp(app.teams[t].numberPlace, DEFAULT_NUMBER_PLACEMENT[t].place, sizeof app.teams[t].numberPlace), 0) << t;
    EXPECT_EQ(std::memcmp(app.teams[t].numberSource, DEFAULT_NUMBER_PLACEMENT[t].source, sizeof app.teams[t].numberSource), 0) << t;
  }
  // 12 bytes are the three sides' x and y as 16-bit numbers. This checks the premise of the
  // comparisons above: if team 0's placement were repeated, reading the wrong record could go
  // unseen.
  for (int t = 1; t < TEAM_COUNT; ++t) EXPECT_NE(std::memcmp(app.teams[t].numberPlace, app.teams[0].numberPlace, 12), 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, CarsOps, ::testing::Values(0, 1));

TEST_F(LiveryTest, NumberPlacementWrittenIsReadBackAndReadValuesAreLimited) {
  UseStandin("--jams none");
  TeamRecord& team = app.teams[4];
  // All values stay within the limits applied on reading (256 for x, 128 for y), so the round trip
  // must return them unchanged. The largest source value is 10 + 6 + 3 = 19.
  for (int side = 0; side < 3; ++side) {
    team.numberPlace[side][0] = static_cast<uint16_t>(200 + side);
    team.numberPlace[side][1] = static_cast<uint16_t>(100 + side);
    for (int car = 0; car < 2; ++car)
      for (int k = 0; k < 4; ++k) team.numberSource[car][side][k] = static_cast<uint16_t>(10 * car + 3 * side + k);
  }
  team.numberPlacementSet = 1;  // what a read from the game gives
  // The whole record is copied, after the flag is set, because the comparison below covers every
  // byte of TeamRecord and not just the placement.
  const TeamRecord written = team;
  uint64_t sizeBefore = 0, sizeAfter = 0;
  ASSERT_TRUE(FileSizeOf(ExePath(), sizeBefore));
  ASSERT_TRUE(WriteNumberPlacement(app, 4));
  ASSERT_TRUE(FileSizeOf(ExePath(), sizeAfter));
  // Writing replaces bytes in place, so the executable must keep its length.
  EXPECT_EQ(sizeBefore, sizeAfter);
  ClearNumberPlacement(team);
  ASSERT_TRUE(ReadNumberPlacement(app, 4));
  EXPECT_EQ(std::memcmp(&team, &written, sizeof team), 0);
  // Team 3's record, just before, is untouched.
  ClearNumberPlacement(app.teams[3]);
  ASSERT_TRUE(ReadNumberPlacement(app, 3));
  EXPECT_EQ(app.teams[3].numberPlace[0][0], DEFAULT_NUMBER_PLACEMENT[3].place[0][0]);

  // In the file each value is a 32-bit integer. A team has 3 sides x 2 values x 4 bytes = 24 bytes
  // of destinations, and 2 cars x 3 sides x 4 values x 4 bytes = 96 bytes of sources. Team 4
  // therefore starts 96 and 384 bytes into its tables.
  const uint64_t dest = EXE_NUMBER_DESTINATIONS.offset[app.exeStatus] + 24 * 4;
  const uint64_t source = EXE_NUMBER_SOURCES.offset[app.exeStatus] + 96 * 4;
  PatchI32(ExePath(), dest, 300);            // x above 256
  PatchI32(ExePath(), dest + 4, 300);        // y above 128
  PatchI32(ExePath(), source + 8, -5);       // a negative width
  PatchI32(ExePath(), source + 12, 70000);   // a height far out
  ASSERT_TRUE(ReadNumberPlacement(app, 4));
  EXPECT_EQ(team.numberPlace[0][0], 256);
  EXPECT_EQ(team.numberPlace[0][1], 128);
  // The limits must apply before the value is narrowed to 16 bits. Otherwise -5 would turn into
  // 65531, and the 70000 below into 4464.
  EXPECT_EQ(team.numberSource[0][0][2], 0);
  EXPECT_EQ(team.numberSource[0][0][3], 128);
}

TEST_F(LiveryTest, AnExecutableShorterThanTheTablesChangesNoValueAndIsNotGrown) {
  UseStandin("--jams none");
  ASSERT_GE(app.exeStatus, 0);
  std::vector<uint8_t> exe = ReadWholeFile(ExePath());
  // Team 5's sources start 480 bytes into the table, so the cut leaves two whole values and half
  // of the third. A read that stored values as it went would have changed the record before
  // failing.
  exe.resize(EXE_NUMBER_SOURCES.offset[app.exeStatus] + 96 * 5 + 10);  // team 5's sources cut short
  WriteWholeFile(ExePath(), exe);
  ClearNumberPlacement(app.teams[5]);
  const TeamRecord before = app.teams[5];
  EXPECT_FALSE(ReadNumberPlacement(app, 5));
  EXPECT_EQ(std::memcmp(&app.teams[5], &before, sizeof before), 0);
  // Team 9 gets real values to write, but its sources would start at byte 864 of the table, well
  // past the cut. The write has to fail rather than extend the file.
  SetDefaultNumberPlacement(app.teams[9], 9);
  EXPECT_FALSE(WriteNumberPlacement(app, 9));
  EXPECT_EQ(ReadWholeFile(ExePath()), exe);
  // The table offsets are indexed by exeStatus, so a status that names no known build must be
  // refused before any lookup.
  app.exeStatus = EXE_UNKNOWN_VERSION;
  EXPECT_FALSE(ReadNumberPlacement(app, 0));
}

TEST(CarPlacementFields, ReadAsUnsignedNumbersLimitedToTheirRange) {
  EXPECT_EQ(PlacementFieldValue("300", 256), 256);
  EXPECT_EQ(PlacementFieldValue("300", 128), 128);
  EXPECT_EQ(PlacementFieldValue("127", 128), 127);
  // Only leading digits count: empty text or a leading letter gives 0, and whatever follows the
  // digits is ignored.
  EXPECT_EQ(PlacementFieldValue("", 256), 0);
  EXPECT_EQ(PlacementFieldValue("x12", 256), 0);
  EXPECT_EQ(PlacementFieldValue("12x", 256), 12);
  // A height of 384 makes three bands of 128, so 200 falls in band 1 and 383 in band 2. 384 is one
  // past the end and gives -1.
  EXPECT_EQ(CarBandAt(0, 0, 384), 0);
  EXPECT_EQ(CarBandAt(200, 0, 384), 1);
  EXPECT_EQ(CarBandAt(383, 0, 384), 2);
  EXPECT_EQ(CarBandAt(384, 0, 384), -1);
}

TEST_F(LiveryTest, HardwareToSoftwareCarHasNoTransparentIndexAndTheSlotBecomesConverted) {
  UseStandin();
  std::vector<uint8_t> hardware = Sizes(GRAPHIC_CAR, VARIANT_HARDWARE), software = Sizes(GRAPHIC_CAR, VARIANT_SOFTWARE);
  ASSERT_TRUE(ImportLiveryFromGame(app, GRAPHIC_CAR, 2, VARIANT_HARDWARE, hardware.data()));
  EXPECT_EQ(app.teams[2].carState[VARIANT_HARDWARE], SLOT_GAME);
  // The destination buffer comes before the source, and the variant given is the source's.
  ASSERT_TRUE(ConvertCarImage(app, software.data(), hardware.data(), VARIANT_HARDWARE, 2));
  EXPECT_EQ(app.teams[2].carState[VARIANT_SOFTWARE], SLOT_CONVERTED);
  EXPECT_TRUE(FileExists(std::string(app.workFolder) + "/Car020.tmp"));
  std::set<uint8_t> indexes;
  for (uint8_t v : Pixels(software)) indexes.insert(v);
  EXPECT_EQ(indexes.count(0), 0u);
  // A single flat colour would also pass the check for index 0, so the picture must keep several
  // colours.
  EXPECT_GT(indexes.size(), 3u);
  // The converted slot's pixels come back from its working file; a conversion of a conversion is refused.
  std::vector<uint8_t> fetched = Sizes(GRAPHIC_CAR, VARIANT_SOFTWARE);
  bool hasImage = false;
  ASSERT_TRUE(FetchCarImage(app, fetched.data(), 2, VARIANT_SOFTWARE, false, false, nullptr, nullptr, hasImage));
  EXPECT_TRUE(hasImage);
  EXPECT_EQ(fetched, software);
  // The Software slot now holds a conversion, so it may not serve as the source of another one.
  EXPECT_FALSE(ConvertCarImage(app, hardware.data(), software.data(), VARIANT_SOFTWARE, 2));
  // Emptying the Hardware slot empties the converted Software slot too.
  EmptyLiverySlot(app, GRAPHIC_CAR, 2, VARIANT_HARDWARE);
  EXPECT_EQ(app.teams[2].carState[VARIANT_SOFTWARE], SLOT_EMPTY);
}

TEST_F(LiveryTest, AHardwareJamLoadedInTheSoftwareViewIsAConvertedFileOfTheSoftwareSlot) {
  UseStandin();
  std::vector<uint8_t> image = Sizes(GRAPHIC_CAR, VARIANT_SOFTWARE);
  unsigned message = 0;
  const std::string jam = JamPath(game, 6, VARIANT_HARDWARE);
  ASSERT_TRUE(LoadLiveryFile(app, GRAPHIC_CAR, 6, VARIANT_SOFTWARE, jam, image.data(), message));
  // The slot counts as a loaded file, not as SLOT_CONVERTED, even though the JAM had to be
  // converted for the Software view.
  EXPECT_EQ(app.teams[6].carState[VARIANT_SOFTWARE], SLOT_FILE);
  const std::string bitmap = app.teams[6].carPath[VARIANT_SOFTWARE];
  EXPECT_EQ(bitmap, std::string(app.workFolder) + "\\Car170.tmp");
  BitmapFileInfo info;
  ASSERT_TRUE(ProbeBitmapFile(bitmap, info));
  // The working bitmap keeps the Hardware picture's 24 bits, while the buffer handed back has the
  // Software layout checked below.
  EXPECT_EQ(info.bitCount, 24);
  EXPECT_TRUE(DibMatches(image.data(), 256, 384, VARIANT_SOFTWARE));

  // A JAM of the wrong rows, a BMP of the wrong size: the message, the slot as it was.
  EXPECT_FALSE(LoadLiveryFile(app, GRAPHIC_CAR, 6, VARIANT_SOFTWARE, JamPath(game, 36, VARIANT_HARDWARE), image.data(), message));
  EXPECT_EQ(message, 1023u);
  // The bitmap is valid in itself and has the right width. Only its 64 rows, against the car's
  // 384, make it unfit.
  std::vector<uint8_t> small(DibSize(256, 64, VARIANT_SOFTWARE));
  WriteDibHeader(small.data(), 256, 64, VARIANT_SOFTWARE);
  ASSERT_TRUE(SaveBitmapFile(Path("small.bmp"), small.data(), 256, 64));
  EXPECT_FALSE(LoadLiveryFile(app, GRAPHIC_CAR, 6, VARIANT_SOFTWARE, Path("small.bmp"), image.data(), message));
  EXPECT_EQ(message, 1021u);
  EXPECT_EQ(app.teams[6].carState[VARIANT_SOFTWARE], SLOT_FILE);
  EXPECT_EQ(std::string(app.teams[6].carPath[VARIANT_SOFTWARE]), bitmap);
}

TEST_F(LiveryTest, ADeletedBitmapFallsBackToTheCarSetOrBecomesEmptyWithMessage1021) {
  UseStandin();
  std::vector<uint8_t> image = Sizes(GRAPHIC_CAR, VARIANT_HARDWARE);
  ASSERT_TRUE(JamRead(game, 1, VARIANT_HARDWARE, 384, 3, image.data()));
  ASSERT_TRUE(SaveBitmapFile(Path("car1.bmp"), image.data(), 256, 384));
  unsigned message = 0;
  ASSERT_TRUE(LoadLiveryFile(app, GRAPHIC_CAR, 1, VARIANT_HARDWARE, Path("car1.bmp"), image.data(), message));
  // The slot remembers the bitmap's path, so deleting the file after loading makes the next fetch
  // miss it.
  ASSERT_TRUE(DeleteFileAt(Path("car1.bmp")));
  std::vector<unsigned> messages;
  // Preset to true, so the false expected below must have been written by the fetch.
  bool hasImage = true;
  // The fetch still returns true: a vanished bitmap is reported by the message and the slot state,
  // not as a failed call.
  EXPECT_TRUE(FetchCarImage(app, image.data(), 1, VARIANT_HARDWARE, true, true, CollectMessage, &messages, hasImage));
  EXPECT_FALSE(hasImage);
  EXPECT_EQ(messages, std::vector<unsigned>{1021});
  EXPECT_EQ(app.teams[1].carState[VARIANT_HARDWARE], SLOT_EMPTY);  // untitled: nothing to fall back to

  // With a car-set file holding the car, the slot falls back to it and its pixels come back.
  std::vector<uint8_t> game1 = Sizes(GRAPHIC_CAR, VARIANT_HARDWARE);
  ASSERT_TRUE(ImportLiveryFromGame(app, GRAPHIC_CAR, 1, VARIANT_HARDWARE, game1.data()));
  // Saving while the slot holds the game's car gives the app a car-set file to fall back to, which
  // the first half of the test lacked.
  ASSERT_EQ(SaveCarSet(app, Path("set.zrv")), CARSET_SAVED);
  ASSERT_TRUE(SaveBitmapFile(Path("car1.bmp"), image.data(), 256, 384));
  ASSERT_TRUE(LoadLiveryFile(app, GRAPHIC_CAR, 1, VARIANT_HARDWARE, Path("car1.bmp"), image.data(), message));
  ASSERT_TRUE(DeleteFileAt(Path("car1.bmp")));
  messages.clear();
  std::vector<uint8_t> fetched = Sizes(GRAPHIC_CAR, VARIANT_HARDWARE);
  EXPECT_TRUE(FetchCarImage(app, fetched.data(), 1, VARIANT_HARDWARE, true, true, CollectMessage, &messages, hasImage));
  EXPECT_TRUE(hasImage);
  EXPECT_EQ(messages, std::vector<unsigned>{1021});
  EXPECT_EQ(app.teams[1].carState[VARIANT_HARDWARE], SLOT_CARSET);
  // The pixels must be those imported before the save, since that is the car the set file holds.
  EXPECT_EQ(Pixels(fetched), Pixels(game1));
}

TEST_F(LiveryTest, ExportRewritesTheGamesJamAndAFailedWriteLeavesItAsItWas) {
  UseStandin();
  // Two liveries whose files store the whole width of every band.
  std::vector<uint8_t> car0 = Sizes(GRAPHIC_CAR, VARIANT_SOFTWARE), back = car0;
  ASSERT_TRUE(JamRead(game, 4, VARIANT_SOFTWARE, 384, 3, car0.data()));
  ASSERT_TRUE(ExportLiveryToGame(app, GRAPHIC_CAR, 8, VARIANT_SOFTWARE, car0.data()));
  ASSERT_TRUE(JamRead(game, 8, VARIANT_SOFTWARE, 384, 3, back.data()));
  EXPECT_EQ(Pixels(back), Pixels(car0));

  // A folder that refuses new files: the JAM file stays as it was.
  const std::string liveries = game + "/ZRVJAMS/Liveries";
  ASSERT_TRUE(FolderExists(liveries));
  const std::vector<uint8_t> jamBefore = GameFileBytes(JamPath(game, 7, VARIANT_SOFTWARE));
  // Mode 0555 stops files being created in the folder but not the overwriting of a writable file
  // already there. The expected failure therefore depends on the export creating a new file before
  // it touches the JAM.
  chmod(HostPath(liveries).c_str(), 0555);
  if (geteuid() != 0) {  // root writes anywhere
    EXPECT_FALSE(ExportLiveryToGame(app, GRAPHIC_CAR, 7, VARIANT_SOFTWARE, car0.data()));
    EXPECT_EQ(GameFileBytes(JamPath(game, 7, VARIANT_SOFTWARE)), jamBefore);
  }
  // Restored before the next export, so that its refusal comes from the image size and not from
  // the folder.
  chmod(HostPath(liveries).c_str(), 0755);
  // An image of the wrong size is never written.
  std::vector<uint8_t> cockpit = Sizes(GRAPHIC_COCKPIT, VARIANT_SOFTWARE);
  WriteDibHeader(cockpit.data(), 256, 64, VARIANT_SOFTWARE);
  EXPECT_FALSE(ExportLiveryToGame(app, GRAPHIC_CAR, 7, VARIANT_SOFTWARE, cockpit.data()));
  EXPECT_EQ(GameFileBytes(JamPath(game, 7, VARIANT_SOFTWARE)), jamBefore);
}

TEST_F(LiveryTest, EveryCarCockpitAndPitStandOfTheGameSavesReloadsAndComesBackPixelForPixel) {
  UseStandin();
  // What the game gave for one slot, kept outside the app to compare after the reload. The index
  // is the team number, or 0 for the pit stand sheet.
  struct Held {
    SlotGraphic graphic;
    int index;
    GraphicsVariant variant;
    std::vector<uint8_t> pixels;
  };
  std::vector<Held> held;
  for (GraphicsVariant v : {VARIANT_SOFTWARE, VARIANT_HARDWARE}) {
    for (int t = 0; t < TEAM_COUNT; ++t)
      for (SlotGraphic g : {GRAPHIC_CAR, GRAPHIC_COCKPIT}) {
        std::vector<uint8_t> image = Sizes(g, v);
        ASSERT_TRUE(ImportLiveryFromGame(app, g, t, v, image.data())) << g << " " << t << " " << v;
        held.push_back({g, t, v, Pixels(image)});
      }
    std::vector<uint8_t> sheet = Sizes(GRAPHIC_PIT_STAND, v);
    ASSERT_TRUE(ImportLiveryFromGame(app, GRAPHIC_PIT_STAND, 0, v, sheet.data()));
    held.push_back({GRAPHIC_PIT_STAND, 0, v, Pixels(sheet)});
  }
  ASSERT_EQ(SaveCarSet(app, Path("all.zrv")), CARSET_SAVED);
  // Resets the slots, so the states and pixels checked below must come from loading the file.
  NewCarSet(app);
  app.gameFolder[0] = '\0';  // nothing may come from the game now
  ASSERT_TRUE(LoadCarSet(app, Path("all.zrv")));
  for (const Held& h : held) {
    EXPECT_EQ(*LiverySlot(app, h.graphic, h.index, h.variant).state, SLOT_CARSET);
    std::vector<uint8_t> image = Sizes(h.graphic, h.variant);
    bool hasImage = false;
    ASSERT_TRUE(FetchLiveryImage(app, h.graphic, h.index, h.variant, image.data(), false, false, nullptr, nullptr, hasImage));
    ASSERT_TRUE(hasImage);
    // EXPECT_TRUE on the comparison keeps a failure to one line. EXPECT_EQ would print the
    // contents of both vectors.
    EXPECT_TRUE(Pixels(image) == h.pixels) << h.graphic << " " << h.index << " " << h.variant;
  }
}

TEST_F(LiveryTest, AGameJamOfTheWrongShapeIsNeitherReadNorWrittenAndAReadOnlyOneIsRewritten) {
  UseStandin();
  // Team 3's livery file replaced by a cockpit file: one image of 64 rows, not three of 384.
  const std::string livery = JamPath(game, 3, VARIANT_SOFTWARE);
  // The replacement is a sound JAM file, so only the check of its shape can refuse it.
  WriteGameFile(livery, GameFileBytes(JamPath(game, 35, VARIANT_SOFTWARE)));
  const std::vector<uint8_t> before = GameFileBytes(livery);
  std::vector<uint8_t> image = Sizes(GRAPHIC_CAR, VARIANT_SOFTWARE), car = image;
  EXPECT_FALSE(ImportLiveryFromGame(app, GRAPHIC_CAR, 3, VARIANT_SOFTWARE, image.data()));
  EXPECT_EQ(app.teams[3].carState[VARIANT_SOFTWARE], SLOT_EMPTY);
  ASSERT_TRUE(JamRead(game, 4, VARIANT_SOFTWARE, 384, 3, car.data()));
  // The car image itself is good, as its export to team 8 below shows. The refusal comes from the
  // shape of the file it would replace.
  EXPECT_FALSE(ExportLiveryToGame(app, GRAPHIC_CAR, 3, VARIANT_SOFTWARE, car.data()));
  EXPECT_EQ(GameFileBytes(livery), before);
  // A read-only file of the game is made writable and rewritten, as every game file the program changes.
  const std::string other = JamPath(game, 8, VARIANT_SOFTWARE);
  chmod(HostPath(other).c_str(), 0444);
  EXPECT_TRUE(ExportLiveryToGame(app, GRAPHIC_CAR, 8, VARIANT_SOFTWARE, car.data()));
  std::vector<uint8_t> back = car;
  ASSERT_TRUE(JamRead(game, 8, VARIANT_SOFTWARE, 384, 3, back.data()));
  EXPECT_EQ(Pixels(back), Pixels(car));
}
