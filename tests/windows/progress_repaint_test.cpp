// What the "Veuillez Patienter..." window covered is painted again as soon as it closes, without
// waiting for the message loop: the first start on a new game runs its preparations one after the
// other, each with the window, and the status page beneath must not keep a hole where it stood.
#include <windows.h>

#include <gtest/gtest.h>

#include "livery_pages_fixture.h"
#include "resources/ids_info.h"
#include "ui/progress_window.h"

namespace {

// Counts the paints a window receives, through a subclass of its procedure.
struct PaintCounter {
  static inline WNDPROC original = nullptr;
  static inline int paints = 0;
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_PAINT) ++paints;
    return CallWindowProcW(original, window, message, w, l);
  }
  explicit PaintCounter(HWND window) : window(window) {
    paints = 0;
    original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  ~PaintCounter() {
    if (IsWindow(window)) SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
  }
  HWND window;
};

bool WaitsForPaint(HWND window) {
  RECT pending{};
  return GetUpdateRect(window, &pending, FALSE) != FALSE;
}

class ProgressRepaint : public TeamsPagesTest {};

}  // namespace

TEST_F(ProgressRepaint, ClosingTheWindowPaintsTheStatusPageBeneathAtOnce) {
  Start();
  HWND status = AsWindow(App().statusPage);
  ASSERT_NE(status, nullptr);
  App().progressTotal = 3;
  ASSERT_NE(OpenProgressWindow(), nullptr);
  ShowProgressWindow();
  PumpMessages(10);
  RedrawWindow(main, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  PaintCounter counter(status);

  CloseProgressWindow();  // no message is pumped after this
  EXPECT_GE(PaintCounter::paints, 1) << "the status page beneath was not painted";
  EXPECT_FALSE(WaitsForPaint(main));
  EXPECT_FALSE(WaitsForPaint(status));
}

TEST_F(ProgressRepaint, FirstStartOnANewGameLeavesNothingUnpainted) {
  const std::string game = MakeStandinGame();
  ASSERT_FALSE(game.empty());
  WriteSettings(std::string(QUIET_SETTINGS) + "ZRVR\xE9p=" + game + "\r\n");
  ASSERT_TRUE(StartAnsweringConfiguration());  // the preparations run inside, each with its window
  main = MainWindow();
  ASSERT_NE(main, nullptr);
  // The preparations did happen (their copies of the originals are there) and their windows are gone.
  EXPECT_TRUE(FileExists(game + "\\BITMAPS\\ZRVART5.BIN.old"));
  EXPECT_EQ(App().progressWindow, nullptr);
  HWND status = AsWindow(App().statusPage);
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(WaitsForPaint(main));
  EXPECT_FALSE(WaitsForPaint(status));
  // The status page shows the game it found.
  EXPECT_EQ(ControlText(status, IDC_STATUS_EXE_BUILD), L"v1.13");
}
