// velarik-cli carset: new, info, verify, resave and extract, run as a user runs them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "carset_test_fixture.h"
#include "platform/work_files.h"
#include "test_support.h"

namespace {

// Starts at -1, a value none of the tests expect, so a result that was never filled in cannot pass
// for an exit status of 0, 1 or 2.
struct CliRun {
  int status = -1;
  std::string output;  // stdout and stderr
};

// The arguments travel as one string, so callers put each path through Q before joining it to the
// command words.
CliRun Cli(const std::string& arguments) {
  CliRun run;
  run.status = RunBuiltProgram("velarik-cli", arguments, &run.output);
  return run;
}

// Single quotes keep a path with spaces as one argument; a path that itself holds a single quote
// would end the quoting early.
std::string Q(const std::string& path) { return "'" + path + "'"; }

TEST_F(CarSetTest, CliNewWritesAFreshCarSet) {
  const std::string path = Path("NEW.ZRV");
  EXPECT_EQ(Cli("carset new " + Q(path)).status, 0);
  EXPECT_EQ(ReadWholeFile(path).size(), 1354u);
  // The fixture's untouched car set, saved through the library, is the reference: the command must
  // give the same bytes, so nothing may change app before this line.
  ASSERT_EQ(SaveCarSet(app, Path("MINE.ZRV")), CARSET_SAVED);
  EXPECT_EQ(ReadWholeFile(path), ReadWholeFile(Path("MINE.ZRV")));
  EXPECT_EQ(Cli("carset new " + Q(path)).status, 0) << "over an existing file";
  // A missing argument gives 2, distinct from the 1 that verify gives for a file it refuses.
  EXPECT_EQ(Cli("carset new").status, 2);
}

TEST_F(CarSetTest, CliVerifyGivesTheLoadsVerdict) {
  const std::string path = Path("V.ZRV");
  ASSERT_EQ(SaveCarSet(app, path), CARSET_SAVED);
  EXPECT_EQ(Cli("carset verify " + Q(path)).status, 0);
  std::vector<uint8_t> bytes = ReadWholeFile(path);
  // One flipped bit leaves the length as it was, so only a check of the content can notice it.
  bytes[300] ^= 1;
  WriteWholeFile(path, bytes);
  const CliRun corrupt = Cli("carset verify " + Q(path));
  EXPECT_EQ(corrupt.status, 1);
  EXPECT_NE(corrupt.output.find("Fichier corrompu!"), std::string::npos) << corrupt.output;
  // Text that was never a car set must get its own message, not the one for a corrupt file.
  WriteWholeFile(path, std::string("not a car set at all"));
  const CliRun foreign = Cli("carset verify " + Q(path));
  EXPECT_EQ(foreign.status, 1);
  EXPECT_NE(foreign.output.find("Le Fichier N'est pas un Car Set Velarik!"), std::string::npos);
  EXPECT_EQ(Cli("carset verify " + Q(Path("MISSING.ZRV"))).status, 1);
}

TEST_F(CarSetTest, CliInfoShowsDirectoryStatesAndTeams) {
  // Team 6 counts from zero, so its 1 is the seventh of the eleven digits expected in the hardware
  // row below.
  LoadSlotFromTestBitmap(*this, CarSlotRef(app, 6, VARIANT_HARDWARE), 1);
  std::strcpy(app.teams[6].teamName, "Sauber");
  const std::string path = Path("I.ZRV");
  ASSERT_EQ(SaveCarSet(app, path), CARSET_SAVED);
  const CliRun text = Cli("carset info " + Q(path));
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.output.find("format 110 revision 3"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("states cars      hardware 0 0 0 0 0 0 1 0 0 0 0"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("team 6: Sauber"), std::string::npos);
  // The bytes C3 A9 are é in UTF-8; Windows-1252 holds it as the single byte E9, so unconverted
  // output would fail here.
  EXPECT_NE(text.output.find("Nom \xC3\xA9quipe"), std::string::npos) << "names shown in UTF-8";
  const CliRun json = Cli("carset info " + Q(path) + " --json");
  EXPECT_EQ(json.status, 0);
  EXPECT_NE(json.output.find("\"version\":110"), std::string::npos) << json.output.substr(0, 200);
  EXPECT_NE(json.output.find("\"name\":\"Sauber\""), std::string::npos);
  EXPECT_NE(json.output.find("\"section\":\"cars\",\"count\":1,\"offset\":200"), std::string::npos);
}

TEST_F(CarSetTest, CliExtractAndResave) {
  const std::vector<uint8_t> car = LoadSlotFromTestBitmap(*this, CarSlotRef(app, 2, VARIANT_SOFTWARE), 1);
  // Index 1 comes out as rain_set2 because tyre sets are numbered from one in file names, while
  // car index 2 stays team02.
  LoadSlotFromTestBitmap(*this, RainTyreSlotRef(app, 1), 2, true);
  const std::string path = Path("X.ZRV");
  ASSERT_EQ(SaveCarSet(app, path), CARSET_SAVED);
  const std::string out = Path("images");
  const CliRun run = Cli("carset extract " + Q(path) + " " + Q(out));
  EXPECT_EQ(run.status, 0) << run.output;
  std::vector<std::string> files = ListFiles(out);
  // A directory listing has no promised order, so it is sorted before the exact comparison, which
  // also proves that empty slots write no file.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"cars_team02_software.bmp", "rain_set2.bmp"}));
  // LoadBitmapFile gets only a bare pointer, so the buffer takes its size from the original pixels
  // beforehand.
  std::vector<uint8_t> back(car.size());
  ASSERT_TRUE(LoadBitmapFile(out + "/cars_team02_software.bmp", 256, 384, VARIANT_SOFTWARE, back.data()));
  EXPECT_EQ(back, car);

  const std::string copy = Path("COPY.ZRV");
  EXPECT_EQ(Cli("carset resave " + Q(path) + " " + Q(copy)).status, 0);
  // A second document receives the copy, so the states checked below come from the resaved file
  // and not from what app already holds.
  AllocatedApp other;
  NewCarSet(other.app);
  ASSERT_TRUE(LoadCarSet(other.app, copy));
  EXPECT_EQ(other.app.teams[2].carState[0], SLOT_CARSET);
  EXPECT_EQ(other.app.tyres[1].rainState, SLOT_CARSET);
}

}  // namespace
