// The transfer dialog's item boxes show at a glance whether an item is taken: they are check
// boxes, and a box's own drawing changes clearly between checked and unchecked.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "game_test_support.h"
#include "standin_game_window_fixture.h"
#include "livery_pages_fixture.h"
#include "resources/ids_transfer.h"

namespace {

class TransferItemsLook : public StandinGameWindowTest {
 protected:
  // How many pixels of the box's own drawing differ between its two states.
  static int StateDifference(HWND dialog, int box) {
    HWND button = GetDlgItem(dialog, box);
    SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
    const DrawnPicture checked = PictureOf(button);
    SendMessageW(button, BM_SETCHECK, BST_UNCHECKED, 0);
    const DrawnPicture unchecked = PictureOf(button);
    int differing = 0;
    for (int y = 0; y < checked.height; ++y)
      for (int x = 0; x < checked.width; ++x) differing += checked.At(x, y) != unchecked.At(x, y);
    return differing;
  }
};

// Fewest pixels a check mark changes in a box of 11 dialog units.
constexpr int CLEAR_DIFFERENCE = 12;

}  // namespace

TEST_F(TransferItemsLook, ItemBoxesAreCheckBoxesWhoseStateShows) {
  ASSERT_TRUE(WithModalDialog(
      L"Importer les fichiers provenant de Zarvora...",
      [&](HWND dialog) {
        for (int box : {100, 200, 250, 260, 300, 350, 370, 320, 111, 211, 112, 212, 312, 114, 214}) {
          SCOPED_TRACE(box);
          HWND button = GetDlgItem(dialog, box);
          ASSERT_NE(button, nullptr);
          EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_PUSHLIKE, 0);
          EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
          EXPECT_GE(StateDifference(dialog, box), CLEAR_DIFFERENCE);
        }
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      },
      [&] { Command(IDM_GAME_IMPORT); }));
}
