/*
 * Runs the modal dialog that edits a table of camera values, one camera at a time. RunCameraEditor
 * owns the CameraEditor on its stack, and the dialog keeps a pointer to it in its user data. The
 * edits hold the shown camera as text, written there from the table by ShowCamera. Before another
 * camera is shown or the table is exported, Validate checks the edits and StoreCamera copies them
 * back. Closing the dialog drops the table, so values outlive it only through an export.
 */
#include "ui/camera_dialog.h"

#include <string>

#include "game/camera_table.h"
#include "resources/ids_tools.h"
#include "ui/app_globals.h"
#include "ui/help_manual.h"
#include "ui/page_support.h"
#include "ui/tool_editor_buttons.h"
#include "ui/user_dialogs.h"
#include "ui/wide_text.h"

namespace {

struct CameraEditor {
  CameraSettings table{};
  int shown = 0;  // the camera whose values the edits show
  bool filling = false;  // set while the dialog fills its controls or shows a message
};

// Null before WM_INITDIALOG has stored the pointer and after WM_DESTROY has cleared it.
CameraEditor* EditorOf(HWND dialog) { return reinterpret_cast<CameraEditor*>(GetWindowLongPtrW(dialog, GWLP_USERDATA)); }

// A signed decimal number, or false for anything else (a sign alone, other characters).
bool ParseSigned(const std::string& text, long& value) {
  // For "-12" the sign sets negative, the digits build 1 and then 12, and the value is -12. On a
  // false return the value is left as it was.
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  long magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > 1000000) magnitude = 1000000;  // far outside every range, never overflowing
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

long EditNumber(HWND dialog, int value) {
  long number = 0;
  if (!ParseSigned(ControlAnsiText(dialog, IDC_CAMERA_VALUE_FIRST + value, 16), number)) number = 0;
  return number;
}

// "Camera [%.2d]" filled with a camera's number, 1..9.
std::wstring RadioCaption(const std::wstring& format, int number) {
  // The template's text is searched for the placeholder and not used as a format itself: number 3
  // turns "Camera [%.2d]" into "Camera [03]". Without a placeholder the caption is the text
  // unchanged.
  wchar_t digits[8];
  swprintf(digits, 8, L"%.2d", number);
  std::wstring caption = format;
  const size_t at = caption.find(L"%.2d");
  if (at != std::wstring::npos) caption.replace(at, 4, digits);
  return caption;
}

void ShowCamera(HWND dialog, CameraEditor& editor) {
  // While filling is set, OnCameraCommand ignores what the dialog's own changes send. The detour
  // through UINT keeps negative values, because TRUE makes SetDlgItemInt read the number as
  // signed.
  editor.filling = true;
  for (int value = 0; value < CAMERA_VALUE_COUNT; ++value)
    SetDlgItemInt(dialog, IDC_CAMERA_VALUE_FIRST + value, static_cast<UINT>(editor.table.values[editor.shown][value]), TRUE);
  CheckRadioButton(dialog, IDC_CAMERA_RADIO_FIRST, IDC_CAMERA_RADIO_FIRST + CAMERA_COUNT - 1,
                   IDC_CAMERA_RADIO_FIRST + editor.shown);
  editor.filling = false;
}

// The shown camera's edits into the table; only after they passed the validation.
void StoreCamera(HWND dialog, CameraEditor& editor) {
  for (int value = 0; value < CAMERA_VALUE_COUNT; ++value)
    editor.table.values[editor.shown][value] = static_cast<int16_t>(EditNumber(dialog, value));
}

int MessageOf(int value) {
  switch (CameraValueKindOf(value)) {
    case CAMERA_COORDINATE: return IDC_CAMERA_MESSAGE_COORDINATE;
    case CAMERA_ANGLE: return IDC_CAMERA_MESSAGE_ANGLE;
    case CAMERA_OTHER: break;
  }
  return IDC_CAMERA_MESSAGE_VALUE;
}

bool Validate(HWND dialog, CameraEditor& editor) {
  for (int value = 0; value < CAMERA_VALUE_COUNT; ++value) {
    const int edit = IDC_CAMERA_VALUE_FIRST + value;
    const std::string typed = ControlAnsiText(dialog, edit, 16);
    if (typed.empty()) {
      editor.filling = true;
      SetDlgItemTextW(dialog, edit, L"0");
      editor.filling = false;
    }
    long number = 0;
    const CameraValueRange range = CameraRangeOf(value);
    // An empty edit leaves number at 0, and that 0 still has to lie within the range. typed keeps
    // the text from before the 0 was written, so the test for empty text holds here.
    if ((typed.empty() || ParseSigned(typed, number)) && number >= range.minimum && number <= range.maximum) continue;
    editor.filling = true;
    ShowError(dialog, 0, WideFromCp1252(TemplateText(dialog, MessageOf(value))).c_str());
    // The click that led here may already have checked another camera's button, so the shown
    // camera's is checked again before the focus moves to the failing edit.
    CheckRadioButton(dialog, IDC_CAMERA_RADIO_FIRST, IDC_CAMERA_RADIO_FIRST + CAMERA_COUNT - 1,
                     IDC_CAMERA_RADIO_FIRST + editor.shown);
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, edit)), TRUE);
    editor.filling = false;
    return false;
  }
  return true;
}

// --- Actions -----------------------------------------------------------------------------------

