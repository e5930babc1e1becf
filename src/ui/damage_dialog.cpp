/*
 * Edits the damage values in memory and draws a car picture in which the part or area being worked
 * on is highlighted. A DamageEditor, owned by RunDamageEditor and reached through the dialog's
 * user data, holds the values, the picture and the highlight. Keystrokes go from the edits into
 * the block, and leaving a field writes the clamped value back. The block reaches the outside only
 * through export, and import or the defaults replace it. Changing the focus or the area recolours
 * the picture and repaints its frame.
 */
#include "ui/damage_dialog.h"

#include <string>
#include <vector>

#include "game/damage_picture.h"
#include "game/damage_table.h"
#include "graphics/packed_dib.h"
#include "resources/ids_tools.h"
#include "ui/app_globals.h"
#include "ui/display.h"
#include "ui/help_manual.h"
#include "ui/page_support.h"
#include "ui/tool_editor_buttons.h"
#include "ui/user_dialogs.h"

namespace {

constexpr int COEFFICIENT_EDIT_LIMIT = 5;
constexpr int DAMAGE_EDIT_LIMIT = 5;
// Three digits suffice for values whose maximum is 255.
constexpr int REBOUND_EDIT_LIMIT = 3;
constexpr int AREA_COUNT = 3;

// Lives on the stack of RunDamageEditor for the whole modal run; the dialog only borrows the
// pointer, from WM_INITDIALOG to WM_DESTROY.
struct DamageEditor {
  DamageSettings block{};
  std::vector<uint8_t> markers;  // the picture with its region markers
  std::vector<uint8_t> dib;      // the picture as shown: a PackedDib
  HBITMAP bitmap = nullptr;
  int highlight = DAMAGE_HIGHLIGHT_CHASSIS;
  // True while the program itself writes an edit, so that OnDamageCommand ignores the resulting
  // notifications.
  bool filling = false;
};

// Null before WM_INITDIALOG and after WM_DESTROY; callers must test for it.
DamageEditor* EditorOf(HWND dialog) { return reinterpret_cast<DamageEditor*>(GetWindowLongPtrW(dialog, GWLP_USERDATA)); }

// Maps a value index to its edit: coefficients come first, collision values follow. With 22
// coefficients, index 23 is IDC_DAMAGE_COLLISION_FIRST + 1. IndexOf is the inverse and must change
// together with it.
int EditOf(int index) {
  return index < DAMAGE_COEFFICIENT_COUNT ? IDC_DAMAGE_COEFFICIENT_FIRST + index
                                          : IDC_DAMAGE_COLLISION_FIRST + index - DAMAGE_COEFFICIENT_COUNT;
}

int IndexOf(int control) {
  if (control >= IDC_DAMAGE_COEFFICIENT_FIRST && control < IDC_DAMAGE_COEFFICIENT_FIRST + DAMAGE_COEFFICIENT_COUNT)
    return control - IDC_DAMAGE_COEFFICIENT_FIRST;
  if (control >= IDC_DAMAGE_COLLISION_FIRST && control < IDC_DAMAGE_COLLISION_FIRST + 4)
    return DAMAGE_COEFFICIENT_COUNT + control - IDC_DAMAGE_COLLISION_FIRST;
  return -1;
}

// --- The picture ---------------------------------------------------------------------------------

// Inside the picture's frame, in the dialog's client coordinates.
RECT PictureRect(HWND dialog) {
  RECT frame;
  GetWindowRect(GetDlgItem(dialog, IDC_DAMAGE_PICTURE), &frame);
  // Converts the rectangle's two corners from screen to client coordinates in one call.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&frame), 2);
  InflateRect(&frame, -2, -2);
  return frame;
}

void PreparePicture(HWND dialog, DamageEditor& editor) {
  std::vector<uint8_t> pixels;
  ColourDamagePicture(editor.markers, editor.highlight, pixels);
  editor.dib.assign(DibSize(DAMAGE_PICTURE_WIDTH, DAMAGE_PICTURE_HEIGHT, VARIANT_SOFTWARE), 0);
  WriteDibHeader(editor.dib.data(), DAMAGE_PICTURE_WIDTH, DAMAGE_PICTURE_HEIGHT, VARIANT_SOFTWARE);
  uint8_t* rows = DibPixels(editor.dib.data());
  const size_t stride = DibStride(DAMAGE_PICTURE_WIDTH, 8);
  // Copied row by row because the coloured pixels are packed without gaps, while rows in the DIB
  // start `stride` bytes apart, which can be more than the width.
  for (int y = 0; y < DAMAGE_PICTURE_HEIGHT; ++y)
    std::copy(pixels.begin() + static_cast<ptrdiff_t>(y) * DAMAGE_PICTURE_WIDTH,
              pixels.begin() + static_cast<ptrdiff_t>(y + 1) * DAMAGE_PICTURE_WIDTH, rows + stride * static_cast<size_t>(y));
  MakeDisplayBitmap(editor.dib.data(), editor.bitmap);
  const RECT frame = PictureRect(dialog);
  // No background erase: the new picture is painted over the old one, which avoids flicker.
  InvalidateRect(dialog, &frame, FALSE);
}

void Highlight(HWND dialog, DamageEditor& editor, int highlight) {
  // The bitmap is tested as well because a new editor already has the chassis highlight; without
  // that test the first ShowArea would draw nothing.
  if (highlight == editor.highlight && editor.bitmap) return;
  editor.highlight = highlight;
  PreparePicture(dialog, editor);
}

void DrawPicture(HWND dialog, const DamageEditor& editor, HDC dc) {
  if (!editor.bitmap) return;
  const RECT frame = PictureRect(dialog);
  PaintImage(dc, frame.left, frame.top, frame.right, frame.bottom, editor.bitmap, 0, 0, DAMAGE_PICTURE_WIDTH,
             DAMAGE_PICTURE_HEIGHT);
}

// --- The values ----------------------------------------------------------------------------------

void ShowValue(HWND dialog, DamageEditor& editor, int index) {
  // SetDlgItemInt sends EN_CHANGE before it returns, so the flag has to be up only around this
  // call.
  editor.filling = true;
  SetDlgItemInt(dialog, EditOf(index), editor.block.values[index], FALSE);
  editor.filling = false;
}

void ShowValues(HWND dialog, DamageEditor& editor) {
  for (int i = 0; i < DAMAGE_VALUE_COUNT; ++i) ShowValue(dialog, editor, i);
}

// The edit's unsigned value, clamped to its maximum; negative or non-numeric text gives 0.
void StoreValue(HWND dialog, DamageEditor& editor, int index) {
  const std::string text = ControlAnsiText(dialog, EditOf(index), 16);
  uint64_t value = 0;
  for (char c : text) {
    // One foreign character discards everything read so far: "12a" and "-5" both give 0, as does
    // an empty edit.
    if (c < '0' || c > '9') {
      value = 0;
      break;
    }
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // Saturating at each digit keeps the next multiplication within 64 bits however long the text
    // is; 4294967296 becomes 4294967295, and ClampDamageValue then applies the value's own
    // maximum.
    if (value > 0xFFFFFFFFull) value = 0xFFFFFFFFull;
  }
  editor.block.values[index] = ClampDamageValue(index, value);
}

void StoreValues(HWND dialog, DamageEditor& editor) {
  for (int i = 0; i < DAMAGE_VALUE_COUNT; ++i) StoreValue(dialog, editor, i);
}

// --- Areas -------------------------------------------------------------------------------------

void ShowArea(HWND dialog, DamageEditor& editor, int area) {
  // An edit and its label share the offset k. Collision edits are not touched, so they stay
  // visible for every area.
  for (int k = 0; k < DAMAGE_COEFFICIENT_COUNT; ++k) {
    const bool shown = DamageGroupOf(k) == area;
    ShowControl(dialog, IDC_DAMAGE_COEFFICIENT_FIRST + k, shown);
    ShowControl(dialog, IDC_DAMAGE_LABEL_FIRST + k, shown);
  }
  // The area highlights follow one another from 22, so area 2 gives 24.
  Highlight(dialog, editor, DAMAGE_HIGHLIGHT_CHASSIS + area);
}

// --- Buttons -----------------------------------------------------------------------------------

void OnImport(HWND dialog, DamageEditor& editor) {
  // Storing and showing first settles half-typed text, so that a cancelled or failed import leaves
  // edits and block in agreement. The edits are filled again only if the import succeeded.
  StoreValues(dialog, editor);
  ShowValues(dialog, editor);
  if (ImportToolValues(dialog, editor.block, TransferDamageSettings)) ShowValues(dialog, editor);
}

void OnExport(HWND dialog, DamageEditor& editor) {
  // Makes the edits show exactly the clamped values that are about to be exported.
  StoreValues(dialog, editor);
  ShowValues(dialog, editor);
  ExportToolValues(dialog, editor.block, TransferDamageSettings);
}

void OnDefaults(HWND dialog, DamageEditor& editor) {
  SetDefaultDamage(editor.block);
  ShowValues(dialog, editor);
}

void OnValueEdit(HWND dialog, DamageEditor& editor, int index, int notification) {
  switch (notification) {
    // Stores without rewriting the text, which would disturb the typing; an excessive number
    // therefore stays visible until the field loses the focus.
    case EN_CHANGE: StoreValue(dialog, editor, index); return;
    case EN_KILLFOCUS:
      StoreValue(dialog, editor, index);
      ShowValue(dialog, editor, index);
      return;
    // A coefficient's index is also its highlight number, whereas collision values belong to no
    // part of the car.
    case EN_SETFOCUS: Highlight(dialog, editor, index < DAMAGE_COEFFICIENT_COUNT ? index : DAMAGE_HIGHLIGHT_NONE); return;
  }
}

void OnDamageCommand(HWND dialog, DamageEditor& editor, int control, int notification) {
  if (editor.filling) return;
  const int index = IndexOf(control);
  if (index >= 0) {
    // Edits are handled before the BN_CLICKED test below, which would drop their notifications.
    OnValueEdit(dialog, editor, index, notification);
    return;
  }
  if (control >= IDC_DAMAGE_AREA_FIRST && control < IDC_DAMAGE_AREA_FIRST + AREA_COUNT) {
    if (notification == BN_CLICKED) ShowArea(dialog, editor, control - IDC_DAMAGE_AREA_FIRST);
    return;
  }
  if (notification != BN_CLICKED) return;
  switch (control) {
    case IDC_DAMAGE_IMPORT: OnImport(dialog, editor); return;
    case IDC_DAMAGE_EXPORT: OnExport(dialog, editor); return;
    case IDC_DAMAGE_DEFAULTS: OnDefaults(dialog, editor); return;
    case IDCANCEL:
    case IDOK: EndDialog(dialog, IDCANCEL); return;
  }
}

// --- Opening and closing -------------------------------------------------------------------------

BOOL OnDamageInit(HWND dialog, DamageEditor& editor) {
  // Comes first, because messages sent during the rest of the set-up reach the procedure and need
  // the editor.
  SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&editor));
  const AppState& app = App();
  if (app.appIcon) SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(app.appIcon));
  CentreOverMainWindow(dialog);
  // Must be ready before ShowArea, which colours the picture from these markers.
  editor.markers = BuildDamagePicture();
  CheckRadioButton(dialog, IDC_DAMAGE_AREA_FIRST, IDC_DAMAGE_AREA_FIRST + AREA_COUNT - 1, IDC_DAMAGE_AREA_FIRST);
  ShowArea(dialog, editor, DAMAGE_GROUP_CHASSIS);
  for (int i = 0; i < DAMAGE_VALUE_COUNT; ++i) {
    const int limit = i < DAMAGE_COEFFICIENT_COUNT ? COEFFICIENT_EDIT_LIMIT
                      : DamageValueMaximum(i) == 255 ? REBOUND_EDIT_LIMIT
                                                     : DAMAGE_EDIT_LIMIT;
    SendDlgItemMessageW(dialog, EditOf(i), EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
  }
  SetDefaultDamage(editor.block);
  ShowValues(dialog, editor);
  // A negative status disables the exchange with the executable; editing and the defaults still
  // work.
  const bool usable = app.exeStatus >= 0;
  EnableWindow(GetDlgItem(dialog, IDC_DAMAGE_IMPORT), usable);
  EnableWindow(GetDlgItem(dialog, IDC_DAMAGE_EXPORT), usable);
  SetFocus(GetDlgItem(dialog, IDC_DAMAGE_AREA_FIRST));
  return FALSE;  // the focus is set
}

