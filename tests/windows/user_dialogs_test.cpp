// The message boxes built from string resources, the save and replace questions, centring over the
// main window, the enlarged view and the drawing utilities the pages share.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs_fixture.h"
#include "scripted_prompts.h"
#include "ui/ui_prompts.h"
#include "ui/user_dialogs.h"
#include "win_test_support.h"

namespace {

// Records beeps and boxes in one sequence, to see which came first.
std::vector<std::wstring>* gSequence = nullptr;
// RecordBox and RecordBeep are free functions with no state of their own, so they reach the test's
// local vectors through these pointers. Both must be set before a handler can run.
std::vector<RecordedPrompt>* gBoxes = nullptr;
bool gCaptionWasNull = false;

// A null caption is stored in the box list as an empty string, so the separate flag keeps the
// difference between no caption and an empty one. MessageBox shows its own default title only for
// null.
int RecordBox(HWND, const wchar_t* text, const wchar_t* caption, UINT flags) {
  gSequence->push_back(L"box");
  gCaptionWasNull = caption == nullptr;
  gBoxes->push_back({L"message", text ? text : L"", caption ? caption : L"", flags, L"", L""});
  return IDOK;
}
void RecordBeep(UINT type) { gSequence->push_back(L"beep " + std::to_wstring(type)); }

class UserDialogs : public DialogsFixture {};

TEST_F(UserDialogs, ShowErrorBeepsBeforeTheBoxWithTheDefaultCaption) {
  std::vector<std::wstring> sequence;
  std::vector<RecordedPrompt> boxes;
  gSequence = &sequence;
  gBoxes = &boxes;
  UiPromptHandlers handlers;
  handlers.messageBox = RecordBox;
  handlers.beep = RecordBeep;
  SetUiPromptHandlers(&handlers);
  ShowError(main_, 1047);
  // The handlers are a local of this test, so they are taken out before the first fatal check. An
  // ASSERT that returns early then cannot leave a pointer to a dead object installed.
  SetUiPromptHandlers(nullptr);

  ASSERT_EQ(sequence.size(), 2u);
  EXPECT_EQ(sequence[0], L"beep " + std::to_wstring(MB_ICONEXCLAMATION));
  EXPECT_EQ(sequence[1], L"box");
  EXPECT_TRUE(gCaptionWasNull);
  EXPECT_EQ(boxes[0].text, L"Imposible de Sauvegardé le Car Set!");
  EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_ICONEXCLAMATION | MB_OK));
}

TEST_F(UserDialogs, MessageBoxesTakeTheirTextFromTheStringOrTheCaller) {
  ScriptedPrompts prompts;
  // Id 0 goes with the caller's own text; the two calls after it pass an id alone and get their
  // text from the string resources.
  ShowError(main_, 0, L"Texte libre");
  ShowInfo(main_, 1044);
  // The answer is scripted after the two notices and just before the question, and IDNO has to
  // come back unchanged as the result of AskYesNo.
  prompts.AnswerMessage(IDNO);
  EXPECT_EQ(AskYesNo(main_, 1041), IDNO);

  ASSERT_EQ(prompts.prompts.size(), 3u);
  EXPECT_EQ(prompts.prompts[0].text, L"Texte libre");
  EXPECT_EQ(prompts.prompts[1].text, L"Fichier modifié avec Succes !");
  EXPECT_EQ(prompts.prompts[1].caption, L"Velarik-fr");
  EXPECT_EQ(prompts.prompts[1].flags, static_cast<UINT>(MB_ICONINFORMATION | MB_OK));
  EXPECT_EQ(prompts.prompts[2].text, L"Etes-vous sûr de vouloir enlever le bitmap ?");
  EXPECT_EQ(prompts.prompts[2].caption, L"Velarik-fr");
  EXPECT_EQ(prompts.prompts[2].flags, static_cast<UINT>(MB_ICONQUESTION | MB_YESNO));
  ASSERT_EQ(prompts.beeps.size(), 1u);  // only the error beeps
}

