#pragma once
// The performance page (dialog 1040, tab "Performance"): one figure of the whole field at a time,
// its quick edits and copies, and the relative lap-time calculator. It covers the team list pane.
// The page host creates it with this procedure and the tab index as the creation parameter.
#include <windows.h>

INT_PTR CALLBACK PerformancePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The page's view, choices and steps live for the whole run; tests start each case afresh.
void ResetPerformancePageStateForTesting();
