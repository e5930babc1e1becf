// The undo history: every kind of change to the car set undone and redone exactly, the changed
// mark following the history, typing merged into one step, working files brought back by content,
// and the memory budget.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "document/bounded_text.h"
#include "document/new_car_set.h"
#include "document/slots.h"
#include "document/undo_history.h"
#include "document/document_fixture.h"
#include "platform/file_system.h"
#include "test_support.h"

namespace {

// Everything the document holds, byte for byte, in one buffer: two equal buffers are two equal
// car sets.
std::vector<uint8_t> DocumentBytes(const AppState& app) {
  std::vector<uint8_t> bytes;
  // Appends n raw bytes, so two buffers compare equal only when each block matches to the last
  // byte. The changed mark documentModified is not among the blocks added below, which is why the
  // tests check it separately.
  auto add = [&](const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + n);
  };
  add(app.teams, sizeof(TeamRecord) * TEAM_COUNT);
  add(app.helmetsPresent, sizeof app.helmetsPresent);
  add(app.helmetImages, HELMET_SOFTWARE_DIB_SIZE + HELMET_HARDWARE_DIB_SIZE);
  add(app.pitStands, sizeof(PitStandSlot) * PIT_STAND_COUNT);
  add(app.tyres, sizeof(TyreSet) * TYRE_SET_COUNT);
  add(app.season, sizeof(SeasonSettings));
  add(app.infoText, INFO_TEXT_CAPACITY);
  add(&app.hasInfoText, sizeof app.hasInfoText);
  return bytes;
}

// Gives each test a fresh car set and a history that starts from it. The changes are made straight
// in app and then reported through Record, which lets the history find out by comparison what has
// changed.
struct UndoHistoryTest : ::testing::Test {
  AllocatedApp allocated;
  AppState& app = allocated.app;
  UndoHistory history;
  std::string folder;

  // The reset comes last because it takes the present content as the state the first Record is
  // compared with. Done before NewCarSet, it would make the filling of the blocks look like a
  // change of the user's.
  void SetUp() override {
    folder = MakeTestFolder();
    NewCarSet(app);
    CopyBoundedText(app.workFolder, PATH_CAPACITY, folder);
    ResetUndoHistory(history, app);
  }

  // The path lies below app.workFolder, which makes the file a working file: the history keeps its
  // content and writes it back.
  std::string WorkFile(const std::string& name) const { return folder + "/" + name; }

  // Merge key 0 makes every recorded change a step of its own, even when name and place repeat.
  // The default place is page 2, team 3, which the tests expect back from undo.
  UndoRecordResult Record(const std::string& name, int mergeKey = 0, UndoPlace place = {2, 3}) {
    return RecordDocumentChange(history, app, name, place, mergeKey);
  }
};

// The name in what serves both as the trace of a failing case and as the name of the recorded
// step.
struct ChangeCase {
  const char* what;
  std::function<void(AppState&)> change;
};

// One of every kind of change the pages make to the car set's blocks.
std::vector<ChangeCase> ChangeCases() {
  // The cases touch different fields, so they can also be applied one after another to the same
  // car set and each still changes something.
  return {
      {"team name", [](AppState& a) { CopyBoundedText(a.teams[4].teamName, "Orso Corse"); }},
      {"driver figure", [](AppState& a) { a.teams[0].driver[1].performanceRace = 777; }},
      {"race number", [](AppState& a) { a.teams[10].carNumber[0] = 42; }},
      {"number placement", [](AppState& a) { a.teams[2].numberSource[1][2][3] = 19; }},
      {"crew colour", [](AppState& a) { a.teams[5].pitCrewColours[7] = 0xEE; }},
      {"pit-lane order",
       [](AppState& a) {
         // Two teams change in one go, so a single step has to bring back both records.
         a.teams[0].pitPosition = 1;
         a.teams[1].pitPosition = 0;
       }},
      {"helmet sheet",
       [](AppState& a) {
         a.helmetsPresent[1] = 1;
         // The offset passes over the whole software sheet, so these 5000 bytes lie in the
         // hardware sheet, from its byte 100 on.
         std::memset(a.helmetImages + HELMET_SOFTWARE_DIB_SIZE + 100, 0x5A, 5000);
       }},
      {"pit stand", [](AppState& a) { SetSlotSource(PitStandSlotRef(a, VARIANT_HARDWARE), SLOT_FILE, "C:\\stand.bmp"); }},
      {"tyre-set name", [](AppState& a) { CopyBoundedText(a.tyres[1].name, "Pluie"); }},
      {"season points", [](AppState& a) { a.season->points[21] = 99; }},
      {"level name", [](AppState& a) { CopyBoundedText(a.season->levelName[7], "Dur"); }},
      {"information text",
       [](AppState& a) {
         // The text and its flag are stored apart but belong to one change; DocumentBytes holds
         // both, so an undo that forgot the flag would show.
         CopyBoundedText(a.infoText, INFO_TEXT_CAPACITY, "Un car set de saison");
         a.hasInfoText = 1;
       }},
      {"car slot", [](AppState& a) { SetSlotSource(CarSlotRef(a, 6, VARIANT_SOFTWARE), SLOT_GAME); }},
  };
}

