#include "ui/doctor_dialog.h"

#include <cstring>
#include <string>
#include <vector>

#include "livery/crew_mask_files.h"
#include "resources/ids_install.h"
#include "transfer/installation_doctor.h"
#include "ui/app_globals.h"
#include "ui/dialog_text.h"
#include "ui/help_manual.h"
#include "ui/user_dialogs.h"

namespace {

struct DoctorDialogState {
  std::vector<std::wstring> lines;
};

void FillList(HWND dialog, const DoctorDialogState& state) {
  HWND list = GetDlgItem(dialog, IDC_DOCTOR_LIST);
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
  int widest = 0;
  for (const std::wstring& line : state.lines) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SIZE size{};
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
    if (size.cx > widest) widest = size.cx;
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  // Long lines (paths) scroll sideways rather than being cut.
  SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
}

// The whole list as text on the clipboard, one line per row.
void CopyList(HWND dialog, const DoctorDialogState& state) {
  std::wstring text;
  for (const std::wstring& line : state.lines) text += line + L"\r\n";
  if (!OpenClipboard(dialog)) return;
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (block) {
    if (void* at = GlobalLock(block)) {
      std::memcpy(at, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
      GlobalUnlock(block);
      if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
    } else {
      GlobalFree(block);
    }
  }
  CloseClipboard();
}

INT_PTR CALLBACK DoctorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<DoctorDialogState*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dialog, GWLP_USERDATA, lParam);
      FillList(dialog, *reinterpret_cast<DoctorDialogState*>(lParam));
      CentreOverMainWindow(dialog);
      return TRUE;
    case WM_HELP:  // F1
      OpenManualSection(dialog, ManualDialog::Diagnostic);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_DOCTOR_COPY && state) CopyList(dialog, *state);
      if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) EndDialog(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

bool RunDoctorDialog(HWND owner) {
  const AppState& app = App();
  UseCrewMaskFolder(CrewMaskFolderWith(app.settingsPath ? app.settingsPath : ""));
  DoctorDialogState state;
  for (const std::string& line : DoctorReportLines(DiagnoseInstallation(app.gameFolder ? app.gameFolder : "")))
    state.lines.push_back(WideFromUtf8(line));
  const INT_PTR result = DialogBoxParamW(ResourceInstance(), MAKEINTRESOURCEW(IDD_DOCTOR), owner, DoctorDialogProc,
                                         reinterpret_cast<LPARAM>(&state));
  return result != -1;
}
