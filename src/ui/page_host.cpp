#include "ui/page_host.h"

#include <commctrl.h>

#include <new>
#include <string>

#include "resources/resource_ids.h"
#include "ui/app_globals.h"
#include "ui/cars_page.h"
#include "ui/cockpits_page.h"
#include "ui/driver_menu_page.h"
#include "ui/helmets_page.h"
#include "ui/misc_page.h"
#include "ui/performance_page.h"
#include "ui/pit_crew_page.h"
#include "ui/pit_stands_page.h"
#include "ui/tab_pane_cache.h"
#include "ui/teams_page.h"
#include "ui/tyres_page.h"
#include "ui/user_dialogs.h"

namespace {

// Each page comes with its own procedure.
const PageTab PAGE_TABS[PAGE_TAB_COUNT] = {
    {IDD_PAGE_TEAMS, IDS_TAB_TEAMS, true, 0, nullptr, TeamsPageProc},
    {IDD_PAGE_PERFORMANCE, IDS_TAB_PERFORMANCE, false, 0, nullptr, PerformancePageProc},
    {IDD_PAGE_CARS, IDS_TAB_CARS, true, 0, nullptr, CarsPageProc},
    {IDD_PAGE_HELMETS, IDS_TAB_HELMETS, false, 0, nullptr, HelmetsPageProc},
    {IDD_PAGE_DRIVER_MENU, IDS_TAB_DRIVER_MENU, true, DRIVER_MENU_PAGE_WORK_SIZE,
     &AppState::driverMenuPageWork, DriverMenuPageProc},
    {IDD_PAGE_COCKPITS, IDS_TAB_COCKPITS, true, 0, nullptr, CockpitsPageProc},
    {IDD_PAGE_PIT_CREW, IDS_TAB_PIT_CREW, true, 0, nullptr, PitCrewPageProc},
    {IDD_PAGE_PIT_STANDS, IDS_TAB_PIT_STANDS, true, 0, nullptr, PitStandsPageProc},
    {IDD_PAGE_TYRES, IDS_TAB_TYRES, false, TYRES_PAGE_WORK_SIZE, &AppState::tyresPageWork,
     TyresPageProc},
    {IDD_PAGE_MISC, IDS_TAB_MISC, false, 0, nullptr, MiscPageProc},
};

int shownTab = 0;
bool bufferFailurePlanned = false;

// Pages once built stay, hidden, while another tab shows: building a page's child windows is what
// a tab change costs (about a millisecond a control under Wine). A hidden page is at rest: its
// procedure has run its destruction path (fields saved, timers stopped, pictures and work buffer
// freed, no state left), and showing it again runs its creation path, so it reads the document
// afresh exactly as a new page would — team changes and car-set loads reach it that way.
HWND keptPages[PAGE_TAB_COUNT] = {};
HWND keptParent = nullptr;

HWND KeptPage(HWND mainWindow, int tab) {
  HWND page = keptPages[tab];
  if (page && (keptParent != mainWindow || !IsWindow(page) || GetParent(page) != mainWindow)) page = nullptr;
  keptPages[tab] = page;
  return page;
}

void PutPageToRest(HWND page, int tab) {
  ShowWindow(page, SW_HIDE);  // the focus, when inside, goes to the main window as at a destruction
  PAGE_TABS[tab].procedure(page, WM_DESTROY, 0, 0);
}

void ShowPageOnTop(HWND page) {
  // Above the tab control, which leaves its siblings on top out of its painting.
  SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(page, SW_SHOW);
}

// The page of `tab` made current: the kept one woken up, or a new one.
void BringPageForTab(HWND mainWindow, int tab) {
  HWND page = KeptPage(mainWindow, tab);
  if (!page) {
    CreatePageForTab(mainWindow, tab);
    return;
  }
  App().currentPage = page;
  PAGE_TABS[tab].procedure(page, WM_INITDIALOG, 0, static_cast<LPARAM>(tab));
  ShowPageOnTop(page);
}

// The pages whose child windows are too many to build within a frame on their first showing.
constexpr int PAGES_BUILT_AHEAD[] = {TAB_PERFORMANCE};
// A timer of the main window's own (it has no other): its messages come only when no input, no
// posted message and no painting is waiting, so building ahead never delays the start's picture.
constexpr UINT_PTR BUILD_AHEAD_TIMER = 0x5021;
constexpr UINT BUILD_AHEAD_DELAY_MS = USER_TIMER_MINIMUM;

constexpr UINT BUILD_AHEAD_RETRY_MS = USER_TIMER_MINIMUM;

void CALLBACK BuildPagesAhead(HWND mainWindow, UINT, UINT_PTR timer, DWORD) {
  // Not while a message or dialog of the main window waits for an answer: that answer comes first.
  if (!IsWindowEnabled(mainWindow)) {
    SetTimer(mainWindow, timer, BUILD_AHEAD_RETRY_MS, BuildPagesAhead);
    return;
  }
  KillTimer(mainWindow, timer);
  if (keptParent != mainWindow) {
    for (HWND& kept : keptPages) kept = nullptr;
    keptParent = mainWindow;
  }
  for (int tab : PAGES_BUILT_AHEAD) {
    if (tab == shownTab || KeptPage(mainWindow, tab)) continue;  // already built by a tab change
    const PageTab& entry = PAGE_TABS[tab];
    if (entry.bufferSize != 0) continue;  // a work buffer is given to the page being shown only
    HWND page = CreateDialogParamW(AppInstance(), MAKEINTRESOURCEW(entry.dialogId), mainWindow, entry.procedure,
                                   static_cast<LPARAM>(tab));
    if (!page) continue;  // the tab builds it when it is chosen
    ShowWindow(page, SW_HIDE);
    entry.procedure(page, WM_DESTROY, 0, 0);  // at rest from the start, as a page left behind
    keptPages[tab] = page;
  }
}

uint8_t* AllocatePageBuffer(size_t size) {
  if (bufferFailurePlanned) return nullptr;
  return new (std::nothrow) uint8_t[size]();
}

}  // namespace

