#pragma once
// Loading and saving the car-set file from the shell: the wait cursor, the disabled main window
// and the progress window around the portable load and save.
#include <windows.h>

#include <string>

// LoadCarSet of `path` with the wait cursor; false leaves its message in App().pendingMessage.
bool LoadCarSetFromShell(const std::string& path);

// SaveCarSet of the document to `path`, with the progress window when there are images to write.
// False when the save failed (the caller shows "Imposible de Sauvegardé le Car Set!"); the old
// file and the document are then as they were.
bool SaveCarSetWithProgress(HWND mainWindow, const std::string& path);
