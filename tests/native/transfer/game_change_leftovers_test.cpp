// A small journalled change of the game (a page's or a tool editor's "Exporter") first clears what
// killed runs left half-written beside the game's files and in the journals, as an export does;
// the temporaries of living runs and files that are not ours stay, and a dry run touches nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/exe_access.h"
#include "platform/run_mark.h"
#include "transfer/export_journal.h"
#include "transfer/game_change.h"
#include "transfer_fixture.h"

namespace {

namespace fs = std::filesystem;

struct LeftoverFile {
  std::string path;
  bool removed;  // a dead run's: the change removes it
};

bool OnePatch(void* context) {
  uint8_t bytes[2] = {0x5A, 0xA5};
  return PatchFileRanges(*static_cast<std::string*>(context), {FileRange{120, bytes, 2}});
}

}  // namespace

struct GameChangeLeftoversTest : TransferTest {
  std::vector<LeftoverFile> leftovers;
  void PlantLeftovers() {
    RunMark ended = CurrentRunMark();
    ended.started += 1;  // this process's number with another start: a run that has ended
    const std::string journals = JournalRoot(game);
    fs::create_directories(journals);
    fs::create_directories(game + "/ZRVJAMS/Liveries");
    leftovers = {
        {game + "/" + TemporaryFileName("vlk", ended, 1), true},
        {game + "/ZRVJAMS/Liveries/" + TemporaryFileName("Vel", ended, 2), true},
        {journals + "/" + TemporaryFileName("vlk", ended, 3), true},
        {game + "/" + TemporaryFileName("vlk", CurrentRunMark(), 4), false},  // a living run's
        {game + "/notes.tmp", false},                                         // not ours
    };
    for (const LeftoverFile& file : leftovers) WriteWholeFile(file.path, std::string("partial"));
  }
  void ExpectLeftovers(bool deadRemoved) {
    for (const LeftoverFile& file : leftovers)
      EXPECT_EQ(fs::exists(file.path), !(deadRemoved && file.removed)) << file.path;
  }
};

TEST_F(GameChangeLeftoversTest, AChangeRemovesTheTemporariesOfEndedRunsFirst) {
  UseStandin("", false);
  PlantLeftovers();
  std::string exe = GameExePath(game);

  const GameChangeOutcome dry = RunJournalledGameChange(game, OnePatch, &exe, 1062, {}, true);
  ASSERT_TRUE(dry.succeeded);
  ExpectLeftovers(false);  // a dry run changes nothing, not even leftovers

  const GameChangeOutcome done = RunJournalledGameChange(game, OnePatch, &exe, 1062);
  ASSERT_TRUE(done.succeeded);
  ExpectLeftovers(true);
}

// A change asked while no game is configured writes nothing anywhere: no journal, no lock in the
// current folder (which other runs share), and the writer never runs.
TEST_F(GameChangeLeftoversTest, WithoutAGameFolderNothingIsWrittenNotEvenAJournal) {
  const fs::path before = fs::current_path();
  const fs::path here = fs::path(game).parent_path() / "current";
  fs::create_directories(here);
  fs::current_path(here);
  int calls = 0;
  const GameChangeOutcome outcome = RunJournalledGameChange(
      "", [](void* c) { return ++*static_cast<int*>(c) > 0; }, &calls, 1062, {"BITMAPS\\ZRVART5.BIN"});
  fs::current_path(before);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.message, 1062u);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(fs::is_empty(here));
}