const PageTab& PageTabAt(int tab) { return PAGE_TABS[tab]; }

void InsertPageTabs(HWND tabControl) {
  for (int i = 0; i < PAGE_TAB_COUNT; ++i) {
    std::wstring label = LoadText(PAGE_TABS[i].labelId);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = label.data();
    SendMessageW(tabControl, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  KeepTabPanePicture(tabControl);
}

HWND CreatePageForTab(HWND mainWindow, int tab) {
  const PageTab& entry = PAGE_TABS[tab];
  HWND page = CreateDialogParamW(AppInstance(), MAKEINTRESOURCEW(entry.dialogId), mainWindow,
                                 entry.procedure, static_cast<LPARAM>(tab));
  App().currentPage = page;
  if (keptParent != mainWindow) {
    for (HWND& kept : keptPages) kept = nullptr;
    keptParent = mainWindow;
  }
  keptPages[tab] = page;
  if (page) ShowPageOnTop(page);
  return page;
}

void PlanPagesBuiltAhead(HWND mainWindow) {
  SetTimer(mainWindow, BUILD_AHEAD_TIMER, BUILD_AHEAD_DELAY_MS, BuildPagesAhead);
}

void DestroyCurrentPage() {
  AppState& app = App();
  HWND page = AsWindow(app.currentPage);
  app.currentPage = nullptr;
  for (HWND& kept : keptPages)
    if (kept == page) kept = nullptr;
  if (page && IsWindow(page)) DestroyWindow(page);
}

void OnPageTabChanged(HWND mainWindow) {
  HWND tabs = GetDlgItem(mainWindow, IDC_MAIN_TABS);
  const int tab = static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
  if (tab < 0 || tab >= PAGE_TAB_COUNT || tab == shownTab) return;
  const PageTab& entry = PAGE_TABS[tab];
  uint8_t* buffer = nullptr;
  if (entry.bufferSize != 0) {
    buffer = AllocatePageBuffer(entry.bufferSize);
    if (!buffer) {
      ShowError(mainWindow, IDS_OUT_OF_MEMORY);
      SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(shownTab), 0);
      return;
    }
  }
  AppState& app = App();
  if (app.teamListWindow) ShowWindow(AsWindow(app.teamListWindow), entry.showsTeamList ? SW_SHOW : SW_HIDE);
  HWND old = AsWindow(app.currentPage);
  if (old && old == KeptPage(mainWindow, shownTab)) {
    PutPageToRest(old, shownTab);
    app.currentPage = nullptr;
  } else {
    DestroyCurrentPage();
  }
  // Stored only now: the old page frees its own buffer when it goes to rest or is destroyed.
  if (buffer) {
    delete[] (app.*entry.buffer);
    app.*entry.buffer = buffer;
  }
  BringPageForTab(mainWindow, tab);
  shownTab = tab;
}

int ShownPageTab() { return shownTab; }
void ResetShownPageTab() {
  shownTab = 0;
  for (HWND& kept : keptPages) kept = nullptr;
  keptParent = nullptr;
}

POINT PageOriginFor(int tab) {
  const AppState& app = App();
  if (tab >= 0 && tab < PAGE_TAB_COUNT && !PAGE_TABS[tab].showsTeamList) return {app.teamListX, app.pageRect.y};
  return {app.pageRect.x, app.pageRect.y};
}

void FreePageBuffer(int tab) {
  if (tab < 0 || tab >= PAGE_TAB_COUNT || !PAGE_TABS[tab].buffer) return;
  AppState& app = App();
  delete[] (app.*PAGE_TABS[tab].buffer);
  app.*PAGE_TABS[tab].buffer = nullptr;
}

void SetPageBufferFailureForTesting(bool fail) { bufferFailurePlanned = fail; }
