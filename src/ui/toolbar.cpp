/*
 * Builds the main window's toolbar in one of two forms and answers the tooltip requests of its
 * buttons. Creation tries the rebar form and falls back to the plain one; both fill the same
 * button table, add the system's undo and redo pictures, and store the window handles and the
 * image strip in the application state only once everything exists. The height and destruction
 * functions work from those stored handles, so they serve either form. The strip belongs to this
 * code and has to outlive the toolbar that draws from it.
 */
#include "ui/toolbar.h"

#include <cwchar>
#include <string>

#include "resources/resource_ids.h"
#include "ui/app_globals.h"
#include "ui/undo_commands.h"
#include "ui/user_dialogs.h"
#include "ui/wide_text.h"

namespace {

// The strips' background is painted in this colour; LoadToolbarStrip replaces it with the system's
// button face colour.
constexpr COLORREF TOOLBAR_KEY_COLOUR = RGB(255, 0, 255);
// Must match the strips: the button table uses the images 0 to 7.
constexpr int TOOLBAR_IMAGE_COUNT = 8;
// The tooltip structures hold 80 characters, so 79 leave room for the terminator.
constexpr int TOOLTIP_TEXT_LIMIT = 79;
constexpr int REBAR_START_HEIGHT = 10;
constexpr int BAND_MIN_CHILD_HEIGHT = 30;
constexpr int ETCHED_LINE_HEIGHT = 2;
// Button and image sizes: 24 x 24 buttons with 24 x 22 images in the band, 16 x 16 buttons with
// the 16 x 15 images of the small strip in the plain form.
constexpr int BAND_BUTTON_SIZE = 24, BAND_IMAGE_WIDTH = 24, BAND_IMAGE_HEIGHT = 22;
constexpr int PLAIN_BUTTON_SIZE = 16, PLAIN_IMAGE_WIDTH = 16, PLAIN_IMAGE_HEIGHT = 15;

// Read when a toolbar is created, so it has to be set before CreateMainToolbar. Either failure
// value stops the rebar form; only TOOLBAR_FAIL_BOTH stops the plain one as well.
ToolbarFailure plannedFailure = TOOLBAR_FAIL_NONE;

// Undo and redo take the system's own pictures (AddSystemEditImages): until then, the first.
constexpr int SYSTEM_IMAGE_LATER = 0;

// The buttons; the two leading separators only show in the plain form.
void FillButtons(TBBUTTON (&buttons)[TOOLBAR_BUTTON_COUNT], bool inRebar) {
  struct Entry {
    int image;
    int command;
  };
  // In the order shown on the toolbar. An image of -1 marks a separator, which has no command.
  static const Entry entries[TOOLBAR_BUTTON_COUNT] = {
      {-1, 0}, {-1, 0}, {0, IDM_FILE_NEW}, {1, IDM_FILE_OPEN}, {2, IDM_FILE_SAVE}, {-1, 0},
      {SYSTEM_IMAGE_LATER, IDM_EDIT_UNDO}, {SYSTEM_IMAGE_LATER, IDM_EDIT_REDO}, {-1, 0},
      {3, IDM_GAME_IMPORT}, {4, IDM_GAME_EXPORT}, {5, IDM_GAME_LAUNCH}, {-1, 0},
      {6, IDM_HELP_CONTENTS}, {7, IDM_FILE_QUIT},
  };
  for (int i = 0; i < TOOLBAR_BUTTON_COUNT; ++i) {
    TBBUTTON& b = buttons[i];
    b = TBBUTTON{};
    if (entries[i].image < 0) {
      b.fsStyle = BTNS_SEP;
      // Hidden rather than left out, so that both forms have the same 15 entries at the same
      // positions.
      b.fsState = (inRebar && i < 2) ? TBSTATE_HIDDEN : 0;
    } else {
      b.iBitmap = entries[i].image;
      b.idCommand = entries[i].command;
      b.fsState = TBSTATE_ENABLED;
      b.fsStyle = BTNS_BUTTON;
    }
  }
}

// The undo and redo pictures of the system's standard strip, of the size the toolbar shows.
void AddSystemEditImages(HWND toolbar, bool large) {
  TBADDBITMAP strip{HINST_COMMCTRL, static_cast<UINT_PTR>(large ? IDB_STD_LARGE_COLOR : IDB_STD_SMALL_COLOR)};
  // Appends the system's whole strip and returns the index of its first picture. After the
  // program's 8 images that is 8, so undo (3 in the system's strip) becomes 11 and redo (4)
  // becomes 12.
  const LRESULT first = SendMessageW(toolbar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&strip));
  if (first < 0) return;  // the buttons keep a picture of the program's own strip
  SendMessageW(toolbar, TB_CHANGEBITMAP, IDM_EDIT_UNDO, MAKELPARAM(first + STD_UNDO, 0));
  SendMessageW(toolbar, TB_CHANGEBITMAP, IDM_EDIT_REDO, MAKELPARAM(first + STD_REDOW, 0));
}

