#pragma once
// The driver menu page without its window: fetching a team's menu sheet from its slot
// (LoadTeamMenu), the page's commands on the archive, the display sheet, and the animation
// counters of the two drivers. The car-set save and the export to the game fetch sheets here too.
#include <cstddef>
#include <cstdint>

#include "document/app_state.h"
#include "graphics/packed_dib.h"
#include "menuarchive/menu_archive.h"
#include "menuarchive/menu_sheet.h"

// driverMenuPageWork: the stored sheet, the display sheet, the pixel and the data buffer.
constexpr size_t MENU_WORK_STORED_SHEET = 0;
constexpr size_t MENU_WORK_DISPLAY_SHEET = MENU_SHEET_SIZE;
constexpr size_t MENU_WORK_PIXELS = 2 * MENU_SHEET_SIZE;
constexpr size_t MENU_WORK_DATA = MENU_WORK_PIXELS + MENU_BUFFER_SIZE;
static_assert(MENU_WORK_DATA + MENU_BUFFER_SIZE == DRIVER_MENU_PAGE_WORK_SIZE);
ArchiveBuffers MenuWorkBuffers(uint8_t* pageWork);

// The archive of the configured game, with the working folder for a rebuild.
MenuArchiveFolders MenuFolders(const AppState& app);
// Who shows the progress window while a rebuild runs (the shell installs the Win32 window; with
// none, a rebuild runs without one).
void SetMenuArchiveProgressHost(const ArchiveProgressHost* host);
// EnsureArchiveExpanded of the configured game under that host.
bool EnsureMenuArchive(const AppState& app, const ArchiveBuffers& buffers);

// The game's sheet of team t: EnsureMenuArchive then ReadTeamSheet, with buffers of its own.
bool ReadGameMenuSheet(const AppState& app, int team, uint8_t* sheet);

// Receives the string number of a failure message to show.
struct MenuMessageSink {
  void* context = nullptr;
  void (*show)(void* context, unsigned stringId) = nullptr;
};

// Fetches team t's sheet from the source its driverMenuState names into `sheet`: 0 nothing (true,
// sheet untouched), 1 the bitmap file, 2 the archive, 3 the car-set file. With `errors`, each failure
// is shown (1021, 1081, 1060) while the team's state reads 0; with `fallback` the failing source is
// replaced (1 or 2 by 3 when the document has a file, else 0; 3 by 0) and the fetch starts again,
// so that it ends in success.
bool LoadTeamMenu(AppState& app, uint8_t* sheet, const ArchiveBuffers& buffers, int team, bool fallback,
                  const MenuMessageSink* errors);

// The export to the game's part for one team: the sheet fetched quietly without fallback (from
// the game itself for SLOT_GAME: nothing to write then), then written into the archive, which must
// have been expanded first. `sheet` is MENU_SHEET_SIZE bytes of work space.
bool ExportTeamMenuToGame(AppState& app, int team, uint8_t* sheet, const ArchiveBuffers& buffers,
                          const ProgressReporter* progress);

// --- Display sheet ---------------------------------------------------------------------------------

// On the display sheet (a copy of the stored one): the twelve 42 x 42 overlay cells at
// (427 + 43c, 499), each a portrait corner with an overlay laid over it, and the key colour made
// the dialog-face colour's shades (a quarter below row 570, the face colour less 2 above).
void PrepareSheetDisplay(uint8_t* sheet, ColourRef face);

// Display regions (x, y, width, height) of the car-menu pictures and the badge.
struct SheetRegion {
  int x, y, width, height;
};
constexpr SheetRegion MENU_REGION_ADVANCED = {1, 370, 74, 190};
constexpr SheetRegion MENU_REGION_CAR_SETUP = {77, 370, 58, 150};
constexpr SheetRegion MENU_REGION_GRID = {137, 370, 200, 46};
constexpr SheetRegion MENU_REGION_STARTING_GRID = {339, 370, 86, 20};
constexpr SheetRegion MENU_REGION_BADGE = {490, 570, 115, 56};
constexpr int MENU_LOGO_FRAMES = 30;
// Logo frame f's region: its place and its size.
SheetRegion LogoFrameRegion(int frame);

// --- Driver animation --------------------------------------------------------------------------------

// Driver counters run 0..8; the shown frame is the counter modulo 4. At rest: 8 (frame 0) or 2 (frame 2).
constexpr int DRIVER_REST_A = 8, DRIVER_REST_B = 2;
struct DriverFrame {
  int portrait;  // 0..3, place 34 + portrait
  int overlay;   // 0..5, place 38 + overlay
  int cell;      // 0..11, the overlay cell
};
DriverFrame FrameOfDriver(int driver, int counter);
// A press of the driver's button: from a rest the animation starts (2 -> 6, 8 -> 0) and true says
// the timer is to run; during an animation nothing changes.
bool PressDriver(int& counter);
// One timer tick: the counter advances; true when it has reached a rest and the timer stops (a
// tick at a rest changes nothing).
bool TickDriver(int& counter);
