#include "ui/driver_aids_dialog.h"

#include <string>

#include "game/driver_aids_table.h"
#include "resources/ids_tools.h"
#include "ui/app_globals.h"
#include "ui/help_manual.h"
#include "ui/tool_editor_buttons.h"
#include "ui/user_dialogs.h"

namespace {

constexpr int ICON_WIDTH = 15;
constexpr int ICON_HEIGHT = 16;

// The aids' colours: each column's icon is a rounded badge with its key name.
constexpr COLORREF AID_COLOURS[DRIVER_AID_COUNT] = {RGB(200, 40, 40),  RGB(40, 110, 200), RGB(40, 160, 70),
                                                    RGB(150, 90, 30),  RGB(200, 170, 20), RGB(130, 60, 170),
                                                    RGB(20, 150, 150), RGB(220, 110, 20)};
constexpr COLORREF DIMMED_FILL = RGB(150, 150, 150);
constexpr COLORREF DIMMED_TEXT = RGB(205, 205, 205);

struct DriverAidsEditor {
  DriverAidLevels levels{};
  HBITMAP bright[DRIVER_AID_COUNT] = {};
  HBITMAP dimmed[DRIVER_AID_COUNT] = {};
  bool filling = false;
};

DriverAidsEditor* EditorOf(HWND dialog) {
  return reinterpret_cast<DriverAidsEditor*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
}

int BoxOf(int level, int column) { return IDC_AIDS_BOX_FIRST + DRIVER_AID_COUNT * level + column; }

// --- The sixteen icons, drawn by the program -----------------------------------------------------

HBITMAP DrawAidIcon(int column, bool offered) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, ICON_WIDTH, ICON_HEIGHT);
  ReleaseDC(nullptr, screen);
  if (!dc || !bitmap) {
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    return nullptr;
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, ICON_WIDTH, ICON_HEIGHT};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  HBRUSH fill = CreateSolidBrush(offered ? AID_COLOURS[column] : DIMMED_FILL);
  HGDIOBJ oldBrush = SelectObject(dc, fill);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  RoundRect(dc, 0, 0, ICON_WIDTH + 1, ICON_HEIGHT + 1, 6, 6);
  // The key's number as a column of bars: one bar per unit, in white, so the icons tell apart
  // without any font.
  HBRUSH mark = CreateSolidBrush(offered ? RGB(255, 255, 255) : DIMMED_TEXT);
  for (int bar = 0; bar <= column; ++bar) {
    const int x = 2 + (bar % 4) * 3, y = bar < 4 ? 3 : 9;
    const RECT r{x, y, x + 2, y + 4};
    FillRect(dc, &r, mark);
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  SelectObject(dc, old);
  DeleteObject(mark);
  DeleteObject(fill);
  DeleteDC(dc);
  return bitmap;
}

bool MakeIcons(DriverAidsEditor& editor) {
  for (int column = 0; column < DRIVER_AID_COUNT; ++column) {
    editor.bright[column] = DrawAidIcon(column, true);
    editor.dimmed[column] = DrawAidIcon(column, false);
    if (!editor.bright[column] || !editor.dimmed[column]) return false;
  }
  return true;
}

void FreeIcons(DriverAidsEditor& editor) {
  for (int column = 0; column < DRIVER_AID_COUNT; ++column) {
    if (editor.bright[column]) DeleteObject(editor.bright[column]);
    if (editor.dimmed[column]) DeleteObject(editor.dimmed[column]);
    editor.bright[column] = editor.dimmed[column] = nullptr;
  }
}

// --- Boxes and words ------------------------------------------------------------------------------

// A pressed box is an aid not offered: it shows the dimmed icon.
void ShowBoxImage(HWND dialog, const DriverAidsEditor& editor, int level, int column) {
  const bool pressed = IsDlgButtonChecked(dialog, BoxOf(level, column)) == BST_CHECKED;
  SendDlgItemMessageW(dialog, BoxOf(level, column), BM_SETIMAGE, IMAGE_BITMAP,
                      reinterpret_cast<LPARAM>(pressed ? editor.dimmed[column] : editor.bright[column]));
}