TEST_F(UserDialogs, SaveQuestionNamesTheDocumentFileOnlyWhenThereIsOne) {
  struct Case {
    uint32_t version;
    const char* path;
    bool withCancel;
    const wchar_t* text;
    UINT buttons;
  };
  // The file is named only when the version is non-zero and the path is not empty; the second and
  // third cases each break one of these and get the general question. The name is the last path
  // component in capitals, accents included: "C:\Jeux\équipes.zrv" gives ÉQUIPES.ZRV. The cancel
  // flag changes the buttons and leaves the text alone.
  const Case cases[] = {
      {0, "", true, L"Sauvegarder les modifications apportées au Car Set?", MB_YESNOCANCEL},
      {0, "C:\\Jeux\\saison.zrv", false, L"Sauvegarder les modifications apportées au Car Set?", MB_YESNO},
      {110, "", true, L"Sauvegarder les modifications apportées au Car Set?", MB_YESNOCANCEL},
      {110, "C:\\Jeux\\Car Sets\\saison98.zrv", true, L"Sauvegarder les modifications apportées à SAISON98.ZRV?",
       MB_YESNOCANCEL},
      {100, "C:\\Jeux\\équipes.zrv", false, L"Sauvegarder les modifications apportées à ÉQUIPES.ZRV?", MB_YESNO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A new recorder for each case makes the count of one prompt below hold for that case alone.
    ScriptedPrompts prompts;
    prompts.AnswerMessage(IDNO);
    App().documentVersion = c.version;
    // The document path holds Windows-1252 bytes while the literals here are UTF-8. Without the
    // conversion the é of équipes would arrive as two characters and the capitals would not match.
    std::strcpy(App().documentPath, Utf8ToCp1252(c.path).c_str());
    EXPECT_EQ(AskSaveChanges(main_, c.withCancel), IDNO);
    ASSERT_EQ(prompts.prompts.size(), 1u);
    EXPECT_EQ(prompts.prompts[0].text, c.text);
    EXPECT_EQ(prompts.prompts[0].caption, L"Velarik-fr");
    EXPECT_EQ(prompts.prompts[0].flags, static_cast<UINT>(MB_ICONQUESTION | c.buttons));
  }
}

TEST_F(UserDialogs, ReplaceQuestionIsAskedOnlyForAFileThatExists) {
  ScriptedPrompts prompts;
  // With no file to replace, the answer is IDYES without a box, so a caller can treat both routes
  // alike and go on when it gets IDYES.
  EXPECT_EQ(AskReplaceFile(main_, (folder_ + "\\absent.ZRV").c_str()), IDYES);
  EXPECT_TRUE(prompts.prompts.empty());

  const std::string existing = WriteFile("present.ZRV", "x");
  prompts.AnswerMessage(IDNO);
  EXPECT_EQ(AskReplaceFile(main_, existing.c_str()), IDNO);
  ASSERT_EQ(prompts.prompts.size(), 1u);
  EXPECT_EQ(prompts.prompts[0].text, L"Remplacer le Fichier Existant?");
  EXPECT_EQ(prompts.prompts[0].caption, L"Velarik");
  EXPECT_EQ(prompts.prompts[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
}

// Hidden: centring needs only the outer rectangles, and mapping windows on a display that other
// tests share is what makes a test slow.
HWND Popup(int x, int y, int width, int height) {
  // A bare WS_POPUP has no caption or sizing frame, so its outer rectangle is the size asked for,
  // which the sums in the centring cases depend on.
  return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, x, y, width, height, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

TEST_F(UserDialogs, CentringDropsHalvesTowardZero) {
  struct Case {
    RECT main;
    SIZE window;
    POINT expected;
  };
  // The position is the main window's corner plus half the difference in size. In the first case
  // the sizes are 400x300 and 101x51, so 100 + 299/2 = 249 and 100 + 249/2 = 224. In the second
  // the window is larger than the main one, so the differences are negative: 300 - 50 = 250 and
  // 300 - 25 = 275. A shift instead of a division would round these down and miss by one.
  const Case cases[] = {
      {{100, 100, 500, 400}, {101, 51}, {249, 224}},  // +299/2 and +249/2 lose their halves
      {{300, 300, 400, 400}, {201, 151}, {250, 275}},  // -101/2 and -51/2 give -50 and -25, not -51 and -26
      {{0, 0, 200, 100}, {200, 100}, {0, 0}},
  };
  for (const Case& c : cases) {
    HWND main = Popup(c.main.left, c.main.top, c.main.right - c.main.left, c.main.bottom - c.main.top);
    HWND window = Popup(5, 5, c.window.cx, c.window.cy);
    App().mainWindow = main;
    CentreOverMainWindow(window);
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, c.expected.x);
    EXPECT_EQ(r.top, c.expected.y);
    // Centring may move the window but must leave its size as it was.
    EXPECT_EQ(r.right - r.left, c.window.cx);
    EXPECT_EQ(r.bottom - r.top, c.window.cy);
    DestroyWindow(window);
    DestroyWindow(main);
  }
  // The loop pointed the application at windows that are now destroyed, so the fixture's own main
  // window is put back.
  App().mainWindow = main_;
}

// Fills the columns before width / 2 with one colour and the rest with the other; for an odd width
// the right part is one column wider. The caller owns the bitmap and must delete it.
HBITMAP SolidBitmap(int width, int height, COLORREF left, COLORREF right) {
  HBITMAP bitmap = CreateColourBitmap(width, height);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT l{0, 0, width / 2, height}, r{width / 2, 0, width, height};
  HBRUSH lb = CreateSolidBrush(left), rb = CreateSolidBrush(right);
  FillRect(dc, &l, lb);
  FillRect(dc, &r, rb);
  DeleteObject(lb);
  DeleteObject(rb);
  // A bitmap can be selected into only one device context at a time, so it has to leave this one
  // before a caller can draw from it.
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

// Two source pixels spread over 40 columns give 20 columns each, so column 19 must still be pure
// red and column 20 pure blue. A blending stretch would mix the colours at that border.
TEST_F(UserDialogs, PaintImageStretchesAndRestoresTheStretchMode) {
  HBITMAP source = SolidBitmap(2, 1, RGB(255, 0, 0), RGB(0, 0, 255));
  const MemorySurface target(40, 20, RGB(0, 0, 0));
  HDC dc = target.dc;
  // The mode is set to one that blends, so the hard border shows that PaintImage used another mode
  // and the check after it shows that this one was put back.
  SetStretchBltMode(dc, HALFTONE);
  PaintImage(dc, 0, 0, 40, 20, source, 0, 0, 2, 1);
  EXPECT_EQ(GetStretchBltMode(dc), HALFTONE);
  EXPECT_EQ(GetPixel(dc, 5, 10), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 35, 10), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 19, 19), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 20, 0), RGB(0, 0, 255));
  DeleteObject(source);
}

TEST_F(UserDialogs, PreviewRectIsTheControlInWindowCoordinatesShrunkByTwo) {
  HWND dialog = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 80, 300, 200, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 20, 50, 30, dialog,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(77)), GetModuleHandleW(nullptr), nullptr);
  POINT clientOrigin{0, 0};
  ClientToScreen(dialog, &clientOrigin);
  // The distance from the outer corner to the client corner, in pixels, which turns client
  // coordinates into window coordinates. It is measured because border and caption sizes depend on
  // the system's settings.
  const int captionX = clientOrigin.x - 100, captionY = clientOrigin.y - 80;
  ASSERT_GT(captionY, 0);  // the caption moves the client area away from the outer corner
  RECT r;
  GetPreviewRect(dialog, 77, r);
  // The control spans 10 to 60 across and 20 to 50 down in client coordinates. Two pixels off each
  // side leave 12 to 58 and 22 to 48, to which the client offset is added.
  EXPECT_EQ(r.left, captionX + 12);
  EXPECT_EQ(r.top, captionY + 22);
  EXPECT_EQ(r.right, captionX + 58);
  EXPECT_EQ(r.bottom, captionY + 48);
  DestroyWindow(dialog);
}

