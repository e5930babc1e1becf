// The car set's information text: the editor (load from and save to a text file, OK stores the
// text in the car set) and the read-only display that opens after a load or from the Help menu.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/file_system.h"
#include "resources/resource_ids.h"
#include "ui/app_globals.h"
#include "ui/dialog_text.h"
#include "ui/info_dialogs.h"
#include "ui/info_painting.h"
#include "ui/main_window.h"
#include "ui/undo_commands.h"
#include "ui/ui_prompts.h"
#include "ui/user_dialogs.h"

namespace {

constexpr size_t COUNTER_FORMAT_CAPACITY = 63;
constexpr UINT EMPTY_TEXT_BEEP = MB_OK;
constexpr UINT_PTR DISPLAY_FILTER_ID = 1;
constexpr COLORREF DISPLAY_TEXT_COLOUR = RGB(250, 250, 250);

// --- The editor ---------------------------------------------------------------------------------

HWND EditorText(HWND dialog) { return GetDlgItem(dialog, IDC_INFO_EDIT); }

// What the text holds once stored: a line break the editor shows as CR LF counts once when the
// text would not fit otherwise (StoredText gives it back as the single line feed a file held).
std::string StoredText(const std::wstring& shown) {
  std::string text = Cp1252FromWide(shown);
  if (text.size() <= INFO_TEXT_LIMIT) return text;
  std::string joined;
  joined.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) joined += text[i];
  if (joined.size() > INFO_TEXT_LIMIT) joined.resize(INFO_TEXT_LIMIT);
  return joined;
}

std::wstring EditorWholeText(HWND dialog) {
  const int length = GetWindowTextLengthW(EditorText(dialog));
  return WindowTextOf(EditorText(dialog), static_cast<size_t>(length) + 1);
}

void UpdateCounter(HWND dialog) {
  const std::wstring format = DialogItemText(dialog, IDC_INFO_COUNTER_FORMAT, COUNTER_FORMAT_CAPACITY);
  const int length = static_cast<int>(StoredText(EditorWholeText(dialog)).size());
  SetDlgItemTextW(dialog, IDC_INFO_COUNTER, FormatNumbers(format, {length, INFO_TEXT_LIMIT}).c_str());
}

// Text as a file holds it: up to the first NUL (the editor writes one after the text) and at most
// the text's capacity of the file's bytes, with bare line feeds given the carriage return an edit
// control needs to break the line (those do not count against the capacity: StoredText).
std::wstring TextFromFileBytes(const std::vector<uint8_t>& bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size() && bytes[i] != 0 && i < INFO_TEXT_LIMIT; ++i) {
    const char c = static_cast<char>(bytes[i]);
    if (c == '\n' && (i == 0 || bytes[i - 1] != '\r')) text += '\r';
    text += c;
  }
  return WideFromCp1252(text);
}

// The first 20,000 bytes of the file at most; false when it cannot be opened.
bool ReadTextFile(const std::string& path, std::vector<uint8_t>& bytes) {
  FileHandle* file = OpenFile(path, FILE_READ);
  if (!file) return false;
  bytes.assign(INFO_TEXT_LIMIT, 0);
  size_t filled = 0;
  while (filled < bytes.size()) {
    const size_t got = ReadSome(file, bytes.data() + filled, bytes.size() - filled);
    if (got == 0) break;
    filled += got;
  }
  CloseFile(file);
  bytes.resize(filled);
  return true;
}

void OnEditorLoad(HWND dialog) {
  std::string path;
  if (ChooseOpenFile(dialog, IDS_INFO_LOAD_TITLE, IDS_INFO_TEXT_FILTER, path)) {
    std::vector<uint8_t> bytes;
    if (ReadTextFile(path, bytes)) {
      const std::wstring text = TextFromFileBytes(bytes);
      // The carriage returns given to bare line feeds take room in the edit, not in the text.
      SendMessageW(EditorText(dialog), EM_LIMITTEXT, std::max<size_t>(INFO_TEXT_LIMIT, text.size()), 0);
      SetWindowTextW(EditorText(dialog), text.c_str());
    }
    else
      ShowError(dialog, IDS_INFO_LOAD_FAILED);
  }
  UpdateCounter(dialog);
  SetFocus(EditorText(dialog));
}

void OnEditorSaveAs(HWND dialog) {
  if (GetWindowTextLengthW(EditorText(dialog)) == 0) {
    PromptBeep(EMPTY_TEXT_BEEP);
    SetFocus(EditorText(dialog));
    return;
  }
  std::string path;
  if (!ChooseSaveFile(dialog, IDS_INFO_SAVE_TITLE, IDS_INFO_TEXT_FILTER, IDS_INFO_TEXT_EXTENSION, path)) return;
  if (AskReplaceFile(dialog, path.c_str()) != IDYES) return;
  std::string bytes = Cp1252FromWide(WindowTextOf(EditorText(dialog), INFO_TEXT_LIMIT));
  bytes.push_back('\0');  // the file ends with the text's terminating zero, as it always has
  if (!ReplaceFileSafely(path, bytes.data(), bytes.size())) ShowError(dialog, IDS_INFO_SAVE_FAILED);
}

