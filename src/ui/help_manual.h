#pragma once
// The manual: HTML pages in the "help" folder beside the program, opened with the system's own
// browser. Each tab of the main window has a page of its own, which F1 opens.
#include <windows.h>

#include <string>

// The manual's page that describes the tab (index.html for a number outside the tabs).
const char* ManualPageForTab(int tab);
// The manual's page of what the main window shows now: the status page's, else the shown tab's.
const char* ManualPageForMainWindow();
// The full path of a page of the manual beside the running program.
std::string ManualPagePath(const char* page);
// Asks the system to open the page. When the manual is not there, or nothing on the system opens
// it, a message (naming the file) says so and nothing else changes. True when opened.
bool OpenManualPage(HWND owner, const char* page);

// The windows of their own that the manual describes in a section: F1 inside one opens it there.
enum class ManualDialog { DamageEditor, DriverAidsEditor, CameraEditor, Import, Export, Restore, Configuration, Diagnostic };
// The page and anchor of the window's section, as "page#anchor".
std::string ManualSectionOf(ManualDialog dialog);
// Opens the window's section the way OpenManualPage opens a page (the browser is given a file URL
// so that it scrolls to the anchor); the same message when the page is missing or nothing opens it.
bool OpenManualSection(HWND owner, ManualDialog dialog);
