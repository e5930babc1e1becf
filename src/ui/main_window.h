#pragma once
// The main window: menu, toolbar, tab control with its pages, team list pane; the document title.
#include <windows.h>

#include <string>

// Private messages between the shell, the team list pane and the current page (no parameters).
constexpr UINT MSG_TEAM_SELECTED = 6866;
constexpr UINT MSG_CARSET_RELOADED = 6867;
constexpr UINT MSG_CONFIG_CHANGED = 6868;

// Every change to the car set goes through here: records it in the undo history as a step named
// `stepName` (empty: after the page and its team; changes with the same non-zero `mergeKey` in a
// row, or typed into one edit field, are one step), sets documentModified and refreshes the title.
void MarkDocumentChanged(const std::string& stepName = {}, int mergeKey = 0);
// Brings the main window's icon, title and menu state in line with the document.
void RefreshTitle();
// Sends MSG_CARSET_RELOADED to the team list pane and the current page (each if it exists).
void BroadcastCarSetReloaded();