TEST_F(UndoHistoryTest, EveryKindOfChangeIsUndoneAndRedoneExactly) {
  for (const ChangeCase& c : ChangeCases()) {
    SCOPED_TRACE(c.what);
    // The changes of the earlier cases stay in the document. Starting the history again makes them
    // part of the new starting state, so the mark is clear after this case's undo.
    ResetUndoHistory(history, app);
    const std::vector<uint8_t> before = DocumentBytes(app);
    c.change(app);
    const std::vector<uint8_t> after = DocumentBytes(app);
    // Guards the case itself: a change that altered nothing would make the undo checks below pass
    // without proving anything.
    ASSERT_NE(before, after);
    EXPECT_EQ(Record(c.what), UNDO_RECORD_NEW_STEP);
    EXPECT_EQ(app.documentModified, 1u);
    EXPECT_EQ(UndoStepName(history), c.what);

    UndoPlace place;
    ASSERT_TRUE(UndoLastStep(history, app, place));
    EXPECT_EQ(DocumentBytes(app), before);
    EXPECT_EQ(place.page, 2);
    EXPECT_EQ(place.team, 3);
    EXPECT_EQ(app.documentModified, 0u);
    EXPECT_FALSE(CanUndo(history));
    EXPECT_EQ(RedoStepName(history), c.what);

    ASSERT_TRUE(RedoNextStep(history, app, place));
    EXPECT_EQ(DocumentBytes(app), after);
    EXPECT_EQ(app.documentModified, 1u);
    EXPECT_FALSE(CanRedo(history));
    // After a redo the history compares with the redone state, so storing the same values again
    // must find no difference.
    c.change(app);  // the same change again: nothing new
    EXPECT_EQ(Record("again"), UNDO_RECORD_NO_CHANGE);
  }
}

TEST_F(UndoHistoryTest, ASequenceUndoesToTheStartAndRedoesToTheEnd) {
  // states[0] is the new car set and states[i] the document after the i-th change: 13 cases give
  // 14 states.
  std::vector<std::vector<uint8_t>> states{DocumentBytes(app)};
  for (const ChangeCase& c : ChangeCases()) {
    c.change(app);
    ASSERT_EQ(Record(c.what), UNDO_RECORD_NEW_STEP);
    states.push_back(DocumentBytes(app));
  }
  UndoPlace place;
  // Undoing step i leads from states[i] to states[i - 1]. With 13 cases the first pass has i = 13
  // and compares with states[12]; the last has i = 1 and reaches the start, the only place where
  // the mark is clear again.
  for (size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(UndoLastStep(history, app, place));
    EXPECT_EQ(DocumentBytes(app), states[i - 1]) << i;
    EXPECT_EQ(app.documentModified, i - 1 == 0 ? 0u : 1u);
  }
  // At the start there is nothing left to undo, and the call says so by returning false.
  EXPECT_FALSE(UndoLastStep(history, app, place));
  for (size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(RedoNextStep(history, app, place));
    EXPECT_EQ(DocumentBytes(app), states[i]) << i;
  }
  EXPECT_FALSE(RedoNextStep(history, app, place));
}

TEST_F(UndoHistoryTest, NothingChangedRecordsNothingAndLeavesTheMarkAlone) {
  EXPECT_EQ(Record("rien"), UNDO_RECORD_NO_CHANGE);
  EXPECT_FALSE(CanUndo(history));
  EXPECT_EQ(app.documentModified, 0u);
  // With no step to undo the name is an empty string.
  EXPECT_EQ(UndoStepName(history), "");
}

