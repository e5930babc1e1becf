#pragma once
// Texts that may be longer than their control is wide (team and engine names of 12 characters
// each, driver names of 23): a cut text gets an ellipsis where the control can draw one, and its
// whole text in a tooltip.
#include <windows.h>

#include <string>

// Call after each change of the control's text: a static that cannot show the whole text ends it
// with "..."; a static or button that cannot gets a tooltip with the whole text; one that can has
// none.
void FitControlText(HWND control);

// A button, check box or radio button, which cannot draw an ellipsis itself: shows `whole` when
// it fits beside the box, else the longest start of it that fits followed by "…", with `whole`
// in a tooltip.
void SetFittedButtonText(HWND button, const std::wstring& whole);

// A combo box: the drop-down list as wide as its widest entry, and a tooltip with the selected
// entry's whole text when the box cannot show it. Call after filling or selecting.
void FitComboText(HWND combo);

// The whole text the control's tooltip shows; empty when it has none.
std::wstring FittedTooltipText(HWND control);
