// The "Veuillez Patienter..." window. It only shows: the operation runs on this same thread and
// pumps no messages, and nothing in the window can stop it (Enter, Escape and the close box are
// swallowed). Every call checks that the window still exists, so an operation that did not open
// it (nothing to do) runs the same code without effect.
#include "ui/progress_window.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "resources/resource_ids.h"
#include "text/text_encoding.h"
#include "ui/app_globals.h"
#include "ui/dialog_text.h"
#include "ui/user_dialogs.h"

namespace {

constexpr size_t PROGRESS_TEXT_CAPACITY = 63;  // a template or an item name
constexpr int PROGRESS_RANGE_MAX = 0xFFFF;     // the bar's range is 16-bit

bool IsProgressWindow(HWND window) { return window && IsWindow(window); }

// Painting at once costs about a millisecond a control under Wine (its progress bar paints itself
// on every change), and a save or an export steps a few hundred times: the window is painted at
// most once in this interval, which the eye cannot tell from every step. Its texts and the bar's
// position are always up to date; only the painting waits.
constexpr DWORD PROGRESS_PAINT_INTERVAL_MS = 40;
DWORD lastPaint = 0;
bool barBehind = false;  // the bar moved without painting itself

bool PaintDue() { return GetTickCount() - lastPaint >= PROGRESS_PAINT_INTERVAL_MS; }

void PaintNow(HWND window) {
  if (barBehind) InvalidateRect(GetDlgItem(window, IDC_PROGRESS_BAR), nullptr, FALSE);
  barBehind = false;
  UpdateWindow(window);  // the window and every control waiting to be painted
  lastPaint = GetTickCount();
}

void PaintWhenDue(HWND window) {
  if (PaintDue()) PaintNow(window);
}

void OnProgressInit(HWND window) {
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(App().appIcon));
  CentreOverMainWindow(window);
  const int total = std::clamp<int>(App().progressTotal, 0, PROGRESS_RANGE_MAX);
  SendDlgItemMessageW(window, IDC_PROGRESS_BAR, PBM_SETRANGE, 0, MAKELPARAM(0, total));
  SendDlgItemMessageW(window, IDC_PROGRESS_BAR, PBM_SETSTEP, 1, 0);
}

INT_PTR CALLBACK ProgressProc(HWND window, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnProgressInit(window);
      return TRUE;
    case WM_COMMAND:  // Enter, Escape: there is nothing to cancel
    case WM_CLOSE:    // the close box likewise
      return TRUE;
  }
  return FALSE;
}

// The file name and extension of a path, without its folders.
std::string FileNameOf(const char* path) {
  const std::string text = path ? path : "";
  const size_t slash = text.find_last_of("\\/:");
  return slash == std::string::npos ? text : text.substr(slash + 1);
}

HWND OpenWindow() { return AsWindow(App().progressWindow); }

void ReporterSetFile(void*, const char* path, unsigned templateControl) {
  SetProgressFile(OpenWindow(), path, templateControl);
}
void ReporterSetAction(void*, unsigned templateControl, unsigned itemControl) {
  SetProgressAction(OpenWindow(), templateControl, itemControl);
}
void ReporterSetCounter(void*, int n, int total) { SetProgressCounter(OpenWindow(), n, total); }
void ReporterStep(void*, int delta) { StepProgress(OpenWindow(), delta); }

}  // namespace

HWND OpenProgressWindow() {
  HWND window = CreateDialogParamW(ResourceInstance(), MAKEINTRESOURCEW(IDD_PROGRESS), MainWindow(),
                                   ProgressProc, 0);
  App().progressWindow = window;
  return window;
}

void ShowProgressWindow() {
  HWND window = OpenWindow();
  if (!IsProgressWindow(window)) return;
  ShowWindow(window, SW_SHOW);
  PaintNow(window);
}

// What the window covered is painted again at once: the operation that closes it often goes on
// without a message loop (the start-up preparations run one after the other), and until the next
// paint the main window would show a hole where the window stood.
void RepaintUnder(const RECT& covered) {
  HWND main = MainWindow();
  if (!main || !IsWindow(main)) return;
  RECT area = covered;
  MapWindowPoints(HWND_DESKTOP, main, reinterpret_cast<POINT*>(&area), 2);
  RedrawWindow(main, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CloseProgressWindow() {
  HWND window = OpenWindow();
  App().progressWindow = nullptr;
  if (!IsProgressWindow(window)) return;
  RECT covered{};
  const bool shown = IsWindowVisible(window) && GetWindowRect(window, &covered);
  DestroyWindow(window);
  if (shown) RepaintUnder(covered);
}

void SetProgressFile(HWND window, const char* path, unsigned templateControl) {
  if (!IsProgressWindow(window)) return;
  std::wstring text;
  if (templateControl != 0)
    text = DialogItemText(window, static_cast<int>(templateControl), PROGRESS_TEXT_CAPACITY);
  else
    text = WideFromCp1252(Cp1252Upper(FileNameOf(path)));
  SetDlgItemTextW(window, IDC_PROGRESS_FILE, text.c_str());
  PaintWhenDue(window);
}

void SetProgressAction(HWND window, unsigned templateControl, unsigned itemControl) {
  if (!IsProgressWindow(window)) return;
  const std::wstring item = DialogItemText(window, static_cast<int>(itemControl), PROGRESS_TEXT_CAPACITY);
  std::wstring action = item;
  if (templateControl != 0)
    action = FormatWithText(DialogItemText(window, static_cast<int>(templateControl), PROGRESS_TEXT_CAPACITY), item);
  SetDlgItemTextW(window, IDC_PROGRESS_ACTION, action.c_str());
  PaintWhenDue(window);
}

void SetProgressCounter(HWND window, int n, int total) {
  if (!IsProgressWindow(window)) return;
  const std::wstring format = DialogItemText(window, IDC_PROGRESS_COUNTER_FORMAT, PROGRESS_TEXT_CAPACITY);
  SetDlgItemTextW(window, IDC_PROGRESS_COUNTER, FormatNumbers(format, {n, total}).c_str());
  PaintWhenDue(window);
}

void StepProgress(HWND window, int delta) {
  if (!IsProgressWindow(window)) return;
  HWND bar = GetDlgItem(window, IDC_PROGRESS_BAR);
  if (PaintDue()) {
    SendMessageW(bar, PBM_DELTAPOS, static_cast<WPARAM>(delta), 0);
    PaintNow(window);
    return;
  }
  // Moved with its painting switched off; painted with the rest of the window when that is due.
  SendMessageW(bar, WM_SETREDRAW, FALSE, 0);
  SendMessageW(bar, PBM_DELTAPOS, static_cast<WPARAM>(delta), 0);
  SendMessageW(bar, WM_SETREDRAW, TRUE, 0);
  barBehind = true;
}

void HideEscapeHint(HWND window) {
  if (!IsProgressWindow(window)) return;
  ShowWindow(GetDlgItem(window, IDC_PROGRESS_ESCAPE_HINT), SW_HIDE);
}

ProgressReporter ProgressWindowReporter() {
  ProgressReporter reporter;
  reporter.setFile = ReporterSetFile;
  reporter.setAction = ReporterSetAction;
  reporter.setCounter = ReporterSetCounter;
  reporter.step = ReporterStep;
  return reporter;
}
