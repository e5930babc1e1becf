#pragma once
// The "Tramage" check box beside each page's Software conversion: one choice for the whole program
// (AppState::ditherConversions), kept in the settings file, shown the same on every page.
#include <windows.h>

// Checks the page's box as the setting says (nothing when the page has none).
void ShowDitherChoice(HWND page);
// A click on the page's box: the setting takes its new state and is written to the settings file.
// True when the command was the box's, which then needs nothing else.
bool OnDitherChoiceCommand(HWND page, WPARAM wParam);
