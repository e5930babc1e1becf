// Every page and dialog at the screen's DPI (the test program runs at 96 here, and at 120 and 144
// through tools/wine/dpi-run): no static, button, check box or radio button cuts its text (the
// text's extent in the control's own font fits the room the control gives it), and no two visible
// controls of one window overlap, nor does a control cover a group box's title.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "configured_start_fixture.h"
#include "livery_pages_fixture.h"
#include "resources/resource_ids.h"
#include "ui/page_host.h"
#include "ui/text_fit.h"

namespace {

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

RECT RectInParentOf(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The size the text takes in the control's font; with `wrapWidth` > 0 wrapped at that width.
SIZE TextExtent(HWND control, const std::wstring& text, int wrapWidth, UINT extraFormat) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT r{0, 0, wrapWidth > 0 ? wrapWidth : 10000, 0};
  UINT format = DT_CALCRECT | extraFormat | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

bool IsBoxed(LONG style) {
  const LONG type = style & BS_TYPEMASK;
  return (style & BS_PUSHLIKE) == 0 &&
         (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
          type == BS_3STATE || type == BS_AUTO3STATE);
}

std::string Sizes(int need, int room) {
  return std::to_string(need) + " pixels in " + std::to_string(room);
}

// What cuts the control's text, or an empty text when it fits (or has nothing to fit).
std::string CutText(HWND control) {
  const std::wstring cls = ClassOf(control);
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  std::wstring text = WindowText(control);
  if (text.empty() || !FittedTooltipText(control).empty()) return "";  // cut on purpose, whole in a tooltip
  const UINT prefix = 0;  // mnemonics: "&" takes no room, DrawText without DT_NOPREFIX hides it
  RECT client;
  GetClientRect(control, &client);
  SIZE need{};
  int room = client.right;
  if (lstrcmpiW(cls.c_str(), L"Static") == 0) {
    const LONG type = style & SS_TYPEMASK;
    if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE)
      return "";  // pictures, frames, owner-drawn
    if (style & (SS_ENDELLIPSIS | SS_PATHELLIPSIS | SS_WORDELLIPSIS)) return "";
    const UINT noPrefix = (style & SS_NOPREFIX) ? DT_NOPREFIX : prefix;
    const bool wraps = type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE;
    need = TextExtent(control, text, wraps ? room : 0, noPrefix | DT_EXPANDTABS);
    if (!wraps && need.cx > room) return "wider than its control: " + Sizes(need.cx, room);
    if (wraps && need.cy > client.bottom) return "taller than its control once wrapped";
    if (wraps && need.cx > room) return "a word wider than its control";
    return "";
  }
  if (lstrcmpiW(cls.c_str(), L"Button") != 0) return "";
  const LONG type = style & BS_TYPEMASK;
  if (type == BS_OWNERDRAW) return "";
  if (type == BS_GROUPBOX) {
    need = TextExtent(control, text, 0, 0);
    return need.cx + 2 * GetSystemMetrics(SM_CXEDGE) + 8 > room ? "title wider than its group" : "";
  }
  if (IsBoxed(style)) room -= GetSystemMetrics(SM_CXMENUCHECK) + 4;
  else room -= 2 * (GetSystemMetrics(SM_CXEDGE) + 1);
  const bool multiline = (style & BS_MULTILINE) != 0;
  need = TextExtent(control, text, multiline ? room : 0, 0);
  if (need.cx > room) return "wider than its control: " + Sizes(need.cx, room);
  if (need.cy > client.bottom) return "taller than its control: " + Sizes(need.cy, client.bottom);
  return "";
}

bool CountsForOverlap(HWND control) {
  if (!IsWindowVisible(control)) return false;
  const std::wstring cls = ClassOf(control);
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  if (lstrcmpiW(cls.c_str(), L"Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX) return false;
  if (cls == L"#32770" || cls == L"SysTabControl32") return false;  // pages lie on the tab control
  if (lstrcmpiW(cls.c_str(), L"Static") == 0) {
    const LONG type = style & SS_TYPEMASK;
    // Frames and pictures stand behind what they frame; the painted areas of a page likewise.
    if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE)
      return false;
    if (WindowText(control).empty()) return false;
  }
  return true;
}

std::string Describe(HWND control) {
  return "control " + std::to_string(GetDlgCtrlID(control)) + " \"" + Cp1252FromWide(WindowText(control)) + "\" (" +
         Cp1252FromWide(ClassOf(control)) + ")";
}

// Checks the children of `window` (and of its child dialogs), naming `where` in each failure.
void CheckWindow(HWND window, const std::string& where) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child)) children.push_back(child);
  for (HWND child : children) {
    const std::string cut = CutText(child);
    EXPECT_TRUE(cut.empty()) << where << ": " << Describe(child) << " cuts its text: " << cut;
  }
  for (size_t i = 0; i < children.size(); ++i) {
    if (!CountsForOverlap(children[i])) continue;
    const RECT a = RectInParentOf(children[i]);
    for (size_t j = i + 1; j < children.size(); ++j) {
      if (!CountsForOverlap(children[j])) continue;
      const RECT b = RectInParentOf(children[j]);
      RECT both;
      EXPECT_FALSE(IntersectRect(&both, &a, &b))
          << where << ": " << Describe(children[i]) << " and " << Describe(children[j]) << " overlap";
    }
  }
  // A group box's title is a band as high as its font's line at its top edge.
  for (HWND group : children) {
    if (ClassOf(group) != L"Button" || (GetWindowLongW(group, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX) continue;
    const std::wstring title = WindowText(group);
    if (title.empty()) continue;
    RECT band = RectInParentOf(group);
    const SIZE titleSize = TextExtent(group, title, 0, 0);
    band.left += 6;
    band.right = band.left + titleSize.cx + 4;
    band.bottom = band.top + titleSize.cy;
    for (HWND other : children) {
      if (other == group || !CountsForOverlap(other)) continue;
      const RECT r = RectInParentOf(other);
      RECT both;
      EXPECT_FALSE(IntersectRect(&both, &band, &r))
          << where << ": " << Describe(other) << " covers the title of the group \"" << Cp1252FromWide(title) << "\"";
    }
  }
  for (HWND child : children)
    if (ClassOf(child) == L"#32770") CheckWindow(child, where);
}

class TextFitAtDpi : public ConfiguredStartTest {
 protected:
  int Dpi() const {
    // A memory DC answers with the system's logical DPI, as the screen's would.
    HDC memory = CreateCompatibleDC(nullptr);
    const int dpi = GetDeviceCaps(memory, LOGPIXELSY);
    DeleteDC(memory);
    return dpi;
  }
  std::string At(const std::string& what) const { return what + " at " + std::to_string(Dpi()) + " DPI"; }
  void CheckDialog(int command, const wchar_t* title) {
    EXPECT_TRUE(InspectDialogOfCommand(command, title,
                                       [&](HWND dialog) { CheckWindow(dialog, At(Cp1252FromWide(title))); }))
        << Cp1252FromWide(title);
  }
};

}  // namespace

