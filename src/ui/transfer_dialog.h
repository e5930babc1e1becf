#pragma once
// The transfer dialog (1018) in its two roles, import from the game and export to the game, and
// the dialog that puts the game back as it was before an export.
#include <windows.h>

// Runs the import dialog over `owner`. False only when the dialog could not be created.
bool RunImportDialog(HWND owner);
// Runs the export dialog over `owner`. False only when the dialog could not be created.
bool RunExportDialog(HWND owner);
// Lists the export journals (and the ".old" copies) of the game and restores the one chosen.
// False only when the dialog could not be created.
bool RunRestoreDialog(HWND owner);
