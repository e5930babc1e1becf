#pragma once
// The configuration dialog, in which the user names the game folder, and the launch of the game.
#include <windows.h>

#include <string>

// Runs "Velarik Configuration" modally over `owner`. On "OK" with a folder holding an executable
// it sets exeStatus, gameFolder and saveStatus, stores the folder in the settings file and posts
// MSG_CONFIG_CHANGED to the main window, the team list pane and the current page. False only when
// the dialog cannot be created (the caller then shows "Mémoire insufisante!").
bool RunConfigurationDialog(HWND owner);

// The folder browser owned by `dialog`, titled "Localiser votre répertoire 'Zarvora'...": true
// with the chosen folder's path in `folder`; false, with `folder` untouched, when cancelled.
bool BrowseForGameFolder(HWND dialog, std::wstring& folder);

// Starts ZRV.EXE of the game folder with the normal show state, the game folder being the
// current drive and folder. False when the folder has no drive letter, cannot be made current, or
// the start fails; the caller then shows "Erreur en Lançant Zarvora!".
bool LaunchGame();
