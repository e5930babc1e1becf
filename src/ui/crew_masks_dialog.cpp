/*
 * Shows which mask fits a chosen generic crew texture, and moves masks out to a bitmap file and
 * back in. The combo box selection is the only state the dialog keeps: each action derives the
 * texture id from it and reads the game folder afresh. RunCrewMasksDialog selects the mask folder
 * before the dialog opens, since the state line and the import both use it. An import is checked,
 * confirmed by the user and stored at once, after which the state line is worked out again.
 */
#include "ui/crew_masks_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/file_checksum.h"
#include "graphics/bitmap_file.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "livery/crew_mask_bitmap.h"
#include "livery/crew_masks.h"
#include "resources/ids_install.h"
#include "resources/ids_pit_crew.h"
#include "ui/app_globals.h"
#include "ui/dialog_text.h"
#include "ui/user_dialogs.h"

namespace {

// A folder not yet configured becomes an empty string, because constructing a std::string from
// null is undefined.
std::string Game() { return App().gameFolder ? App().gameFolder : ""; }

int ChosenTexture(HWND dialog) {
  const LRESULT at = SendDlgItemMessageW(dialog, IDC_CREW_MASKS_TEXTURE, CB_GETCURSEL, 0, 0);
  // Relies on the list keeping the order in which OnInit adds the ids: entry 0 is
  // JAM_ID_GENERIC_CREW_FIRST, entry 3 is that id plus 3. Without a selection the first texture is
  // taken.
  return at == CB_ERR ? JAM_ID_GENERIC_CREW_FIRST : JAM_ID_GENERIC_CREW_FIRST + static_cast<int>(at);
}

// Which mask fits the chosen texture: the program's, the user's, or none.
void ShowState(HWND dialog) {
  const int jamId = ChosenTexture(dialog);
  std::vector<uint8_t> sheet;
  std::wstring text;
  if (!ReadUnpreparedCrewTexture(Game(), jamId, sheet)) {
    text = LoadText(IDS_CREW_MASKS_NO_TEXTURE);
  } else {
    JamShape shape;
    JamKnownShape(jamId, VARIANT_SOFTWARE, shape);
    // The sheet is 256 pixels wide at one byte each, so 100 rows would give 25600 bytes to match
    // against.
    const size_t n = static_cast<size_t>(shape.rows) * 256;
    const std::vector<CrewMaskData> masks = CrewMasksFor(jamId);
    const CrewMaskData* fit = FittingCrewMask(masks, DibPixels(sheet.data()), n);
    const CrewMask* builtIn = FindCrewMask(jamId);
    // The program's mask is recognised by content, not by where it came from, so an identical mask
    // of the user's is reported as built in. The size is compared before the bytes because
    // std::equal reads as many bytes from builtIn as fit holds.
    const bool isBuiltIn = fit && builtIn && fit->fingerprint == builtIn->fingerprint &&
                           fit->bytes.size() == builtIn->size &&
                           std::equal(fit->bytes.begin(), fit->bytes.end(), builtIn->bytes);
    if (!fit) text = LoadText(IDS_CREW_MASKS_NONE);
    else if (isBuiltIn) text = LoadText(IDS_CREW_MASKS_BUILT_IN);
    else text = FormatWithText(LoadText(IDS_CREW_MASKS_OWN), WideFromCp1252(CrewMaskFilePath(CrewMaskFolderInUse(), jamId)));
  }
  SetDlgItemTextW(dialog, IDC_CREW_MASKS_STATE, text.c_str());
}

void OnInit(HWND dialog) {
  for (int id = JAM_ID_GENERIC_CREW_FIRST; id <= JAM_ID_GENERIC_CREW_LAST; ++id)
    SendDlgItemMessageW(dialog, IDC_CREW_MASKS_TEXTURE, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(WideFromCp1252(JamBaseName(id)).c_str()));
  // CB_SETCURSEL sends no CBN_SELCHANGE, hence the explicit ShowState after it.
  SendDlgItemMessageW(dialog, IDC_CREW_MASKS_TEXTURE, CB_SETCURSEL, 0, 0);
  ShowState(dialog);
  CentreOverMainWindow(dialog);
}

void OnExport(HWND dialog) {
  const int jamId = ChosenTexture(dialog);
  std::vector<uint8_t> picture;
  bool hadMask = false;
  // The picture is made before a file name is asked for, so a missing texture is reported without
  // troubling the user with the file dialogs.
  if (!MakeCrewMaskPicture(Game(), jamId, picture, hadMask)) {
    ShowError(dialog, IDS_CREW_MASKS_NO_TEXTURE);
    return;
  }
  std::string path;
  if (!ChooseSaveFile(dialog, IDS_CREW_MASKS_EXPORT_TITLE, IDS_CREW_SAVE_FILTER, IDS_CREW_BMP_EXTENSION, path)) return;
  if (AskReplaceFile(dialog, path.c_str()) != IDYES) return;
  DibShape shape;
  // The dimensions come from the picture's own header. An unreadable header and a failed write end
  // in the same message.
  if (!ReadDibShape(picture.data(), shape) || !SaveBitmapFile(path, picture.data(), shape.width, shape.height)) {
    ShowError(dialog, 0, FormatWithText(LoadText(IDS_CREW_MASK_NOT_KEPT), WideFromCp1252(path)).c_str());
    return;
  }
  ShowInfo(dialog, 0, FormatWithText(LoadText(IDS_CREW_MASK_EXPORTED), WideFromCp1252(path)).c_str());
}

// "Règle 254 : 120 pixels choisis, 96 changés", one line per rule the mask uses.
std::wstring RuleCounts(const CrewMaskFromPicture& made) {
  std::wstring lines;
  // sizeof equals the number of rules only as long as a rule takes one byte.
  for (size_t r = 0; r < sizeof CREW_MASK_RULES; ++r) {
    if (made.selected[r] == 0) continue;
    std::wstring line = LoadText(IDS_CREW_MASK_RULE_COUNT);
    // FormatWithText fills just the first "%s", so each pass consumes one placeholder and leaves
    // the rest: 254 goes in first, then 120, then 96. The order of the list must therefore match
    // the order in the text.
    for (int value : {static_cast<int>(CREW_MASK_RULES[r]), made.selected[r], made.changes[r]})
      line = FormatWithText(line, std::to_wstring(value));
    lines += line + L"\n";
  }
  return lines;
}

void OnImport(HWND dialog) {
  const int jamId = ChosenTexture(dialog);
  std::string path;
  if (!ChooseOpenFile(dialog, IDS_CREW_MASKS_IMPORT_TITLE, IDS_CREW_SAVE_FILTER, path)) return;
  CrewMaskFromPicture made;
  int x = 0, y = 0;
  // Nothing is stored up to here or by the failing cases. x and y are the position shown when a
  // pixel has a wrong value.
  switch (CrewMaskFromBitmapFile(Game(), jamId, path, made, x, y)) {
    case CREW_MASK_NO_TEXTURE: ShowError(dialog, IDS_CREW_MASKS_NO_TEXTURE); return;
    case CREW_MASK_WRONG_SIZE:
      ShowError(dialog, 0, FormatWithText(LoadText(IDS_CREW_MASK_WRONG_SIZE), WideFromCp1252(path)).c_str());
      return;
    case CREW_MASK_WRONG_VALUE:
      ShowError(dialog, 0, FormatWithText(LoadText(IDS_CREW_MASK_WRONG_VALUE),
                                          std::to_wstring(x) + L", " + std::to_wstring(y)).c_str());
      return;
    default: break;
  }
  // Last point at which the import can be abandoned; any answer but yes leaves the mask folder as
  // it was.
  if (AskYesNo(dialog, 0, FormatWithText(LoadText(IDS_CREW_MASKS_ASK_KEEP), RuleCounts(made)).c_str()) != IDYES) return;
  const std::string folder = CrewMaskFolderInUse();
  const std::wstring file = WideFromCp1252(CrewMaskFilePath(folder, jamId));
  if (!KeepCrewMask(folder, made.mask)) {
    ShowError(dialog, 0, FormatWithText(LoadText(IDS_CREW_MASK_NOT_KEPT), file).c_str());
    return;
  }
  std::wstring done = FormatWithText(LoadText(IDS_CREW_MASK_KEPT), file);
  if (VerifyFileChecksum(JamPath(Game(), jamId, VARIANT_SOFTWARE))) done += L"\n" + LoadText(IDS_CREW_MASK_ALREADY_PREPARED);
  ShowInfo(dialog, 0, done.c_str());
  // The stored mask may change which one fits, so the state line is worked out again.
  ShowState(dialog);
}

INT_PTR CALLBACK CrewMasksDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: OnInit(dialog); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_CREW_MASKS_TEXTURE:
          if (HIWORD(wParam) == CBN_SELCHANGE) ShowState(dialog);
          break;
        case IDC_CREW_MASKS_EXPORT: OnExport(dialog); break;
        case IDC_CREW_MASKS_IMPORT: OnImport(dialog); break;
        case IDOK:
        // Both buttons merely close: a confirmed import is already on disk, so there is nothing
        // left to apply or discard.
        case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
        default: break;
      }
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

bool RunCrewMasksDialog(HWND owner) {
  // Must precede the dialog, as WM_INITDIALOG already runs ShowState, which looks up masks.
  UseCrewMaskFolder(CrewMaskFolderWith(App().settingsPath ? App().settingsPath : ""));
  return DialogBoxParamW(ResourceInstance(), MAKEINTRESOURCEW(IDD_CREW_MASKS), owner, CrewMasksDialogProc, 0) != -1;
}
