// The way back as a user meets it in the running program: an export stopped half-way is offered
// for restoring at the next start, and Yes puts the game back byte for byte; a restore that meets
// a file held by another program asks to try again, and trying again once it is let go succeeds.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "file_holder.h"
#include "game_test_support.h"
#include "main_window_fixture.h"
#include "resources/ids_transfer.h"
#include "transfer/export_journal.h"
#include "transfer/export_worker.h"
#include "transfer/game_write_lock.h"
#include "transfer/transfer_operations.h"
#include "transfer/transfer_options.h"
#include "ui/main_window.h"

namespace {

const wchar_t* const RESTORE_TITLE = L"Remettre le jeu en état...";
const wchar_t* const RESTORED = L"Le jeu a été remis dans l'état d'avant l'exportation.";

// Every file below `folder` (path below it -> bytes).
void AddFilesOf(const std::string& folder, const std::string& below, std::map<std::string, std::vector<uint8_t>>& files) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      AddFilesOf(folder + "\\" + name, below + name + "\\", files);
    } else {
      ReadWholeFile(folder + "\\" + name, files[below + name]);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

std::map<std::string, std::vector<uint8_t>> Snapshot(const std::string& folder) {
  std::map<std::string, std::vector<uint8_t>> files;
  AddFilesOf(folder, "", files);
  return files;
}

// The names that differ between two snapshots.
std::vector<std::string> Differences(const std::map<std::string, std::vector<uint8_t>>& a,
                                     const std::map<std::string, std::vector<uint8_t>>& b) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : a)
    if (!b.count(name) || b.at(name) != bytes) names.push_back(name);
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) names.push_back(name);
  return names;
}

// The export's table of operations with a fault: the game's tables are written for real, then
// the export stops there, as a kill right after that write would stop it (no later step runs, and
// the journal never receives its end).
bool WriteTablesThenStop(void*, AppState& app, GameTableSet set) {
  GameTransferOperations().exportTables(GameTransferOperations().context, app, set);
  return false;
}

class RestoreGuiRecoveryTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    game = folder + "\\Zarvora";
    WriteStandinW(WideFromCp1252(game));
    settings = std::string(QUIET_SETTINGS) + "ZRVR\xE9p=" + game + "\r\n";
    Start(settings);
    ASSERT_GE(App().exeStatus, 0);
  }
  void ChooseLatestJournal() {
    ASSERT_TRUE(WithModalDialog(
        RESTORE_TITLE,
        [&](HWND dialog) {
          SendDlgItemMessageW(dialog, IDC_RESTORE_LIST, LB_SETCURSEL, 0, 0);
          SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        },
        [&] { Command(IDM_TOOLS_RESTORE_GAME); }));
    PumpMessages(30);
  }
  std::string AllMessages() const {
    std::string all;
    for (const std::wstring& text : MessageTexts()) all += Cp1252FromWide(text) + "\n--\n";
    return all;
  }
  std::string game, settings;
};

TEST_F(RestoreGuiRecoveryTest, AnExportStoppedHalfWayIsOfferedAtTheNextStartAndYesPutsTheGameBack) {
  AppState& app = App();
  std::strcpy(app.teams[0].teamName, "Coupure");
  std::string error;
  ASSERT_TRUE(ParseTransferItems("team-names,season", app.transferOptions, error)) << error;
  const auto before = Snapshot(game);

  TransferOperations faulty = GameTransferOperations();
  faulty.exportTables = WriteTablesThenStop;
  ExportJournal journal;
  ASSERT_TRUE(PrepareExport(app, app.transferOptions, faulty, &journal, "2027-01-02_11-00-00", nullptr));
  EXPECT_FALSE(RunExportWorker(app, app.transferOptions, faulty, nullptr, nullptr, nullptr, &journal));
  ASSERT_FALSE(Differences(before, Snapshot(game)).empty()) << "the export wrote part of its work";
  ASSERT_EQ(UnfinishedExports(game), std::vector<std::string>{"2027-01-02_11-00-00"});
  StopVelarik();

  // The next start: "No" leaves the game as the stopped export left it.
  const auto halfWay = Snapshot(game);
  prompts.prompts.clear();
  prompts.AnswerMessage(IDNO);
  Start(settings);
  ASSERT_FALSE(MessageTexts().empty());
  EXPECT_NE(MessageTexts().front().find(L"2027-01-02_11-00-00"), std::wstring::npos) << AllMessages();
  EXPECT_NE(MessageTexts().front().find(L"s'est arrêtée avant sa fin"), std::wstring::npos) << AllMessages();
  EXPECT_EQ(Differences(halfWay, Snapshot(game)), std::vector<std::string>{});
  StopVelarik();

  // And the start after it, answered "Yes": the game is back as it was before the export.
  prompts.prompts.clear();
  prompts.AnswerMessage(IDYES);
  Start(settings);
  const std::vector<std::wstring> texts = MessageTexts();
  ASSERT_GE(texts.size(), 2u) << AllMessages();
  EXPECT_NE(texts.front().find(L"2027-01-02_11-00-00"), std::wstring::npos) << AllMessages();
  EXPECT_EQ(texts.back(), RESTORED) << AllMessages();
  EXPECT_EQ(Differences(before, Snapshot(game)), std::vector<std::string>{});
  EXPECT_EQ(UnfinishedExports(game), std::vector<std::string>{});
}

TEST_F(RestoreGuiRecoveryTest, AFileHeldByAnotherProgramIsTriedAgainOnceItIsLetGo) {
  AppState& app = App();
  std::strcpy(app.teams[0].teamName, "Tenu");
  std::string error;
  ASSERT_TRUE(ParseTransferItems("team-names", app.transferOptions, error)) << error;
  const auto before = Snapshot(game);
  ASSERT_TRUE(ExportToGame(app, app.transferOptions, GameTransferOperations(), nullptr).succeeded);
  const auto exported = Snapshot(game);
  ASSERT_NE(Differences(before, exported), std::vector<std::string>{});

  auto holder = std::make_unique<HeldFile>(WideFromCp1252(game + "\\ZRV.EXE"));
  // While the question is on the screen, the other program lets go (as the user closes the game).
  std::map<std::string, std::vector<uint8_t>> whileHeld;
  prompts.onMessage = [&](const RecordedPrompt& prompt) {
    if (prompt.text.find(L"Réessayer maintenant?") == std::wstring::npos || !holder) return;
    whileHeld = Snapshot(game);
    holder.reset();
  };
  prompts.AnswerMessage(IDYES);  // "Remettre le jeu dans l'état d'avant cette exportation?"
  prompts.AnswerMessage(IDYES);  // "... ouvert par un autre programme ... Réessayer maintenant?"
  ChooseLatestJournal();
  prompts.onMessage = nullptr;

  const std::vector<std::wstring> texts = MessageTexts();
  ASSERT_GE(texts.size(), 3u) << AllMessages();
  EXPECT_NE(texts[1].find(L"ZRV.EXE"), std::wstring::npos) << AllMessages();
  EXPECT_NE(texts[1].find(L"ouvert par un autre programme"), std::wstring::npos) << AllMessages();
  EXPECT_EQ(holder, nullptr) << "the retry question was asked";
  // The first try put back what it could; only the held file (unreadable then) waited for the retry.
  EXPECT_EQ(Differences(before, whileHeld), std::vector<std::string>{"ZRV.EXE"});
  EXPECT_EQ(texts.back(), RESTORED) << AllMessages();
  EXPECT_EQ(Differences(before, Snapshot(game)), std::vector<std::string>{});
}

}  // namespace