TEST_F(UndoHistoryTest, AChangeAfterAnUndoForgetsWhatCouldBeRedone) {
  const uint8_t secondPlace = app.season->points[1];
  app.season->points[0] = 1;
  Record("un");
  app.season->points[0] = 2;
  Record("deux");
  UndoPlace place;
  ASSERT_TRUE(UndoLastStep(history, app, place));
  // The document is back at points[0] = 1 when this other change is made, so "trois" follows "un"
  // and the undone "deux" has no place any more.
  app.season->points[1] = 5;
  EXPECT_EQ(Record("trois"), UNDO_RECORD_NEW_STEP);
  EXPECT_FALSE(CanRedo(history));
  EXPECT_EQ(UndoStepName(history), "trois");
  // Takes back only "trois": points[0] stays 1 from "un", and never becomes the 2 of the forgotten
  // step.
  ASSERT_TRUE(UndoLastStep(history, app, place));
  EXPECT_EQ(app.season->points[0], 1);
  EXPECT_EQ(app.season->points[1], secondPlace);
  ASSERT_TRUE(UndoLastStep(history, app, place));
  EXPECT_EQ(app.documentModified, 0u);
}

TEST_F(UndoHistoryTest, TypingIntoOneFieldIsOneStepUntilAnotherChange) {
  // A copy is needed, since the typing overwrites the field in place.
  const std::string original = app.teams[3].teamName;
  const char* typed[] = {"O", "Or", "Ors", "Orso"};
  for (const char* text : typed) {
    CopyBoundedText(app.teams[3].teamName, text);
    // The same key 7 at the same place, with nothing recorded in between, joins each letter to the
    // step of the first one.
    Record("nom", 7);
  }
  ASSERT_EQ(history.steps.size(), 1u);
  // A change with another key ends the run of typing. The steps are then the typing up to "Orso",
  // the number, and "Orsi".
  app.teams[3].carNumber[0] = 9;
  Record("numéro", 8);
  CopyBoundedText(app.teams[3].teamName, "Orsi");
  Record("nom", 7);  // the field again, after another change: a step of its own
  EXPECT_EQ(history.steps.size(), 3u);
  UndoPlace place;
  ASSERT_TRUE(UndoLastStep(history, app, place));
  // The last undo takes back "Orsi" alone, to the text as it was when the first run ended.
  EXPECT_STREQ(app.teams[3].teamName, "Orso");
  ASSERT_TRUE(UndoLastStep(history, app, place));
  ASSERT_TRUE(UndoLastStep(history, app, place));
  EXPECT_EQ(app.teams[3].teamName, original) << "the name before the typing";
}

TEST_F(UndoHistoryTest, TypingBackToTheOldTextLeavesNoStepAndNoMark) {
  const std::string old = app.teams[1].teamName;
  CopyBoundedText(app.teams[1].teamName, old + "x");
  EXPECT_EQ(Record("nom", 3), UNDO_RECORD_NEW_STEP);
  CopyBoundedText(app.teams[1].teamName, old);
  // The result is still "merged", but the merged step now ends where it began. It is removed, so
  // nothing can be undone and the mark clears.
  EXPECT_EQ(Record("nom", 3), UNDO_RECORD_MERGED);
  EXPECT_FALSE(CanUndo(history));
  EXPECT_EQ(app.documentModified, 0u);
}

TEST_F(UndoHistoryTest, ALateStoreJoinsTheStepJustMade) {
  const uint8_t fifthPlace = app.season->points[4];
  app.season->points[3] = 4;
  Record("points");
  app.season->points[4] = 5;  // stored after the mark
  // The special key joins the change to the newest step although that step was recorded with key
  // 0, which does not merge by itself.
  EXPECT_EQ(Record("points", UNDO_JOIN_TOP_STEP), UNDO_RECORD_MERGED);
  ASSERT_EQ(history.steps.size(), 1u);
  UndoPlace place;
  // One undo must take back both stores, the one before the mark and the late one.
  ASSERT_TRUE(UndoLastStep(history, app, place));
  EXPECT_EQ(app.season->points[4], fifthPlace);
}

TEST_F(UndoHistoryTest, AChangeOnAnotherPageOrTeamIsNotMerged) {
  CopyBoundedText(app.teams[1].teamName, "A");
  Record("nom", 3, {0, 1});
  CopyBoundedText(app.teams[2].teamName, "B");
  // Key 3 and page 0 are the same as before; only the team differs, 2 instead of 1, and that is
  // enough for a second step.
  Record("nom", 3, {0, 2});
  EXPECT_EQ(history.steps.size(), 2u);
}

