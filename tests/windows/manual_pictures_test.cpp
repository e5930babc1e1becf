// The manual's pictures: the main window on the stand-in game after a full import, each page with
// a team picked, and the dialogs a user opens from the menus, each saved from the window's own
// drawing into docs/ (`./velarik pictures` runs these tests). Every picture must show something.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "configured_start_fixture.h"
#include "livery_pages_fixture.h"
#include "resources/ids_shell.h"
#include "resources/resource_ids.h"
#include "ui/info_dialogs.h"
#include "ui/page_host.h"

namespace {

// How many distinct colours a picture holds: a window that drew nothing has one or two.
size_t ColoursIn(const DrawnPicture& picture) {
  std::set<uint32_t> colours;
  for (int y = 0; y < picture.height; y += 2)
    for (int x = 0; x < picture.width; x += 2) colours.insert(picture.At(x, y));
  return colours.size();
}

// The pictures are taken on a configured start.
class ManualPictures : public ConfiguredStartTest {
 protected:
  void ShowTab(int tab) {
    ClickTab(tab);
    PumpMessages(20);
  }
  void PickTeam(int t) {
    SendMessageW(GetDlgItem(TeamList(), IDC_TEAM_BUTTON_FIRST + t), BM_CLICK, 0, 0);
    PumpMessages(10);
  }
  void ImportEverything() {
    ASSERT_TRUE(WithModalDialog(
        L"Importer les fichiers provenant de Zarvora...",
        [&](HWND dialog) { SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0); },
        [&] { Command(IDM_GAME_IMPORT); }));
    PumpMessages(30);
    App().documentModified = 0;
    RefreshTitle();
  }
  // Saves the window as docs/<name>.png once it shows a real picture.
  void Keep(HWND window, const wchar_t* name, size_t fewestColours) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages(20);
    EXPECT_GE(ColoursIn(PictureOf(window)), fewestColours) << Cp1252FromWide(name);
    SaveDocsScreenshot(window, name);
  }
  // Opens the dialog of `command`, keeps its picture, closes it.
  void KeepDialog(int command, const wchar_t* title, const wchar_t* name) {
    EXPECT_TRUE(InspectDialogOfCommand(command, title, [&](HWND dialog) { Keep(dialog, name, 8); }))
        << Cp1252FromWide(title);
  }
};

}  // namespace

TEST_F(ManualPictures, MainWindowAndThePagesOfTheirOwnPictures) {
  // The status page as a start shows it; the start-up's preparations may have outlasted its timer.
  if (!App().statusPage) CreateStatusPage(main);
  ASSERT_NE(App().statusPage, nullptr);
  Keep(main, L"main-window", 16);
  ImportEverything();
  // The cars, cockpits and pit stands pages keep the pictures their own tests make.
  const struct {
    int tab;
    const wchar_t* name;
  } pages[] = {
      {TAB_TEAMS, L"teams-page"},         {TAB_PERFORMANCE, L"performance-page"},
      {TAB_HELMETS, L"helmets-page"},     {TAB_DRIVER_MENU, L"driver-menu-page"},
      {TAB_PIT_CREW, L"pit-crew-page"},   {TAB_TYRES, L"tyres-page"},
      {TAB_MISC, L"misc-page"},
  };
  for (const auto& page : pages) {
    ShowTab(page.tab);
    ASSERT_EQ(ShownPageTab(), page.tab);
    if (PageTabAt(page.tab).showsTeamList) PickTeam(2);
    Keep(main, page.name, 16);
  }
}

TEST_F(ManualPictures, DialogsOfTheMenus) {
  // The import as a new car set meets it: everything offered; the export once all is imported.
  KeepDialog(IDM_GAME_IMPORT, L"Importer les fichiers provenant de Zarvora...", L"import-dialog");
  ImportEverything();
  KeepDialog(IDM_GAME_EXPORT, L"Exporter les données dans les fichier de Zarvora ...", L"export-dialog");
  KeepDialog(IDM_TOOLS_DAMAGE, L"Editeur de domage de la voiture", L"damage-editor");
  KeepDialog(IDM_TOOLS_DRIVER_AIDS, L"Editeur D'aide Aux Pilotes", L"driver-aids-editor");
  KeepDialog(IDM_TOOLS_CAMERAS, L"Editeur de Caméra Interne", L"camera-editor");
  KeepDialog(IDM_OPTIONS_CONFIGURATION, L"Velarik Configuration", L"configuration-dialog");
  KeepDialog(IDM_OPTIONS_CARSET_INFO, L"Editeur Des Informations Du Car Set", L"carset-info-dialog");
}
