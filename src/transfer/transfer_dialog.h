#pragma once
// The transfer dialog (1018) in its two roles: import from the game and export to the game.
#include <windows.h>

// Runs the import dialog over `owner`. False only when the dialog could not be created.
bool RunImportDialog(HWND owner);
// Runs the export dialog over `owner`. False only when the dialog could not be created.
bool RunExportDialog(HWND owner);
