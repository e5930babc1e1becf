#pragma once
// The ten tabs of the main window and the one page dialog that shows at a time.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "document/app_state.h"

constexpr int PAGE_TAB_COUNT = 10;

enum PageTabIndex {
  TAB_TEAMS = 0,
  TAB_PERFORMANCE = 1,
  TAB_CARS = 2,
  TAB_HELMETS = 3,
  TAB_DRIVER_MENU = 4,
  TAB_COCKPITS = 5,
  TAB_PIT_CREW = 6,
  TAB_PIT_STANDS = 7,
  TAB_TYRES = 8,
  TAB_MISC = 9,
};

struct PageTab {
  unsigned dialogId;   // the page's dialog template
  unsigned labelId;    // the tab's text
  bool showsTeamList;  // the team list pane stands beside the page; else the page covers it
  // The work buffer the shell allocates before creating the page; the page owns it from then on
  // and frees it when it is destroyed (FreePageBuffer). None: size 0.
  size_t bufferSize;
  uint8_t* AppState::*buffer;
  DLGPROC procedure;
};

const PageTab& PageTabAt(int tab);

// Inserts the ten tab items (text only) into the tab control.
void InsertPageTabs(HWND tabControl);
// Creates the page of `tab` as a child of the main window, stores it in currentPage and shows it.
// Nothing is shown when the page cannot be created (currentPage stays null).
HWND CreatePageForTab(HWND mainWindow, int tab);
// Plans the build of the densest pages, hidden and at rest, for when the main window has nothing
// else to do (after its first painting): their first showing then costs a wake, not a build.
void PlanPagesBuiltAhead(HWND mainWindow);
// Destroys the current page, when there is one.
void DestroyCurrentPage();
// The tab control's selection changed: allocate the new page's buffer, show or hide the team list
// pane and replace the page. A buffer that cannot be allocated leaves the previous tab selected
// and its page in place, after "Mémoire insufisante!".
void OnPageTabChanged(HWND mainWindow);
// The tab whose page is showing (0 after the main window's creation).
int ShownPageTab();
void ResetShownPageTab();

// Where a page of `tab` goes: the page origin, or for a page that covers the hidden team list
// pane, the team list's x and the page origin's y.
POINT PageOriginFor(int tab);
// Frees the work buffer that belongs to the page of `tab` (pages call it when destroyed).
void FreePageBuffer(int tab);

// Test seam: while set, the page buffers cannot be allocated.
void SetPageBufferFailureForTesting(bool fail);