void OnEditorOk(HWND dialog) {
  AppState& app = App();
  const std::string text = StoredText(EditorWholeText(dialog));
  if (app.infoText) {
    std::memset(app.infoText, 0, INFO_TEXT_CAPACITY);
    std::memcpy(app.infoText, text.data(), std::min<size_t>(text.size(), INFO_TEXT_LIMIT));
  }
  app.hasInfoText = app.infoText && app.infoText[0] != '\0';
  HMENU menu = GetMenu(MainWindow());
  if (menu) EnableMenuItem(menu, IDM_HELP_ABOUT_CARSET, MF_BYCOMMAND | (app.hasInfoText ? MF_ENABLED : MF_GRAYED));
  MarkDocumentChanged(PlainStepName(IDS_STEP_CARSET_INFO));
  EndDialog(dialog, IDOK);
}

void OnEditorInit(HWND dialog) {
  SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(App().appIcon));
  CentreOverMainWindow(dialog);
  HWND edit = EditorText(dialog);
  const UINT tabStop = 200 / std::max(1, static_cast<int>(LOWORD(GetDialogBaseUnits())));
  SendMessageW(edit, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
  SendMessageW(edit, EM_LIMITTEXT, INFO_TEXT_LIMIT, 0);
  const char* text = App().infoText;
  if (text && text[0] != '\0')
    SetWindowTextW(edit, WideFromCp1252(std::string(text, strnlen(text, INFO_TEXT_LIMIT))).c_str());
  UpdateCounter(dialog);
  SetFocus(edit);
}

INT_PTR CALLBACK EditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnEditorInit(dialog);
      return FALSE;  // the focus is in the edit
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_INFO_EDIT:
          if (HIWORD(wParam) == EN_CHANGE) UpdateCounter(dialog);
          return TRUE;
        case IDC_INFO_LOAD:
          OnEditorLoad(dialog);
          return TRUE;
        case IDC_INFO_SAVE_AS:
          OnEditorSaveAs(dialog);
          return TRUE;
        case IDOK:
          OnEditorOk(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

// --- The display --------------------------------------------------------------------------------

struct AboutCarSet {
  HBRUSH darkRed;
};

// A click closes the display when it opened by itself after a load (mode 0); opened from the
// menu (mode 1) it stays until "Fermer".
void CloseOnClick(HWND dialog) {
  if (App().infoDialogMode == 0) EndDialog(dialog, IDCANCEL);
}

// The text is there to be read, not touched: no keys, no clipboard, no selection, no caret.
LRESULT CALLBACK DisplayFilter(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_CONTEXTMENU:
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      CloseOnClick(GetParent(edit));
      return 0;
    case WM_GETDLGCODE:
      return 0;
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, IDC_ARROW));
      return TRUE;
    case WM_SETFOCUS:
      SetFocus(GetDlgItem(GetParent(edit), IDCANCEL));
      return 0;
    case WM_NCDESTROY:
      RemoveWindowSubclass(edit, DisplayFilter, DISPLAY_FILTER_ID);
      break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

void OnAboutCarSetInit(HWND dialog, AboutCarSet* state) {
  SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(App().appIcon));
  CentreOverMainWindow(dialog);
  HWND edit = GetDlgItem(dialog, IDC_ABOUT_CARSET_TEXT);
  const char* text = App().infoText;
  const std::string ansi = text ? std::string(text, strnlen(text, INFO_TEXT_LIMIT)) : std::string();
  SetWindowTextW(edit, WideFromCp1252(ansi).c_str());
  SetWindowSubclass(edit, DisplayFilter, DISPLAY_FILTER_ID, 0);
  SetFocus(GetDlgItem(dialog, IDCANCEL));
}

INT_PTR OnAboutCarSetColour(HWND dialog, HDC dc, HWND control) {
  if (GetDlgCtrlID(control) != IDC_ABOUT_CARSET_TEXT) return FALSE;
  const auto* state = reinterpret_cast<const AboutCarSet*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
  if (!state) return FALSE;
  SetTextColor(dc, DISPLAY_TEXT_COLOUR);
  SetBkColor(dc, INFO_DARK_RED);
  return reinterpret_cast<INT_PTR>(state->darkRed);
}

INT_PTR CALLBACK AboutCarSetProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnAboutCarSetInit(dialog, reinterpret_cast<AboutCarSet*>(lParam));
      return FALSE;  // the focus is on "Fermer"
    case WM_CTLCOLORSTATIC:  // a read-only edit asks with this one
    case WM_CTLCOLOREDIT:
      return OnAboutCarSetColour(dialog, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      CloseOnClick(dialog);
      return TRUE;
    case WM_COMMAND:  // "Fermer", Escape and the close box
      if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) EndDialog(dialog, IDCANCEL);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

bool RunCarSetInfoEditor(HWND owner) {
  return DialogBoxParamW(ResourceInstance(), MAKEINTRESOURCEW(IDD_INFO_EDITOR), owner, EditorProc, 0) > 0;
}

bool RunAboutCarSet(HWND owner) {
  AboutCarSet state{CreateSolidBrush(INFO_DARK_RED)};
  const INT_PTR result = DialogBoxParamW(ResourceInstance(), MAKEINTRESOURCEW(IDD_ABOUT_CARSET), owner,
                                         AboutCarSetProc, reinterpret_cast<LPARAM>(&state));
  DeleteObject(state.darkRed);  // the dialog is gone, and with it the last use of the brush
  return result > 0;
}
