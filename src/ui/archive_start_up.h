#pragma once
// The menu-graphics archive in the shell: the progress window that a rebuild shows, and the
// start-up expansion (its result is not shown).
#include <cstdint>

// Makes every later archive rebuild of the program (start-up, driver menu page, export) show the
// "Veuillez Patienter..." window with the main window disabled.
void InstallArchiveProgressWindow();

// Installs the progress window and expands the archive once when its team pictures are still packed;
// `work` is the shared image buffer (pixels in its first 64 KB, stored data after them).
bool ExpandArchiveAtStartUp(uint8_t* work);
