// Every page's "Exporter" and the tool editors' "Exporter" with the files it writes held by another
// program (the running game): one message, the page's own text and below it that the file is in
// use, with its name, and that nothing was changed; the held files keep their bytes and no
// journal is left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "file_holder.h"
#include "graphics/jam_names.h"
#include "livery/tyres.h"
#include "livery_pages_fixture.h"
#include "menuarchive/menu_archive.h"
#include "resources/ids_cockpits.h"
#include "resources/ids_pit_crew.h"
#include "resources/ids_helmets.h"
#include "resources/ids_driver_menu.h"
#include "resources/ids_misc.h"
#include "resources/ids_pit_stands.h"
#include "resources/ids_shell.h"
#include "resources/ids_teams.h"
#include "resources/ids_tools.h"
#include "resources/ids_transfer.h"
#include "resources/ids_tyres.h"
#include "transfer/export_journal.h"
#include "ui/user_dialogs.h"

namespace {

// The files a page may write: both variants of some JAM files, or named files of the game.
using HeldPlaces = std::function<std::vector<std::string>(const std::string& game)>;

// The ids are captured by value because the function runs long after this call has returned, once
// the game folder is known. Each id gives two paths, Software then Hardware, so the two helmet ids
// give four.
HeldPlaces Jams(std::vector<int> ids) {
  return [ids](const std::string& game) {
    std::vector<std::string> paths;
    for (int id : ids)
      for (GraphicsVariant variant : {VARIANT_SOFTWARE, VARIANT_HARDWARE}) paths.push_back(JamPath(game, id, variant));
    return paths;
  };
}

// A name is taken relative to the game folder and may hold a subfolder, as LDATA\english.str does.
HeldPlaces GameFiles(std::vector<std::string> names) {
  return [names](const std::string& game) {
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(game + "\\" + name);
    return paths;
  };
}

// Two textures with two halves each give four paths for one tyre set; the second half is the value
// after TYRE_HALF_TOP.
HeldPlaces TyreFiles(int set) {
  return [set](const std::string& game) {
    std::vector<std::string> paths;
    for (TyreGraphic graphic : {TYRE_SOFTWARE_TEXTURE, TYRE_HARDWARE_TEXTURE})
      for (int half : {TYRE_HALF_TOP, TYRE_HALF_TOP + 1}) paths.push_back(TyreHalfPath(game, set, graphic, half));
    return paths;
  };
}

// Shared by the three exports of the misc page. A file of this list that the installation does not
// have is dropped in ExportWhileHeld.
const std::vector<std::string> SEASON_FILES = {"ZRV.EXE", "F1GSTATE.SAV", "LDATA\\english.str"};

// One row of the table in the test below. The rows are filled by position, so a field that is
// added or moved changes the meaning of each row. A page row leaves command at 0 and title null; a
// tool row has tab -1 and no save or load button.
struct HeldExportCase {
  const char* name;
  int tab;                   // the page, or -1 for a tool editor
  int command;               // the tool editor's menu command
  const wchar_t* title;      // the tool editor's title
  std::vector<int> prepare;  // clicked first (the game's own picture or values into the page)
  int saveButton;            // with loadButton: the picture saved to a file and loaded back, so
  int loadButton;            // that the page holds one of its own to export (0: none)
  int exportButton;
  HeldPlaces held;
};

}  // namespace

