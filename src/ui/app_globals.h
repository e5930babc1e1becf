#pragma once
// The one program-wide state of the running program (the car set, the paths, the window handles).
#include <windows.h>

#include "document/app_state.h"

AppState& App();

inline HWND AsWindow(NativeHandle h) { return static_cast<HWND>(h); }
inline HINSTANCE AppInstance() { return static_cast<HINSTANCE>(App().instance); }
inline HWND MainWindow() { return AsWindow(App().mainWindow); }
