/*
 * Fixed answers without any work behind them: the dialog calls return true, the calls taking a
 * work pointer false.
 */
#include "shell/pending_features.h"


namespace pending {

bool RunImportDialog(HWND) { return true; }
bool RunExportDialog(HWND) { return true; }
bool RunDamageEditor(HWND) { return true; }
bool RunDriverAidsEditor(HWND) { return true; }
bool RunCameraEditor(HWND) { return true; }

bool EnsureArchiveExpanded(uint8_t*) { return false; }
bool UpdateCrewTextures(uint8_t*) { return false; }

}  // namespace pending