HBITMAP LoadToolbarStrip(int bitmapId) {
  COLORMAP map{TOOLBAR_KEY_COLOUR, GetSysColor(COLOR_BTNFACE)};
  // The caller owns the bitmap and deletes it. The colour is mapped once, at loading, so a later
  // change of the system colours does not reach it.
  return CreateMappedBitmap(AppInstance(), bitmapId, 0, &map, 1);
}

int ClientWidth(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  return r.right - r.left;
}

int WindowHeight(HWND window) {
  RECT r;
  // A null window counts as height 0, which lets MainToolbarHeight pass the missing rebar of the
  // plain form.
  if (!window || !GetWindowRect(window, &r)) return 0;
  return r.bottom - r.top;
}

// Registers the rebar and toolbar classes through the system's own comctl32.dll, looked up by its
// full path, so that an old or missing library shows as a failure instead of a crash.
bool RegisterRebarClasses() {
  if (plannedFailure != TOOLBAR_FAIL_NONE) return false;
  const UINT need = GetSystemDirectoryW(nullptr, 0);  // the size, terminator included
  if (need == 0) return false;
  std::wstring system(need, L'\0');
  const UINT length = GetSystemDirectoryW(system.data(), need);
  // On success the length leaves out the terminator that `need` includes: for C:\Windows\system32
  // `need` is 20 and `length` 19. A length not below `need` means that the buffer was too small.
  if (length == 0 || length >= need) return false;
  system.resize(length);
  // The directory normally comes without a trailing backslash, so the resource string has to
  // supply the separator.
  const std::wstring path = system + LoadText(IDS_COMCTL32_FILE);
  HMODULE library = LoadLibraryW(path.c_str());
  if (!library) return false;
  using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  // GetProcAddress takes export names in single-byte characters only.
  const std::string name = Cp1252FromWide(LoadText(IDS_INIT_COMMON_CONTROLS));
  auto init = reinterpret_cast<InitFunction>(reinterpret_cast<void*>(GetProcAddress(library, name.c_str())));
  INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_COOL_CLASSES | ICC_BAR_CLASSES};
  const bool ok = init && init(&classes);
  // Gives back only the reference taken by LoadLibraryW above.
  FreeLibrary(library);
  return ok;
}

void InsertToolbarBand(HWND mainWindow, HWND rebar, HWND toolbar) {
  REBARBANDINFOW band{};
  // This size ends the structure at wID, the layout that older common controls accept too; a field
  // behind wID would be ignored here.
  band.cbSize = REBARBANDINFOW_V3_SIZE;
  band.fMask = RBBIM_STYLE | RBBIM_COLORS | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_ID;
  band.fStyle = RBBS_GRIPPERALWAYS | RBBS_NOVERT | RBBS_CHILDEDGE;
  band.clrFore = GetSysColor(COLOR_BTNTEXT);
  band.clrBack = GetSysColor(COLOR_BTNFACE);
  band.hwndChild = toolbar;
  // The band cannot be made narrower than half the window's width at creation, 400 for a client
  // area of 800.
  band.cxMinChild = static_cast<UINT>(ClientWidth(mainWindow) / 2);
  band.cyMinChild = BAND_MIN_CHILD_HEIGHT;
  band.wID = MAIN_TOOLBAR_BAND_ID;
  // Index -1 appends the band at the end.
  SendMessageW(rebar, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
}

bool CreateRebarToolbar(HWND mainWindow) {
  AppState& app = App();
  if (!RegisterRebarClasses()) return false;
  const std::wstring rebarClass = LoadText(IDS_REBAR_CLASS);
  HWND rebar = CreateWindowExW(
      0, rebarClass.c_str(), nullptr,
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT | RBS_BANDBORDERS |
          CCS_NODIVIDER | CCS_NOPARENTALIGN,
      0, 0, ClientWidth(mainWindow), REBAR_START_HEIGHT, mainWindow,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_MAIN_REBAR)), AppInstance(), nullptr);
  if (!rebar) return false;
  HBITMAP strip = LoadToolbarStrip(IDB_TOOLBAR_LARGE);
  TBBUTTON buttons[TOOLBAR_BUTTON_COUNT];
  FillButtons(buttons, true);
  // With a null instance the bitmap argument is taken as a handle, not as a resource number. The
  // toolbar goes on using that bitmap, so it is kept in the state below.
  HWND toolbar = strip ? CreateToolbarEx(rebar,
                                         WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS |
                                             CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE,
                                         IDC_MAIN_TOOLBAR, TOOLBAR_IMAGE_COUNT, nullptr,
                                         reinterpret_cast<UINT_PTR>(strip), buttons,
                                         TOOLBAR_BUTTON_COUNT, BAND_BUTTON_SIZE, BAND_BUTTON_SIZE,
                                         BAND_IMAGE_WIDTH, BAND_IMAGE_HEIGHT, sizeof(TBBUTTON))
                       : nullptr;
  // Leaves nothing behind, so that the plain form starts from a window without a rebar.
  if (!toolbar) {
    if (strip) DeleteObject(strip);
    DestroyWindow(rebar);
    return false;
  }
  AddSystemEditImages(toolbar, true);
  ShowWindow(GetDlgItem(mainWindow, IDC_MAIN_ETCHED_LINE), SW_HIDE);
  InsertToolbarBand(mainWindow, rebar, toolbar);
  app.rebar = rebar;
  app.toolbar = toolbar;
  app.toolbarBitmap = strip;
  return true;
}