TEST_F(TextFitAtDpi, TheScreenIsAtTheDpiTheRunAskedFor) {
  const char* wanted = std::getenv("VELARIK_EXPECTED_DPI");
  EXPECT_EQ(Dpi(), wanted ? std::atoi(wanted) : 96);
}

TEST_F(TextFitAtDpi, EveryPageFitsItsTexts) {
  CheckWindow(main, At("the main window"));
  if (App().statusPage) CheckWindow(AsWindow(App().statusPage), At("the status page"));
  for (int tab = 0; tab < PAGE_TAB_COUNT; ++tab) {
    ClickTab(tab);
    ASSERT_EQ(ShownPageTab(), tab);
    const std::string page = At("tab " + Cp1252FromWide(WindowText(Page())) + std::to_string(tab));
    CheckWindow(Page(), page);
    if (PageTabAt(tab).showsTeamList) CheckWindow(TeamList(), At("the team list"));
  }
}

TEST_F(TextFitAtDpi, EveryDialogFitsItsTexts) {
  CheckDialog(IDM_GAME_IMPORT, L"Importer les fichiers provenant de Zarvora...");
  CheckDialog(IDM_GAME_EXPORT, L"Exporter les données dans les fichier de Zarvora ...");
  CheckDialog(IDM_TOOLS_DAMAGE, L"Editeur de domage de la voiture");
  CheckDialog(IDM_TOOLS_DRIVER_AIDS, L"Editeur D'aide Aux Pilotes");
  CheckDialog(IDM_TOOLS_CAMERAS, L"Editeur de Caméra Interne");
  CheckDialog(IDM_OPTIONS_CONFIGURATION, L"Velarik Configuration");
  CheckDialog(IDM_OPTIONS_CARSET_INFO, L"Editeur Des Informations Du Car Set");
  CheckDialog(IDM_HELP_ABOUT, L"About Velarik...");
  CheckDialog(IDM_HELP_DISCLAIMER, L"Disclaimer");
}
