#pragma once
// Small window helpers the pages share: the hidden format texts of their
// templates, and control texts in the car set's Windows-1252.
#include <windows.h>

#include <string>

// The text of a (hidden) template control in Windows-1252, at most 255 characters.
std::string TemplateText(HWND dialog, int control);
// Sets a control's text from Windows-1252 text, only when it differs (no flicker, no needless
// change notifications); true when it changed the text.
bool SetControlText(HWND dialog, int control, const std::string& ansi);
// A control's text in Windows-1252, at most `capacity` characters.
std::string ControlAnsiText(HWND dialog, int control, size_t capacity);
// Shows or hides a control (nothing is done when it already is as asked).
void ShowControl(HWND dialog, int control, bool shown);
// Posts MSG_CARSET_RELOADED to the team list pane and to the current page (each if it exists):
// the teams page's import and load notify this way.
void PostCarSetReloaded();
// The procedure of a page that is not built yet: it places itself and frees its tab's buffer when
// destroyed, as every page does.
INT_PTR PlaceholderPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
