// The export dialog names the teams whose number placement it writes: those whose placement came
// from the game, a car-set file or the user, never a new car set's zeros.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "game_test_support.h"
#include "standin_game_window_fixture.h"
#include "main_window_fixture.h"
#include "ui/main_window.h"

namespace {

const wchar_t* const EXPORT_TITLE = L"Exporter les données dans les fichier de Zarvora ...";
constexpr int PLACEMENT_BOX = 809;  // "Position numéro voitures"

class ExportPlacementDialogTest : public StandinGameWindowTest {
 protected:
  // The box's text and state as the export dialog shows them; the dialog is then cancelled.
  void Look(std::wstring& text, UINT& state) {
    ASSERT_TRUE(WithModalDialog(
        EXPORT_TITLE,
        [&](HWND dialog) {
          text = ControlText(dialog, PLACEMENT_BOX);
          state = IsDlgButtonChecked(dialog, PLACEMENT_BOX);
          SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        },
        [&] { Command(IDM_GAME_EXPORT); }));
    PumpMessages(10);
  }
};

}  // namespace

TEST_F(ExportPlacementDialogTest, TheBoxSaysWhichTeamsItWrites) {
  std::wstring text;
  UINT state = 0;
  Look(text, state);
  EXPECT_EQ(text, L"Position numéro voitures (aucune)");
  EXPECT_EQ(state, BST_UNCHECKED) << "a new car set's placements were never set";
  App().teams[2].numberPlacementSet = 1;
  App().teams[5].numberPlacementSet = 1;
  Look(text, state);
  EXPECT_EQ(text, L"Position numéro voitures (3, 6)");
  EXPECT_EQ(state, BST_CHECKED);
  for (int t = 0; t < TEAM_COUNT; ++t) App().teams[t].numberPlacementSet = 1;
  Look(text, state);
  EXPECT_EQ(text, L"Position numéro voitures (toutes)");
}
