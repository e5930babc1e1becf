/*
 * Measures a control's text in the control's own font against the room it has and, where the text
 * is too wide, puts the whole of it in a tooltip. The fitting functions differ in how they work
 * out that room and in how they cut the text, but each ends in SetTooltip, which adds, updates or
 * removes the control's entry. Controls with the same parent share one tooltip window, whose
 * handle is kept as a property of that parent, so no variable here carries state between calls.
 */
#include "ui/text_fit.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace {

const wchar_t* const TOOLTIP_PROPERTY = L"VelarikTextFitTooltip";

// One tooltip per dialog, made when a first text does not fit; the dialog owns it.
HWND TooltipOf(HWND dialog, bool create) {
  HWND tip = static_cast<HWND>(GetPropW(dialog, TOOLTIP_PROPERTY));
  // The property can outlive the window it names, so IsWindow decides whether the handle still
  // counts; a dead one is replaced when `create` is set.
  if ((tip && IsWindow(tip)) || !create) return tip && IsWindow(tip) ? tip : nullptr;
  // TTS_NOPREFIX keeps an ampersand in a name as written, and TTS_ALWAYSTIP shows the tip while
  // the dialog is inactive too.
  tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0,
                        0, dialog, nullptr, reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE)),
                        nullptr);
  if (tip) {
    // With a maximum width set, a long text wraps onto further lines.
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 600);
    SetPropW(dialog, TOOLTIP_PROPERTY, tip);
  }
  return tip;
}

HWND DialogOf(HWND control) {
  HWND parent = GetParent(control);
  return parent ? parent : control;
}

TTTOOLINFOW ToolFor(HWND control, wchar_t* text) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // uId holds a window handle, and the tooltip subclasses that window to see the mouse itself, so
  // the dialog need not relay messages.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = DialogOf(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text;
  return tool;
}

void SetTooltip(HWND control, const std::wstring& text) {
  // An empty text only looks for an existing tooltip window: with nothing to show and no entry to
  // remove, none is made.
  HWND tip = TooltipOf(DialogOf(control), !text.empty());
  if (!tip) return;
  std::vector<wchar_t> buffer(text.begin(), text.end());
  buffer.push_back(L'\0');
  wchar_t scratch[1024] = L"";  // TTM_GETTOOLINFO copies the tool's present text here
  TTTOOLINFOW tool = ToolFor(control, scratch);
  const bool present = SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
  tool = ToolFor(control, buffer.data());
  if (text.empty()) {
    if (present) SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  } else if (present) {
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  } else {
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

int TextWidth(HWND control, const std::wstring& text) {
  HDC dc = GetDC(control);
  if (!dc) return 0;
  // A fresh DC holds the system font, so the control's font must be selected or the width would be
  // that of another typeface.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx;
}

std::wstring TextOf(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
  GetWindowTextW(control, buffer.data(), length + 1);
  return buffer.data();
}

bool IsClass(HWND control, const wchar_t* name) {
  wchar_t found[32];
  return GetClassNameW(control, found, 32) && lstrcmpiW(found, name) == 0;
}

}  // namespace

void FitControlText(HWND control) {
  if (!control) return;
  const std::wstring text = TextOf(control);
  RECT client;
  GetClientRect(control, &client);
  const bool isStatic = IsClass(control, L"Static");
  // A button keeps room for its frame on both sides.
  const int room = client.right - (isStatic ? 0 : 2 * (GetSystemMetrics(SM_CXEDGE) + 2));
  const bool fits = TextWidth(control, text) <= room;
  if (isStatic) {
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    // Only the ellipsis bit changes. Setting a style does not repaint, hence the InvalidateRect,
    // and comparing first spares a repaint when nothing changed.
    const LONG wanted = fits ? (style & ~SS_ENDELLIPSIS) : (style | SS_ENDELLIPSIS);
    if (wanted != style) {
      SetWindowLongW(control, GWL_STYLE, wanted);
      InvalidateRect(control, nullptr, TRUE);
    }
  }
  SetTooltip(control, fits ? std::wstring() : text);
}

namespace {

// The width a button's text has: its frame for a push button, the box and its gap otherwise.
int ButtonTextRoom(HWND button) {
  RECT client;
  GetClientRect(button, &client);
  const LONG style = GetWindowLongW(button, GWL_STYLE);
  const LONG type = style & BS_TYPEMASK;
  // A check box or radio button with BS_PUSHLIKE is drawn as a push button, so it gets the frame's
  // allowance below.
  const bool boxed = (style & BS_PUSHLIKE) == 0 &&
                     (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                      type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE);
  if (boxed) return client.right - (GetSystemMetrics(SM_CXMENUCHECK) + TextWidth(button, L" ") + 2);
  return client.right - 2 * (GetSystemMetrics(SM_CXEDGE) + 2);
}

}  // namespace

void SetFittedButtonText(HWND button, const std::wstring& whole) {
  if (!button) return;
  const int room = ButtonTextRoom(button);
  std::wstring shown = whole;
  if (TextWidth(button, whole) > room) {
    const std::wstring ellipsis = L"\u2026";
    // Drops one character at a time from the end until the rest and the ellipsis fit; in a very
    // narrow button `keep` reaches 0 and the ellipsis stands alone.
    size_t keep = whole.size();
    while (keep > 0 && TextWidth(button, whole.substr(0, keep) + ellipsis) > room) --keep;
    shown = whole.substr(0, keep) + ellipsis;
  }
  if (TextOf(button) != shown) SetWindowTextW(button, shown.c_str());
  SetTooltip(button, shown == whole ? std::wstring() : whole);
}

void FitComboText(HWND combo) {
  if (!combo) return;
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  int widest = 0;
  std::wstring selected;
  // Without a selection this is CB_ERR (-1), which no index equals, so `selected` stays empty and
  // the tooltip entry is removed.
  const int current = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
  for (int i = 0; i < count; ++i) {
    const int length = static_cast<int>(SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0));
    if (length <= 0) continue;
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data()));
    const std::wstring entry = buffer.data();
    widest = std::max(widest, TextWidth(combo, entry));
    if (i == current) selected = entry;
  }
  RECT client;
  GetClientRect(combo, &client);
  // With an edge of 2 and a scroll bar of 17 pixels the margin is 10: a widest entry of 200 asks
  // for a list of 227, and a box 120 wide leaves 93 for the selected text.
  const int margin = 2 * GetSystemMetrics(SM_CXEDGE) + 6;
  SendMessageW(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(std::max<int>(client.right, widest + margin + GetSystemMetrics(SM_CXVSCROLL))), 0);
  const int room = client.right - GetSystemMetrics(SM_CXVSCROLL) - margin;
  SetTooltip(combo, TextWidth(combo, selected) <= room ? std::wstring() : selected);
}

std::wstring FittedTooltipText(HWND control) {
  HWND tip = TooltipOf(DialogOf(control), false);
  if (!tip) return {};
  wchar_t text[1024] = L"";
  TTTOOLINFOW tool = ToolFor(control, text);
  if (!SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) return {};
  return text;
}
