#include "ui/page_support.h"

#include "ui/app_globals.h"
#include "ui/main_window.h"
#include "ui/page_host.h"
#include "ui/wide_text.h"

namespace {
constexpr int TEMPLATE_TEXT_CAPACITY = 256;
}  // namespace

std::string TemplateText(HWND dialog, int control) {
  wchar_t text[TEMPLATE_TEXT_CAPACITY] = L"";
  GetDlgItemTextW(dialog, control, text, TEMPLATE_TEXT_CAPACITY);
  return Cp1252FromWide(text);
}

bool SetControlText(HWND dialog, int control, const std::string& ansi) {
  const std::wstring wanted = WideFromCp1252(ansi);
  wchar_t current[TEMPLATE_TEXT_CAPACITY] = L"";
  HWND window = GetDlgItem(dialog, control);
  if (!window) return false;
  const int n = GetWindowTextW(window, current, TEMPLATE_TEXT_CAPACITY);
  if (n < TEMPLATE_TEXT_CAPACITY - 1 && wanted == current) return false;
  SetWindowTextW(window, wanted.c_str());
  return true;
}

std::string ControlAnsiText(HWND dialog, int control, size_t capacity) {
  std::wstring text(capacity + 1, L'\0');
  const int n = GetDlgItemTextW(dialog, control, text.data(), static_cast<int>(capacity + 1));
  text.resize(static_cast<size_t>(n > 0 ? n : 0));
  return Cp1252FromWide(text);
}

void ShowControl(HWND dialog, int control, bool shown) {
  HWND window = GetDlgItem(dialog, control);
  // Read from the style, not IsWindowVisible: a hidden page's children count as hidden there.
  // Under Wine even a ShowWindow that changes nothing costs a round trip.
  if (!window || ((GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0) == shown) return;
  ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
}

void PostCarSetReloaded() {
  const AppState& app = App();
  if (app.teamListWindow) PostMessageW(AsWindow(app.teamListWindow), MSG_CARSET_RELOADED, 0, 0);
  if (app.currentPage) PostMessageW(AsWindow(app.currentPage), MSG_CARSET_RELOADED, 0, 0);
}

// An empty page: it takes its place, and frees its tab's buffer when destroyed, as every page does.
INT_PTR PlaceholderPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(page, GWLP_USERDATA, lParam);
      const POINT origin = PageOriginFor(static_cast<int>(lParam));
      SetWindowPos(page, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return FALSE;
    }
    case WM_DESTROY:
      FreePageBuffer(static_cast<int>(GetWindowLongPtrW(page, GWLP_USERDATA)));
      return TRUE;
  }
  return FALSE;
}