// A working file that the program rewrites in place comes back by its content, and the
// converted partner of an emptied slot comes back with its state and working file.
TEST_F(UndoHistoryTest, WorkingFilesAndTheConvertedPartnerComeBack) {
  const std::string picture = WorkFile("VEL1.bmp"), conversion = WorkFile("VEL2.bmp");
  WriteWholeFile(picture, std::string("premier"));
  WriteWholeFile(conversion, std::string("conversion"));
  // The references point into app, so after an undo or redo they show the slot's current state and
  // path without being fetched again.
  const SlotRef software = CarSlotRef(app, 4, VARIANT_SOFTWARE), hardware = CarSlotRef(app, 4, VARIANT_HARDWARE);
  ASSERT_TRUE(SetSlotSource(software, SLOT_FILE, picture));
  ASSERT_TRUE(SetSlotSource(hardware, SLOT_CONVERTED, conversion));
  Record("Charger");
  const std::vector<uint8_t> loaded = DocumentBytes(app);

  // The slot keeps the same path, so no byte of the document changes; only the file's content can
  // make the next Record a new step.
  WriteWholeFile(picture, std::string("second"));  // "Générer" writes the same file again
  EXPECT_EQ(Record("Générer"), UNDO_RECORD_NEW_STEP);
  // Emptying the software slot also empties the hardware slot, because that one holds a
  // conversion. The test deletes the conversion's file itself, so the undo has to write it again.
  EmptySlot(software);
  DeleteFileAt(conversion);
  Record("Enlever");
  EXPECT_EQ(*hardware.state, SLOT_EMPTY);

  UndoPlace place;
  ASSERT_TRUE(UndoLastStep(history, app, place));
  EXPECT_EQ(*hardware.state, SLOT_CONVERTED);
  EXPECT_STREQ(hardware.path, conversion.c_str());
  EXPECT_EQ(ReadWholeFile(conversion), std::vector<uint8_t>({'c', 'o', 'n', 'v', 'e', 'r', 's', 'i', 'o', 'n'}));
  EXPECT_EQ(ReadWholeFile(picture), std::vector<uint8_t>({'s', 'e', 'c', 'o', 'n', 'd'}));
  // This step changed only the picture's content, so undoing it rewrites the file while the slots
  // stay loaded.
  ASSERT_TRUE(UndoLastStep(history, app, place));
  EXPECT_EQ(ReadWholeFile(picture), std::vector<uint8_t>({'p', 'r', 'e', 'm', 'i', 'e', 'r'}));
  EXPECT_EQ(DocumentBytes(app), loaded);
  // A redo writes working files as well: the picture holds "second" again.
  ASSERT_TRUE(RedoNextStep(history, app, place));
  EXPECT_EQ(ReadWholeFile(picture), std::vector<uint8_t>({'s', 'e', 'c', 'o', 'n', 'd'}));
}

// A file of the user's own is never written: the slot only keeps its path.
TEST_F(UndoHistoryTest, AUsersOwnFileIsNotKeptNorWritten) {
  // The suffix is added to the folder's path without a slash, so the file lies beside a test
  // folder and not inside it.
  const std::string elsewhere = MakeTestFolder() + "_user.bmp";
  WriteWholeFile(elsewhere, std::string("utilisateur"));
  SetSlotSource(CarSlotRef(app, 0, VARIANT_SOFTWARE), SLOT_FILE, elsewhere);
  Record("Charger");
  EXPECT_TRUE(history.states.back().files.empty());
  // The content changes behind the history's back, so an undo or redo that wrote the file would be
  // seen.
  WriteWholeFile(elsewhere, std::string("changé"));
  UndoPlace place;
  ASSERT_TRUE(UndoLastStep(history, app, place));
  ASSERT_TRUE(RedoNextStep(history, app, place));
  // The lengths tell the two contents apart: 11 bytes for "utilisateur", 7 for "changé" in UTF-8.
  EXPECT_EQ(ReadWholeFile(elsewhere).size(), std::string("changé").size());
}

TEST_F(UndoHistoryTest, AWorkingFileThatCannotBeWrittenLeavesTheDocumentAsItWas) {
  const std::string sub = WorkFile("sous");
  ASSERT_TRUE(CreateFolderAt(sub));
  const std::string picture = sub + "/VEL1.bmp";
  WriteWholeFile(picture, std::string("un"));
  SetSlotSource(CarSlotRef(app, 1, VARIANT_SOFTWARE), SLOT_FILE, picture);
  Record("Charger");
  WriteWholeFile(picture, std::string("deux"));
  Record("Générer");
  const std::vector<uint8_t> now = DocumentBytes(app);
  // With the file and its folder gone, the undo cannot write "un" back.
  DeleteFileAt(picture);
  ASSERT_TRUE(RemoveFolderAt(sub));
  UndoPlace place;
  // A failed undo changes nothing at all: the document, the mark and the step on top stay, so the
  // same step is still there to undo.
  EXPECT_FALSE(UndoLastStep(history, app, place));
  EXPECT_EQ(DocumentBytes(app), now);
  EXPECT_EQ(UndoStepName(history), "Générer");
  EXPECT_EQ(app.documentModified, 1u);
}