// The check takes the files' bytes and the numbers of messages and journals first, clicks while
// the files are held, then compares after they are released. Messages and journals from earlier
// cases therefore do not count against the current one.
class HeldExportsPagesTest : public LiveryPagesTest {
 protected:
  // What `exportCase` shows and leaves, its places held while "Exporter" is clicked.
  void ExportWhileHeld(const HeldExportCase& c, HWND window) {
    // Only existing files are held: file_holder opens existing files only and gives up all of them
    // when one fails, so a single absent path would leave nothing held.
    std::vector<std::string> places;
    for (const std::string& path : c.held(game))
      if (FileExists(path)) places.push_back(path);
    ASSERT_FALSE(places.empty()) << c.name;
    std::vector<std::vector<uint8_t>> before(places.size());
    // The bytes must be read before the holder starts, since it shares nothing and would block
    // this read as well.
    for (size_t i = 0; i < places.size(); ++i) ASSERT_TRUE(ReadWholeFile(places[i], before[i]));
    const size_t shownBefore = MessageTexts().size();
    const size_t journalsBefore = ListExportJournals(game).size();  // showing a page may journal a change
    {
      std::vector<std::wstring> wide;
      for (const std::string& path : places) wide.push_back(WideFromCp1252(path));
      // The holder's constructor returns once the files are in use, and its destructor ends the
      // program and waits for it. This block must therefore close before the files are read again
      // below.
      HeldFile holder(wide);
      Click(window, c.exportButton);
    }
    const std::vector<std::wstring> shown = MessageTexts();
    // This has to be a fatal check, because the next line takes the last message and there may be
    // none.
    ASSERT_EQ(shown.size(), shownBefore + 1) << c.name;
    const std::wstring& text = shown.back();
    EXPECT_NE(text.find(L"utilis\u00e9 par un autre programme"), std::wstring::npos) << c.name << ": " << PathFromWide(text);
    EXPECT_NE(text.find(L"rien n'a \u00e9t\u00e9 modifi\u00e9"), std::wstring::npos) << c.name;
    EXPECT_NE(text.find(L"\n"), std::wstring::npos) << c.name << ": the page's own message first";
    const std::wstring journalFailed = LoadText(IDS_JOURNAL_WRITE_FAILED);
    // Only the part before the first % is compared, since what follows is filled in when the
    // message is shown. Without a % find gives npos, and the whole texts are compared.
    EXPECT_NE(text.substr(0, journalFailed.find(L'%')), journalFailed.substr(0, journalFailed.find(L'%')))
        << c.name << ": refused before the journal, not by it";
    // One name is enough: with several files held, the test leaves open which of them the export
    // reports.
    bool named = false;
    for (const std::string& path : places) named = named || text.find(WideFromCp1252(path)) != std::wstring::npos;
    EXPECT_TRUE(named) << c.name << ": " << PathFromWide(text);
    for (size_t i = 0; i < places.size(); ++i) {
      std::vector<uint8_t> after;
      ASSERT_TRUE(ReadWholeFile(places[i], after));
      EXPECT_TRUE(after == before[i]) << c.name << ": " << places[i];
    }
    EXPECT_EQ(ListExportJournals(game).size(), journalsBefore) << c.name << ": nothing was changed, nothing to restore; " << PathFromWide(text);
  }
};

