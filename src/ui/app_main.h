#pragma once
#include <windows.h>

// Start-up, the main window and the message loop; returns the program's exit code.
int RunVelarik(HINSTANCE instance, const wchar_t* commandLine, int showCommand);