TEST_F(UndoHistoryTest, AStepKeepsOnlyWhatChanged) {
  const size_t start = UndoHistoryBytes(history);
  CopyBoundedText(app.teams[0].teamName, "Alpha");
  Record("nom");
  // A changed name costs one whole team record; the blocks that did not change are shared with the
  // state before and add nothing.
  EXPECT_EQ(UndoHistoryBytes(history), start + sizeof(TeamRecord));
  // A picture held by many states is kept once.
  const std::string picture = WorkFile("VEL9.bmp");
  WriteWholeFile(picture, std::vector<uint8_t>(100000, 0x33));
  SetSlotSource(CarSlotRef(app, 0, VARIANT_SOFTWARE), SLOT_FILE, picture);
  Record("Charger");
  // Measured once the picture is held, so the five steps below may add only their own team records
  // and not another 100000 bytes each.
  const size_t withPicture = UndoHistoryBytes(history);
  for (int i = 0; i < 5; ++i) {
    app.teams[0].carNumber[0] = static_cast<uint16_t>(50 + i);
    Record("numéro");
  }
  EXPECT_EQ(UndoHistoryBytes(history), withPicture + 5 * sizeof(TeamRecord));
}

TEST_F(UndoHistoryTest, TheOldestStepsGoToStayWithinTheBudget) {
  const size_t base = UndoHistoryBytes(history);
  // Leaves room for three more software sheets on top of the starting state, while the loop below
  // stores six different ones.
  SetUndoBudget(history, base + 3 * HELMET_SOFTWARE_DIB_SIZE);
  UndoRecordResult last = UNDO_RECORD_NO_CHANGE;
  for (int i = 1; i <= 6; ++i) {
    std::memset(app.helmetImages, i, HELMET_SOFTWARE_DIB_SIZE);
    last = Record("casque " + std::to_string(i));
  }
  EXPECT_EQ(last, UNDO_RECORD_DROPPED_OLDEST);
  EXPECT_LE(UndoHistoryBytes(history), history.budget);
  EXPECT_GE(history.steps.size(), 1u);
  // The newest step survives; room is made from the oldest end.
  EXPECT_EQ(UndoStepName(history), "casque 6");
  UndoPlace place;
  // Runs until undo returns false, which is at the oldest state still held.
  while (UndoLastStep(history, app, place)) {
  }
  // The state after opening went with the oldest steps: the document stays changed.
  EXPECT_NE(app.helmetImages[0], 0);
  EXPECT_EQ(app.documentModified, 1u);
}

TEST_F(UndoHistoryTest, AStepLargerThanTheBudgetIsDoneButNotKept) {
  // A thousand bytes more are far too few for a helmet sheet.
  SetUndoBudget(history, UndoHistoryBytes(history) + 1000);
  app.season->points[0] = 3;
  Record("points");
  std::memset(app.helmetImages, 7, HELMET_SOFTWARE_DIB_SIZE);
  EXPECT_EQ(Record("casque"), UNDO_RECORD_TOO_LARGE);
  // The earlier "points" step is gone too: the history starts afresh from the document with the
  // new sheet in it.
  EXPECT_FALSE(CanUndo(history));
  EXPECT_EQ(app.documentModified, 1u);
  EXPECT_EQ(app.helmetImages[0], 7);
  // The history goes on from there.
  app.season->points[0] = 4;
  EXPECT_EQ(Record("points"), UNDO_RECORD_NEW_STEP);
  UndoPlace place;
  ASSERT_TRUE(UndoLastStep(history, app, place));
  EXPECT_EQ(app.season->points[0], 3);
  // The start reached here is not the unchanged car set of the opening, so the mark stays set.
  EXPECT_EQ(app.documentModified, 1u);
}

TEST_F(UndoHistoryTest, ALowerBudgetDropsStepsAtOnce) {
  for (int i = 1; i <= 4; ++i) {
    std::memset(app.helmetImages, i, HELMET_SOFTWARE_DIB_SIZE);
    Record("casque");
  }
  ASSERT_EQ(history.steps.size(), 4u);
  // One byte below what is in use, so dropping a single step is enough: four become three.
  SetUndoBudget(history, UndoHistoryBytes(history) - 1);
  EXPECT_EQ(history.steps.size(), 3u);
  // The dropped state was the one without changes; -1 says that no held state counts as unchanged.
  EXPECT_EQ(history.savedState, -1);
}

}  // namespace