bool CreatePlainToolbar(HWND mainWindow) {
  AppState& app = App();
  if (plannedFailure == TOOLBAR_FAIL_BOTH) return false;
  HBITMAP strip = LoadToolbarStrip(IDB_TOOLBAR_SMALL);
  if (!strip) return false;
  TBBUTTON buttons[TOOLBAR_BUTTON_COUNT];
  FillButtons(buttons, false);
  HWND toolbar = CreateToolbarEx(mainWindow, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, IDC_MAIN_TOOLBAR,
                                 TOOLBAR_IMAGE_COUNT, nullptr, reinterpret_cast<UINT_PTR>(strip),
                                 buttons, TOOLBAR_BUTTON_COUNT, PLAIN_BUTTON_SIZE, PLAIN_BUTTON_SIZE,
                                 PLAIN_IMAGE_WIDTH, PLAIN_IMAGE_HEIGHT, sizeof(TBBUTTON));
  if (!toolbar) {
    DeleteObject(strip);
    return false;
  }
  AddSystemEditImages(toolbar, false);
  app.rebar = nullptr;
  app.toolbar = toolbar;
  app.toolbarBitmap = strip;
  HWND line = GetDlgItem(mainWindow, IDC_MAIN_ETCHED_LINE);
  // Places the line directly below the toolbar, whose height is known only now that it exists.
  SetWindowPos(line, nullptr, 0, WindowHeight(toolbar), ClientWidth(mainWindow), ETCHED_LINE_HEIGHT,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(line, SW_SHOW);
  return true;
}

// Undo and Redo name their step; every other button says the string numbered like its command.
std::wstring ButtonTip(UINT_PTR command) {
  // An empty answer stands for a command that is neither undo nor redo.
  std::wstring tip = UndoButtonTip(static_cast<int>(command));
  return tip.empty() ? LoadText(static_cast<unsigned>(command)) : tip;
}

}  // namespace

bool CreateMainToolbar(HWND mainWindow) {
  return CreateRebarToolbar(mainWindow) || CreatePlainToolbar(mainWindow);
}

void DestroyMainToolbar() {
  AppState& app = App();
  // The toolbar goes before the rebar: as a child it would be destroyed along with it, leaving a
  // dead handle to destroy. The bitmap goes last, when no window draws from it.
  if (app.toolbar) DestroyWindow(AsWindow(app.toolbar));
  if (app.rebar) DestroyWindow(AsWindow(app.rebar));
  if (app.toolbarBitmap) DeleteObject(static_cast<HBITMAP>(app.toolbarBitmap));
  app.toolbar = app.rebar = app.toolbarBitmap = nullptr;
}

int MainToolbarHeight() {
  const AppState& app = App();
  const int toolbar = WindowHeight(AsWindow(app.toolbar));
  const int rebar = WindowHeight(AsWindow(app.rebar));
  // The rebar contains the toolbar, so the greater height counts and not the sum: 28 and 34 give
  // 34.
  return toolbar > rebar ? toolbar : rebar;
}

bool AnswerToolbarTooltip(NMHDR* header) {
  // The request comes in wide or single-byte form, depending on what the tooltip was told its
  // parent takes; both are answered alike.
  if (header->code == TTN_GETDISPINFOW) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    const std::wstring text = ButtonTip(header->idFrom).substr(0, TOOLTIP_TEXT_LIMIT);
    wcsncpy(info->szText, text.c_str(), TOOLTIP_TEXT_LIMIT);
    // wcsncpy writes no terminator when the text fills all 79 places.
    info->szText[TOOLTIP_TEXT_LIMIT] = L'\0';
    // The text is copied into the request's own buffer because the local string is gone when the
    // tooltip reads it. A null hinst marks lpszText as text and not as a resource number.
    info->lpszText = info->szText;
    info->hinst = nullptr;
    return true;
  }
  if (header->code == TTN_GETDISPINFOA) {
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
    const std::wstring text = ButtonTip(header->idFrom).substr(0, TOOLTIP_TEXT_LIMIT);
    // In a double-byte code page 79 characters can need more than 80 bytes; the conversion then
    // fails without terminating, so the last byte is set to zero in any case.
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, info->szText, TOOLTIP_TEXT_LIMIT + 1, nullptr, nullptr);
    info->szText[TOOLTIP_TEXT_LIMIT] = '\0';
    info->lpszText = info->szText;
    info->hinst = nullptr;
    return true;
  }
  return false;
}

void SetToolbarFailureForTesting(ToolbarFailure failure) { plannedFailure = failure; }
