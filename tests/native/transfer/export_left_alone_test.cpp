// What an export says and keeps of the pictures it leaves alone: the summary in the export
// dialog's words (team or tyre set, then the pictures), and with the number placement exported
// no journal copy of a car's file that is not rewritten, the progress reaching its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "transfer/export_preview.h"
#include "transfer/export_unchanged.h"
#include "transfer/export_worker.h"
#include "transfer/import_worker.h"
#include "transfer_fixture.h"

namespace {

// Checks what an export reports, journals and previews when the game already holds nearly all the
// selected pictures. BoxesNamed turns item names such as "car:0" into box numbers, the form in
// which the export lists what it left alone and from which the summary is made. The export and
// dry-run tests first bring everything in from the game and then replace a single cockpit, so
// exactly one picture should count as work. JournalledFiles shows the effect on the journal by
// counting entries with a given file ending.
std::vector<int> BoxesNamed(const std::string& items) {
  uint8_t options[TRANSFER_OPTIONS_SIZE];
  std::string error;
  EXPECT_TRUE(ParseTransferItems(items, options, error)) << error;
  std::vector<int> boxes;
  // The numbers come out in the order of TransferBoxes, not in the order the items were written.
  for (const TransferBox& box : TransferBoxes())
    if (options[box.box]) boxes.push_back(box.box);
  return boxes;
}

struct ExportLeftAloneTest : TransferTest {
  void Name(char* field, size_t capacity, const char* name) {
    // strncpy adds no terminator when the name fills the space it is given, so the last byte is
    // set by hand; a longer name is cut to capacity - 1 characters.
    std::strncpy(field, name, capacity - 1);
    field[capacity - 1] = '\0';
  }
  void NameRows() {
    for (int t = 0; t < TEAM_COUNT; ++t)
      Name(app.teams[t].teamName, sizeof app.teams[t].teamName, ("Equipe " + std::to_string(t + 1)).c_str());
    Name(app.teams[2].teamName, sizeof app.teams[2].teamName, "Sc\xE9nario");  // Windows-1252 é
    Name(app.tyres[0].name, sizeof app.tyres[0].name, "Slicks");
    Name(app.tyres[1].name, sizeof app.tyres[1].name, "Rainures");
  }
  // Every item of the game through a car-set file and back, then team 4's Software cockpit
  // replaced: the one picture the game does not hold.
  void ImportSaveReopenAndChangeOneCockpit() {
    ImportEverythingThroughACarSetFile();
    LoadSlotFromTestBitmap(*this, CockpitSlotRef(app, 4, VARIANT_SOFTWARE), 7);
  }
};

// The journal's files (upper case) ending in `end`.
int JournalledFiles(const ExportOutcome& outcome, const std::string& end) {
  int count = 0;
  for (const JournalEntry& entry : outcome.journal.entries) {
    std::string path = entry.relativePath;
    std::transform(path.begin(), path.end(), path.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    // The size is compared first because the subtraction is unsigned: for a path shorter than the
    // ending it would wrap round and substr would throw. Only the path was put in upper case, so
    // the ending must be passed in upper case.
    if (path.size() >= end.size() && path.substr(path.size() - end.size()) == end) ++count;
  }
  return count;
}

}  // namespace

TEST_F(ExportLeftAloneTest, TheSummaryNamesEachPictureAsTheExportDialogShowsIt) {
  NameRows();
  struct Case {
    const char* items;
    const char* expected;
  };
  // Items count teams from 0 and the names from 1, so menu:3 is "Equipe 4". The last case names
  // team 10 before team 1 and still expects "Equipe 2" first, with one line for each team. One
  // literal is split after \xE9 because a hex escape takes in every hex digit that follows, and
  // the "ca" of the next letters would become part of it.
  const Case cases[] = {
      {"car:0", "Equipe 1 : Voiture Software, Voiture Hardware"},
      {"cockpit:2:hardware,crew:2:software", "Sc\xE9nario : Cockpit Hardware, M\xE9" "caniciens Software"},
      {"menu:3", "Equipe 4 : Menu pilote"},
      {"helmets:0:software", "Casques : Software"},
      {"stand:0:hardware", "Stand : Hardware"},
      {"tyre:1:hardware,rain:1", "Rainures : Pneus Hardware, Pneus pluie"},
      {"tyre:0:software", "Slicks : Pneus Software"},
      {"car:10:hardware,car:1:software,cockpit:10:software",
       "Equipe 2 : Voiture Software\nEquipe 11 : Voiture Hardware, Cockpit Software"},
  };
  for (const Case& c : cases) EXPECT_EQ(LeftAloneDescription(app, BoxesNamed(c.items)), c.expected) << c.items;
  EXPECT_EQ(LeftAloneDescription(app, {}), "");
}

TEST_F(ExportLeftAloneTest, WithThePlacementExportedAnUnchangedCarIsNotJournalledAndTheBarReachesItsEnd) {
  ImportSaveReopenAndChangeOneCockpit();
  SetExportOptions(app, app.transferOptions);
  // Both boxes must be selected, or the missing journal copy of the car would prove nothing.
  ASSERT_TRUE(Selected(app.transferOptions, DATA_GROUP_NUMBER_PLACEMENT)) << "the placements came from the game";
  ASSERT_TRUE(Selected(app.transferOptions, BoxesNamed("car:0:software")[0]));

  int steps = 0;
  ProgressReporter progress;
  progress.context = &steps;
  // A lambda without captures can serve as a plain callback, so the counter is reached through the
  // context pointer. The callback receives increments, which are summed to compare with the total.
  progress.step = [](void* c, int delta) { *static_cast<int*>(c) += delta; };
  const ExportOutcome outcome = ExportToGame(app, app.transferOptions, GameTransferOperations(), &progress);
  ASSERT_TRUE(outcome.succeeded) << outcome.message;
  EXPECT_NE(std::find(outcome.picturesLeftAlone.begin(), outcome.picturesLeftAlone.end(),
                      BoxesNamed("car:0:software")[0]),
            outcome.picturesLeftAlone.end());
  // Pictures left alone add nothing to the total; if they did, the bar would stop short of its
  // end.
  EXPECT_EQ(app.progressTotal, 1) << "the changed cockpit only";
  EXPECT_EQ(steps, app.progressTotal) << "the bar reaches its end";

  // The cockpit's JAM file is journalled; no car's, though every team's placement is written.
  EXPECT_EQ(JournalledFiles(outcome, ".JAM"), 1);
  EXPECT_GT(JournalledFiles(outcome, "ZRV.EXE"), 0) << "the ranges of the placements and tables are journalled";
  // The first export wrote the cockpit into the game, so the same options now find no picture that
  // differs.
  const ExportOutcome again = ExportToGame(app, app.transferOptions, GameTransferOperations(), nullptr);
  ASSERT_TRUE(again.succeeded);
  EXPECT_EQ(JournalledFiles(again, ".JAM"), 0) << "a second export finds the cockpit in the game too";
}

TEST_F(ExportLeftAloneTest, TheDryRunListsNoFileOfAPictureTheGameHolds) {
  ImportSaveReopenAndChangeOneCockpit();
  SetExportOptions(app, app.transferOptions);
  const auto jams = [](const ExportPreview& preview) {
    std::vector<std::string> files;
    for (const FootprintEntry& place : preview.places) {
      std::string path = place.path;
      std::transform(path.begin(), path.end(), path.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
      if (path.size() > 4 && path.substr(path.size() - 4) == ".JAM") files.push_back(path);
    }
    return files;
  };
  // The same options are previewed twice: without the transfer operations more than 20 JAM files
  // are listed, with them only the one whose picture differs from the game's.
  EXPECT_GT(jams(PreviewExport(app, app.transferOptions)).size(), 20u) << "every selected picture, not asked";
  const std::vector<std::string> listed = jams(PreviewExport(app, app.transferOptions, &GameTransferOperations()));
  // This has to stop the test on failure, since the next line reads the first element.
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_NE(listed[0].find("ZRVJAMS\\"), std::string::npos) << listed[0] << ": the changed Software cockpit's";
}