TEST_F(UserDialogs, CopyWindowTextCopiesUpTo259CharactersAndNothingWhenEmpty) {
  HWND from = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND to = CreateWindowExW(0, L"EDIT", L"ancien", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  CopyWindowText(to, from);
  EXPECT_EQ(WindowText(to), L"ancien");
  SetWindowTextW(from, L"Ferrari");
  CopyWindowText(to, from);
  EXPECT_EQ(WindowText(to), L"Ferrari");
  // Text beyond the limit is cut and the copy still happens: of 300 characters the first 259
  // arrive.
  const std::wstring longText(300, L'x');
  SetWindowTextW(from, longText.c_str());
  CopyWindowText(to, from);
  EXPECT_EQ(WindowText(to), std::wstring(259, L'x'));
  DestroyWindow(from);
  DestroyWindow(to);
}

// --- The enlarged view ------------------------------------------------------------------------

struct EnlargedViewWatch {
  std::vector<UINT> closeMessages;  // sent one after the other until the view closes
  // Zero means that the case closes the view with messages instead of a key. DriveView also sets
  // it to zero once the key is posted, so it is posted once.
  WPARAM key = 0;
  // Null until a tick finds the view, which also tells DriveView which of its steps comes next.
  HWND view = nullptr;
  RECT placed{};
  COLORREF centrePixel = CLR_INVALID;
  bool stillOpenAfterRightPress = false;
  int ticks = 0;
};
// A timer callback has no parameter for user data, so the running case is reached through this
// pointer.
EnlargedViewWatch* gView = nullptr;

// "#32770" is the system's window class for dialogs. Returning FALSE stops the enumeration at the
// first visible match, and the handle goes out through the LPARAM.
BOOL CALLBACK FindView(HWND window, LPARAM found) {
  wchar_t name[32];
  GetClassNameW(window, name, 32);
  if (IsWindowVisible(window) && std::wstring(name) == L"#32770") {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// ShowEnlargedView does not return until the view closes, so the test acts from this timer, which
// the view's own message loop dispatches. One tick finds and measures the view, and a later one
// closes it.
void CALLBACK DriveView(HWND, UINT, UINT_PTR timer, DWORD) {
  EnlargedViewWatch& w = *gView;
  if (++w.ticks > 200) {  // the view never appeared or never closed: end it so the test can fail
    if (w.view) EndDialog(w.view, 0);
    KillTimer(nullptr, timer);
    return;
  }
  if (!w.view) {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindView, reinterpret_cast<LPARAM>(&found));
    if (!found) return;
    w.view = found;
    UpdateWindow(found);
    GetWindowRect(found, &w.placed);
    RECT client;
    GetClientRect(found, &client);
    w.centrePixel = WindowPixel(found, client.right / 2, client.bottom / 2);  // its own drawing
    // Sent, not posted, so the view has handled the press before the next line looks at it. Only
    // the release of the right button may close the view.
    SendMessageW(found, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    w.stillOpenAfterRightPress = IsWindowVisible(found) != FALSE;
    return;
  }
  if (w.key) {  // keys come through the dialog's own message loop, as a user's would
    // Posting puts the key in the queue, where the dialog loop turns Enter and Escape into
    // commands. Sending it would go straight to the window procedure and skip that step.
    PostMessageW(GetFocus() ? GetFocus() : w.view, WM_KEYDOWN, w.key, 0);
    w.key = 0;
  } else {
    for (UINT message : w.closeMessages) SendMessageW(w.view, message, 0, MAKELPARAM(5, 5));
    w.closeMessages.clear();
  }
}

TEST_F(UserDialogs, EnlargedViewIsPlacedInsideTheScreenAndClosesOnEachWay) {
  HBITMAP picture = SolidBitmap(16, 8, RGB(0, 200, 0), RGB(0, 200, 0));
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  struct Case {
    const char* name;
    UINT message;
    WPARAM key;
    int centreX, centreY;
    RECT expected;
  };
  // The 200x100 view is centred on the point and then pushed back inside the screen. Centre (300,
  // 200) gives 200 to 400 by 150 to 250. A centre 20 pixels from the right edge would reach 80
  // past it, so the view ends at the edge, and a top of 10 - 50 = -40 becomes 0.
  const Case cases[] = {
      {"left press", WM_LBUTTONDOWN, 0, 300, 200, {200, 150, 400, 250}},
      {"right release", WM_RBUTTONUP, 0, screenWidth - 20, 10, {screenWidth - 200, 0, screenWidth, 100}},
      {"Enter", 0, VK_RETURN, 5, screenHeight - 5, {0, screenHeight - 100, 200, screenHeight}},
      {"Escape", 0, VK_ESCAPE, 300, 300, {200, 250, 400, 350}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnlargedViewWatch watch;
    if (c.message) watch.closeMessages.push_back(c.message);
    watch.key = c.key;
    gView = &watch;
    // The timer belongs to no window, so the returned id is the one to kill. It starts before the
    // blocking call because nothing after that call runs while the view is open.
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, DriveView);
    ShowEnlargedView(main_, picture, 0, 0, 16, 8, c.centreX, c.centreY, 200, 100);
    KillTimer(nullptr, timer);
    gView = nullptr;
    ASSERT_NE(watch.view, nullptr);
    EXPECT_LE(watch.ticks, 200) << "the view did not close";
    EXPECT_TRUE(watch.stillOpenAfterRightPress);
    EXPECT_EQ(watch.placed.left, c.expected.left);
    EXPECT_EQ(watch.placed.top, c.expected.top);
    EXPECT_EQ(watch.placed.right, c.expected.right);
    EXPECT_EQ(watch.placed.bottom, c.expected.bottom);
    EXPECT_EQ(watch.centrePixel, RGB(0, 200, 0));
  }
  DeleteObject(picture);
}

}  // namespace
