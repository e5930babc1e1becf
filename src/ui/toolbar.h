#pragma once
// The main window's toolbar: in a rebar band when the system's common controls offer one, else a
// plain toolbar under which the etched line 9999 is shown.
#include <windows.h>
#include <commctrl.h>

// Two leading separators, ten buttons, three separators.
constexpr int TOOLBAR_BUTTON_COUNT = 15;

// Creates the toolbar, rebar form first, plain form second; false when neither could be made.
bool CreateMainToolbar(HWND mainWindow);
// Deletes the image strip and destroys the toolbar and the rebar (those that exist).
void DestroyMainToolbar();
// The height the toolbar takes at the top of the main window's client area: the greater of the
// toolbar's and the rebar's window heights, 0 without a toolbar.
int MainToolbarHeight();

// Answers a tooltip's request for a button's text with the string numbered like its command
// (at most 79 characters). False when `header` is no tooltip request.
bool AnswerToolbarTooltip(NMHDR* header);

// Test seam: make the rebar form, or both forms, fail as if the system could not provide them.
enum ToolbarFailure { TOOLBAR_FAIL_NONE, TOOLBAR_FAIL_REBAR, TOOLBAR_FAIL_BOTH };
void SetToolbarFailureForTesting(ToolbarFailure failure);