void OnDamagePaint(HWND dialog, const DamageEditor& editor) {
  PAINTSTRUCT ps;
  // BeginPaint is called even when there is no bitmap yet: it validates the region, and without it
  // WM_PAINT would keep coming.
  HDC dc = BeginPaint(dialog, &ps);
  DrawPicture(dialog, editor, dc);
  EndPaint(dialog, &ps);
}

INT_PTR CALLBACK DamageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnDamageInit(dialog, *reinterpret_cast<DamageEditor*>(lParam));
  DamageEditor* editor = EditorOf(dialog);
  // Messages such as WM_SETFONT arrive before WM_INITDIALOG and are left to the default handling.
  if (!editor) return FALSE;
  switch (message) {
    case WM_HELP:  // F1
      OpenManualSection(dialog, ManualDialog::DamageEditor);
      return TRUE;
    case WM_COMMAND:
      OnDamageCommand(dialog, *editor, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_PAINT:
      OnDamagePaint(dialog, *editor);
      return TRUE;
    case WM_PRINTCLIENT:  // a picture of the dialog (a screenshot or a test) gets the car too
      DrawPicture(dialog, *editor, reinterpret_cast<HDC>(wParam));
      return TRUE;
    case WM_DESTROY:
      // The bitmap is released while the editor is still reachable; clearing the pointer then
      // makes later messages find none.
      ReleaseDisplayBitmap(editor->bitmap);
      SetWindowLongPtrW(dialog, GWLP_USERDATA, 0);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

bool RunDamageEditor(HWND owner) {
  DamageEditor editor;
  // The editor travels as the creation parameter and comes back as lParam of WM_INITDIALOG. As the
  // run is modal, the local object outlives the dialog.
  return RunToolEditorDialog(owner, IDD_DAMAGE_EDITOR, DamageDialogProc, &editor);
}

int DamageEditorHighlight(HWND dialog) {
  const DamageEditor* editor = EditorOf(dialog);
  // -1 means that the dialog has no editor attached, which differs from the value for no
  // highlight.
  return editor ? editor->highlight : -1;
}