void ShowWords(HWND dialog, DriverAidsEditor& editor) {
  editor.filling = true;
  for (int level = 0; level < DRIVER_AID_LEVELS; ++level) {
    bool offered[DRIVER_AID_COUNT];
    DecodeDriverAidWord(editor.levels.words[level], offered);
    for (int column = 0; column < DRIVER_AID_COUNT; ++column) {
      CheckDlgButton(dialog, BoxOf(level, column), offered[column] ? BST_UNCHECKED : BST_CHECKED);
      ShowBoxImage(dialog, editor, level, column);
    }
  }
  editor.filling = false;
}

void TakeWords(HWND dialog, DriverAidsEditor& editor) {
  for (int level = 0; level < DRIVER_AID_LEVELS; ++level) {
    bool offered[DRIVER_AID_COUNT];
    for (int column = 0; column < DRIVER_AID_COUNT; ++column)
      offered[column] = IsDlgButtonChecked(dialog, BoxOf(level, column)) != BST_CHECKED;
    editor.levels.words[level] = EncodeDriverAidWord(offered);
  }
}

// --- Buttons -----------------------------------------------------------------------------------

void OnImport(HWND dialog, DriverAidsEditor& editor) {
  if (ImportToolValues(dialog, editor.levels, TransferDriverAids)) ShowWords(dialog, editor);
}

void OnExport(HWND dialog, DriverAidsEditor& editor) {
  TakeWords(dialog, editor);
  ExportToolValues(dialog, editor.levels, TransferDriverAids);
}

void OnAidsCommand(HWND dialog, DriverAidsEditor& editor, int control, int notification) {
  if (editor.filling || notification != BN_CLICKED) return;
  if (control >= IDC_AIDS_BOX_FIRST && control < IDC_AIDS_BOX_FIRST + DRIVER_AID_LEVELS * DRIVER_AID_COUNT) {
    const int n = control - IDC_AIDS_BOX_FIRST;
    ShowBoxImage(dialog, editor, n / DRIVER_AID_COUNT, n % DRIVER_AID_COUNT);
    return;
  }
  switch (control) {
    case IDC_AIDS_IMPORT: OnImport(dialog, editor); return;
    case IDC_AIDS_EXPORT: OnExport(dialog, editor); return;
    case IDC_AIDS_DEFAULTS:
      SetDefaultDriverAids(editor.levels);
      ShowWords(dialog, editor);
      return;
    case IDCANCEL:
    case IDOK: EndDialog(dialog, IDCANCEL); return;
  }
}

BOOL OnAidsInit(HWND dialog, DriverAidsEditor& editor) {
  SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&editor));
  const AppState& app = App();
  if (app.appIcon) SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(app.appIcon));
  CentreOverMainWindow(dialog);
  if (!MakeIcons(editor)) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  for (int column = 0; column < DRIVER_AID_COUNT; ++column)
    SendDlgItemMessageW(dialog, IDC_AIDS_LEGEND_FIRST + column, STM_SETIMAGE, IMAGE_BITMAP,
                        reinterpret_cast<LPARAM>(editor.bright[column]));
  SetDefaultDriverAids(editor.levels);
  ShowWords(dialog, editor);
  const bool usable = app.exeStatus >= 0;
  EnableWindow(GetDlgItem(dialog, IDC_AIDS_IMPORT), usable);
  EnableWindow(GetDlgItem(dialog, IDC_AIDS_EXPORT), usable);
  return TRUE;
}

INT_PTR CALLBACK AidsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnAidsInit(dialog, *reinterpret_cast<DriverAidsEditor*>(lParam));
  DriverAidsEditor* editor = EditorOf(dialog);
  if (!editor) return FALSE;
  switch (message) {
    case WM_HELP:  // F1
      OpenManualSection(dialog, ManualDialog::DriverAidsEditor);
      return TRUE;
    case WM_COMMAND:
      OnAidsCommand(dialog, *editor, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_DESTROY:
      SetWindowLongPtrW(dialog, GWLP_USERDATA, 0);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

bool RunDriverAidsEditor(HWND owner) {
  DriverAidsEditor editor;
  const bool ended = RunToolEditorDialog(owner, IDD_DRIVER_AIDS_EDITOR, AidsDialogProc, &editor);
  FreeIcons(editor);
  return ended;
}
