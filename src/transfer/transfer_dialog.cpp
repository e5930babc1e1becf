#include "transfer/transfer_dialog.h"

// Not built yet: the dialogs behave as if the user had closed them at once without a change.
bool RunImportDialog(HWND) { return true; }
bool RunExportDialog(HWND) { return true; }