void OnChooseCamera(HWND dialog, CameraEditor& editor, int camera) {
  if (camera == editor.shown) return;
  // On a refused value shown stays the same, so the edits still belong to the camera they are
  // stored under. Setting shown before StoreCamera would write them into the wrong camera.
  if (!Validate(dialog, editor)) return;
  StoreCamera(dialog, editor);
  editor.shown = camera;
  ShowCamera(dialog, editor);
}

void OnImport(HWND dialog, CameraEditor& editor) {
  // The edits are not validated or stored first, since a successful import replaces them through
  // ShowCamera.
  if (ImportToolValues(dialog, editor.table, TransferCameras, &editor.filling)) ShowCamera(dialog, editor);
}

void OnExport(HWND dialog, CameraEditor& editor) {
  if (!Validate(dialog, editor)) return;
  StoreCamera(dialog, editor);
  ExportToolValues(dialog, editor.table, TransferCameras, &editor.filling);
}

void OnCameraCommand(HWND dialog, CameraEditor& editor, int control, int notification) {
  if (editor.filling || notification != BN_CLICKED) return;
  if (control >= IDC_CAMERA_RADIO_FIRST && control < IDC_CAMERA_RADIO_FIRST + CAMERA_COUNT) {
    OnChooseCamera(dialog, editor, control - IDC_CAMERA_RADIO_FIRST);
    return;
  }
  switch (control) {
    case IDC_CAMERA_IMPORT: OnImport(dialog, editor); return;
    case IDC_CAMERA_EXPORT: OnExport(dialog, editor); return;
    case IDC_CAMERA_DEFAULTS:
      SetDefaultCameras(editor.table, App().exeStatus);
      ShowCamera(dialog, editor);
      return;
    case IDCANCEL:
    // Enter can arrive as IDOK and closes like Cancel, without validating the edits.
    case IDOK: EndDialog(dialog, IDCANCEL); return;
  }
}

// The up arrow adds one, the down arrow takes one away, within the value's range.
void OnSpin(HWND dialog, CameraEditor& editor, HWND bar, int action) {
  const int value = GetDlgCtrlID(bar) - IDC_CAMERA_SPIN_FIRST;
  if (value < 0 || value >= CAMERA_VALUE_COUNT) return;
  int step = 0;
  if (action == SB_LINEUP || action == SB_PAGEUP) step = 1;
  if (action == SB_LINEDOWN || action == SB_PAGEDOWN) step = -1;
  // Other scroll codes, such as SB_ENDSCROLL when the button is released, leave the step at 0 and
  // change nothing.
  if (step == 0) return;
  const CameraValueRange range = CameraRangeOf(value);
  // Text that is no number counts as 0 here, so the arrows also replace it with a number; at the
  // range's maximum one more step is limited back to it.
  long number = EditNumber(dialog, value) + step;
  if (number < range.minimum) number = range.minimum;
  if (number > range.maximum) number = range.maximum;
  editor.filling = true;
  SetDlgItemInt(dialog, IDC_CAMERA_VALUE_FIRST + value, static_cast<UINT>(number), TRUE);
  editor.filling = false;
}

BOOL OnCameraInit(HWND dialog, CameraEditor& editor) {
  SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&editor));
  const AppState& app = App();
  if (app.appIcon) SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(app.appIcon));
  CentreOverMainWindow(dialog);
  const std::wstring format = WideFromCp1252(TemplateText(dialog, IDC_CAMERA_FORMAT_RADIO));
  for (int camera = 0; camera < CAMERA_COUNT; ++camera)
    SetDlgItemTextW(dialog, IDC_CAMERA_RADIO_FIRST + camera, RadioCaption(format, camera + 1).c_str());
  editor.shown = 0;
  SetDefaultCameras(editor.table, app.exeStatus);
  for (int value = 0; value < CAMERA_VALUE_COUNT; ++value)
    SendDlgItemMessageW(dialog, IDC_CAMERA_VALUE_FIRST + value, EM_LIMITTEXT,
                        static_cast<WPARAM>(CameraRangeOf(value).editLength), 0);
  ShowCamera(dialog, editor);
  // With a negative exeStatus the defaults and the edits still work; the two transfers are shut
  // off.
  const bool usable = app.exeStatus >= 0;
  EnableWindow(GetDlgItem(dialog, IDC_CAMERA_IMPORT), usable);
  EnableWindow(GetDlgItem(dialog, IDC_CAMERA_EXPORT), usable);
  SetFocus(GetDlgItem(dialog, IDCANCEL));
  return FALSE;  // the focus is set
}

INT_PTR CALLBACK CameraDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnCameraInit(dialog, *reinterpret_cast<CameraEditor*>(lParam));
  CameraEditor* editor = EditorOf(dialog);
  if (!editor) return FALSE;
  switch (message) {
    case WM_HELP:  // F1
      OpenManualSection(dialog, ManualDialog::CameraEditor);
      return TRUE;
    case WM_COMMAND:
      OnCameraCommand(dialog, *editor, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_VSCROLL:
      OnSpin(dialog, *editor, reinterpret_cast<HWND>(lParam), LOWORD(wParam));
      return TRUE;
    case WM_DESTROY:
      SetWindowLongPtrW(dialog, GWLP_USERDATA, 0);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

bool RunCameraEditor(HWND owner) {
  CameraEditor editor;
  return RunToolEditorDialog(owner, IDD_CAMERA_EDITOR, CameraDialogProc, &editor);
}

bool ValidateCameraFields(HWND dialog) {
  CameraEditor* editor = EditorOf(dialog);
  return editor && Validate(dialog, *editor);
}
