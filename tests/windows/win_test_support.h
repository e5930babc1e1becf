#pragma once
// Helpers for the Windows tests: scratch folders, message pumping, modal dialogs, screenshots.
#include <windows.h>

#include <functional>
#include <string>

// A fresh, empty folder for the running test below the build folder, as a Windows path
// (UTF-16 and Windows-1252 forms). No trailing backslash.
std::wstring MakeTestFolderW();
std::string MakeTestFolderAnsi();

// Windows form of a path of the build machine ("/a/b" gives "Z:\a\b").
std::wstring HostPathToWindows(const char* hostPath);

// Processes the thread's pending messages for about `milliseconds`.
void PumpMessages(int milliseconds = 30);

// Runs `action`; while it runs, the first top-level window of this thread titled `title` (a modal
// dialog the action opens) is handed to `onDialog`, which typically clicks a button in it.
// Returns false when no such window appeared.
bool WithModalDialog(const wchar_t* title, const std::function<void(HWND)>& onDialog,
                     const std::function<void()>& action);

// Saves the window as it shows on screen to <build>/screenshots/<name>.bmp; returns the path.
std::wstring SaveWindowScreenshot(HWND window, const wchar_t* name);

// The text of a window or control.
std::wstring WindowText(HWND window);
std::wstring ControlText(HWND dialog, int control);