TEST_F(HeldExportsPagesTest, EveryExportNamesTheHeldFileAndChangesNothing) {
  // The prepare buttons bring the game's own data into the page or dialog first. Rows with a save
  // and a load button then send the picture through a file, while rows with an empty list export
  // what the page already shows.
  const std::vector<HeldExportCase> cases = {
      {"cockpit", TAB_COCKPITS, 0, nullptr, {IDC_COCKPITS_IMPORT}, IDC_COCKPITS_SAVE, IDC_COCKPITS_LOAD, IDC_COCKPITS_EXPORT, Jams({JAM_ID_COCKPIT_FIRST})},
      {"pit-stand sheet", TAB_PIT_STANDS, 0, nullptr, {IDC_PIT_SHEET_IMPORT}, IDC_PIT_SHEET_SAVE, IDC_PIT_SHEET_LOAD,
       IDC_PIT_SHEET_EXPORT,
       Jams({JAM_ID_PIT_STANDS})},
      {"pit order", TAB_PIT_STANDS, 0, nullptr, {}, 0, 0, IDC_PIT_ORDER_EXPORT, GameFiles({"ZRV.EXE"})},
      {"helmet", TAB_HELMETS, 0, nullptr, {IDC_HELMETS_IMPORT_ONE}, 0, 0, IDC_HELMETS_EXPORT_ONE,
       Jams({JAM_ID_HELMETS_D, JAM_ID_HELMETS_E})},
      {"helmet sheet", TAB_HELMETS, 0, nullptr, {IDC_HELMETS_IMPORT_SHEET}, 0, 0, IDC_HELMETS_EXPORT_SHEET,
       Jams({JAM_ID_HELMETS_D, JAM_ID_HELMETS_E})},
      {"tyres", TAB_TYRES, 0, nullptr, {IDC_TYRES_RIGHT_IMPORT}, IDC_TYRES_RIGHT_SAVE, IDC_TYRES_RIGHT_LOAD,
       IDC_TYRES_RIGHT_EXPORT, TyreFiles(0)},
      {"pit crew", TAB_PIT_CREW, 0, nullptr, {IDC_CREW_IMPORT, IDC_CREW_COPY}, 0, 0, IDC_CREW_EXPORT,
       Jams({JAM_ID_CREW_FIRST, JAM_ID_CREW_FIRST + 1})},
      {"driver menu", TAB_DRIVER_MENU, 0, nullptr, {IDC_MENU_IMPORT}, IDC_MENU_SAVE, IDC_MENU_LOAD, IDC_MENU_EXPORT,
       [](const std::string& game) { return std::vector<std::string>{MenuArchivePath(game)}; }},
      {"power", TAB_MISC, 0, nullptr, {}, 0, 0, IDC_MISC_POWER_EXPORT, GameFiles(SEASON_FILES)},
      {"level names", TAB_MISC, 0, nullptr, {}, 0, 0, IDC_MISC_NAMES_EXPORT, GameFiles(SEASON_FILES)},
      {"points", TAB_MISC, 0, nullptr, {}, 0, 0, IDC_MISC_POINTS_EXPORT, GameFiles(SEASON_FILES)},
      {"teams", TAB_TEAMS, 0, nullptr, {}, 0, 0, IDC_TEAMS_EXPORT, GameFiles({"ZRV.EXE", "F1GSTATE.SAV"})},
      {"damage", -1, IDM_TOOLS_DAMAGE, L"Editeur de domage de la voiture", {IDC_DAMAGE_IMPORT}, 0, 0, IDC_DAMAGE_EXPORT,
       GameFiles({"ZRV.EXE"})},
      {"driver aids", -1, IDM_TOOLS_DRIVER_AIDS, L"Editeur D'aide Aux Pilotes", {IDC_AIDS_IMPORT}, 0, 0, IDC_AIDS_EXPORT,
       GameFiles({"ZRV.EXE"})},
      {"cameras", -1, IDM_TOOLS_CAMERAS, L"Editeur de Cam\u00e9ra Interne", {IDC_CAMERA_IMPORT}, 0, 0, IDC_CAMERA_EXPORT,
       GameFiles({"ZRV.EXE"})},
  };
  for (const HeldExportCase& c : cases) {
    // The checks of ExportWhileHeld sit in a helper that all the rows share, so the trace tells
    // which row a failure belongs to.
    SCOPED_TRACE(c.name);
    if (c.tab >= 0) {
      HWND page = ShowTab(c.tab);
      ASSERT_NE(page, nullptr);
      // The places in the table are those of the first team, such as JAM_ID_COCKPIT_FIRST and
      // TyreFiles(0). With another team picked, the export could write files that are not held.
      PickTeam(0);
      for (int id : c.prepare) Click(page, id);
      if (c.saveButton) {
        // The row's index makes the file name: held-0.bmp for the cockpit, held-5.bmp for the
        // tyres. This needs c to be a reference into the vector; with a copy the pointer
        // difference would mean nothing.
        const std::wstring own = WideFromCp1252(folder + "\\held-" + std::to_string(&c - cases.data()) + ".bmp");
        // The answer is queued before the click that asks for it, and once for each click, so the
        // save and the load use the same file.
        prompts.AnswerFile(own);
        Click(page, c.saveButton);
        prompts.AnswerFile(own);
        Click(page, c.loadButton);
      }
      const bool enabled = IsWindowEnabled(GetDlgItem(page, c.exportButton));
      EXPECT_TRUE(enabled) << c.name;
      // A disabled button is already reported above; going on would only add a failure about the
      // missing message.
      if (enabled) ExportWhileHeld(c, page);
    } else {
      // The last function opens the dialog by its menu command and the one before it works on the
      // dialog while it is shown. The result tells whether a dialog with this title appeared, so a
      // wrong title cannot pass unnoticed.
      const bool seen = WithModalDialog(
          c.title,
          [&](HWND dialog) {
            PumpMessages(20);
            for (int id : c.prepare) Click(dialog, id);
            ExportWhileHeld(c, dialog);
            // A modal dialog keeps the menu command from returning until it is closed. A fatal
            // check in ExportWhileHeld leaves only that helper, so this click is still reached.
            Click(dialog, IDCANCEL);
          },
          [&] { Command(c.command); });
      EXPECT_TRUE(seen) << c.name;
    }
  }
}
