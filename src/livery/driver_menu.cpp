/*
 * Fetches a team's menu sheet from the source its slot state names, writes it into the game
 * archive, and turns a copy of it into the picture the page shows. LoadTeamMenu gives
 * FetchSlotImage callbacks that share one MenuFetch; the game callback expands the archive before
 * reading from it. PrepareSheetDisplay composes twelve cells from portraits and overlays, and
 * FrameOfDriver uses the same numbering to pick one for a counter moved by PressDriver and
 * TickDriver. The progress host is the only state kept here between calls.
 */
#include "livery/driver_menu.h"

#include <cstring>
#include <vector>

#include "document/carset_image.h"
#include "document/slot_fetch.h"
#include "document/slots.h"
#include "resources/ids_driver_menu.h"

namespace {

// Borrowed, not owned: the host must stay alive until another one, or null, is installed.
const ArchiveProgressHost* progressHost = nullptr;

// Context of both the read callbacks and the message callback. It lives on LoadTeamMenu's stack,
// so its pointers hold only during that call.
struct MenuFetch {
  AppState* app;
  ArchiveBuffers buffers;
  const MenuMessageSink* errors;
  SlotRef slot;
};

bool ReadBitmap(void*, const SlotRef&, const char* path, void* image) {
  return LoadSheetBitmap(path, static_cast<uint8_t*>(image));
}

bool ReadGame(void* context, const SlotRef& slot, void* image) {
  const MenuFetch& fetch = *static_cast<MenuFetch*>(context);
  return EnsureMenuArchive(*fetch.app, fetch.buffers) &&
         ReadTeamSheet(fetch.app->gameFolder, static_cast<uint8_t*>(image), fetch.buffers, slot.index);
}

bool ReadCarSet(void* context, const SlotRef& slot, void* image) {
  const AppState& app = *static_cast<MenuFetch*>(context)->app;
  return ReadCarSetImage(app.documentPath, app.documentVersion, SECTION_DRIVER_MENUS, slot.index, VARIANT_HARDWARE,
                         CARSET_READ, static_cast<uint8_t*>(image)) == CARSET_IMAGE_STORED;
}

// The slot rules name the game's failure with the JAM message; the menus have their own. While the
// message is up the team counts as empty, so a repaint behind it shows no half-loaded sheet.
void ShowFetchMessage(void* context, unsigned stringId) {
  MenuFetch& fetch = *static_cast<MenuFetch*>(context);
  if (!fetch.errors || !fetch.errors->show) return;
  // The shared slot rules know only the general failure number, so it is swapped here for the
  // menu's own text.
  if (stringId == IDS_MENU_GAME_FILE_FAILED) stringId = IDS_MENU_ARCHIVE_READ_FAILED;
  const uint16_t state = *fetch.slot.state;
  *fetch.slot.state = SLOT_EMPTY;
  fetch.errors->show(fetch.errors->context, stringId);
  *fetch.slot.state = state;
}

// Writes blue, green, red, the byte order of the sheet. A channel of 192 becomes 190, or 47 with
// `lower` (192 / 4 - 1); both forms stop at 0, since a negative value would wrap to a bright one.
void SetKey(uint8_t* p, ColourRef face, bool lower) {
  const uint8_t channels[3] = {ColourBlue(face), ColourGreen(face), ColourRed(face)};
  for (int c = 0; c < 3; ++c) {
    const int v = channels[c];
    p[c] = static_cast<uint8_t>(lower ? ((v >> 2) == 0 ? 0 : (v >> 2) - 1) : (v < 2 ? 0 : v - 2));
  }
}

// The match is exact: a pixel one step off the key is treated as picture.
bool IsKey(const uint8_t* p) { return p[0] == 248 && p[1] == 0 && p[2] == 248; }

// A step of 43 leaves one pixel between cells 42 wide; the twelfth starts at 427 + 43 * 11 = 900.
constexpr int CELL_SIZE = 42, CELL_Y = 499, CELL_X = 427, CELL_STEP = 43;
constexpr int PORTRAIT_CORNER = 86, PORTRAIT_CORNER_Y = 456;
constexpr int FIRST_PORTRAIT_PLACE = 34, FIRST_OVERLAY_PLACE = SHEET_PLACE_FIRST_OVERLAY;
// The fourth frame reuses overlay 1, so three cells per portrait are enough for four frames.
constexpr int FRAME_OVERLAYS[4] = {0, 1, 2, 1};

void CopyBlock(uint8_t* sheet, int fromX, int fromY, int toX, int toY, bool skipKey) {
  for (int y = 0; y < CELL_SIZE; ++y)
    for (int x = 0; x < CELL_SIZE; ++x) {
      const uint8_t* from = SheetPixel(sheet, fromX + x, fromY + y);
      if (skipKey && IsKey(from)) continue;
      std::memcpy(SheetPixel(sheet, toX + x, toY + y), from, 3);
    }
}

}  // namespace

ArchiveBuffers MenuWorkBuffers(uint8_t* pageWork) {
  return MenuBuffers(pageWork + MENU_WORK_PIXELS, pageWork + MENU_WORK_DATA);
}

MenuArchiveFolders MenuFolders(const AppState& app) {
  return MenuArchiveFolders{app.gameFolder, app.workFolder};
}

void SetMenuArchiveProgressHost(const ArchiveProgressHost* host) { progressHost = host; }

bool EnsureMenuArchive(const AppState& app, const ArchiveBuffers& buffers) {
  return EnsureArchiveExpanded(MenuFolders(app), buffers, progressHost);
}

bool ReadGameMenuSheet(const AppState& app, int team, uint8_t* sheet) {
  std::vector<uint8_t> pixels(MENU_BUFFER_SIZE), data(MENU_BUFFER_SIZE);
  const ArchiveBuffers buffers = MenuBuffers(pixels.data(), data.data());
  return EnsureMenuArchive(app, buffers) && ReadTeamSheet(app.gameFolder, sheet, buffers, team);
}

bool LoadTeamMenu(AppState& app, uint8_t* sheet, const ArchiveBuffers& buffers, int team, bool fallback,
                  const MenuMessageSink* errors) {
  // Checked first because the team number selects the slot.
  if (team < 0 || team >= TEAM_COUNT) return false;
  MenuFetch fetch{&app, buffers, errors, DriverMenuSlotRef(app, team)};
  SlotFetchCallbacks callbacks;
  callbacks.context = &fetch;
  callbacks.readBitmap = ReadBitmap;
  callbacks.readGame = ReadGame;
  callbacks.readCarSet = ReadCarSet;
  SlotFetchOptions options;
  options.askMessages = errors != nullptr;
  options.askRepair = fallback;
  options.documentVersion = app.documentVersion;
  options.showMessage = ShowFetchMessage;
  options.messageContext = &fetch;
  // Not handed to the caller: an empty slot also returns true, with the sheet untouched.
  bool hasImage = false;
  return FetchSlotImage(fetch.slot, callbacks, options, sheet, hasImage);
}

bool ExportTeamMenuToGame(AppState& app, int team, uint8_t* sheet, const ArchiveBuffers& buffers,
                          const ProgressReporter* progress) {
  if (team < 0 || team >= TEAM_COUNT) return false;
  const uint16_t state = app.teams[team].driverMenuState;
  if (state == SLOT_EMPTY || state == SLOT_GAME) return true;  // nothing of its own to write
  // Without fallback a failed source is not replaced in the document, and the archive is not
  // written.
  return LoadTeamMenu(app, sheet, buffers, team, false, nullptr) &&
         WriteTeamSheet(app.gameFolder, sheet, buffers, team, progress);
}

void PrepareSheetDisplay(uint8_t* sheet, ColourRef face) {
  // First the bare portrait corner goes into its three cells: portrait 1 fills cells 3 to 5, from
  // x = 427 + 43 * 3 = 556.
  for (int p = 0; p < 4; ++p) {
    const int xp = SHEET_PLACES[FIRST_PORTRAIT_PLACE + p].x;
    for (int j = 0; j < 3; ++j)
      CopyBlock(sheet, xp + PORTRAIT_CORNER, PORTRAIT_CORNER_Y, CELL_X + CELL_STEP * (3 * p + j), CELL_Y, false);
  }
  // Driver d's three overlays go over both of his portraits, key pixels skipped so the corner
  // shows through. For driver 1, overlays 3 to 5 land on cells 6 to 8 and 9 to 11.
  for (int d = 0; d < 2; ++d)
    for (int j = 0; j < 3; ++j) {
      const SheetPoint overlay = SHEET_PLACES[FIRST_OVERLAY_PLACE + 3 * d + j];
      for (int portrait : {2 * d, 2 * d + 1})
        CopyBlock(sheet, overlay.x, overlay.y, CELL_X + CELL_STEP * (3 * portrait + j), CELL_Y, true);
    }
  // Must come last: the overlay pass needs the key to tell what is see-through. For the same
  // reason a new face colour needs a fresh copy of the stored sheet.
  for (int y = 0; y < MENU_SHEET_HEIGHT; ++y)
    for (int x = 0; x < MENU_SHEET_WIDTH; ++x) {
      uint8_t* p = SheetPixel(sheet, x, y);
      if (IsKey(p)) SetKey(p, face, y >= 570);
    }
}

SheetRegion LogoFrameRegion(int frame) {
  static constexpr int SIZES[MENU_LOGO_FRAMES][2] = {
      {29, 119}, {29, 119}, {34, 120}, {43, 120}, {53, 120}, {62, 120}, {72, 120}, {81, 120}, {89, 120}, {97, 120},
      {103, 120}, {109, 119}, {113, 118}, {117, 118}, {119, 117}, {120, 117}, {120, 116}, {119, 116}, {117, 115}, {113, 114},
      {109, 114}, {103, 114}, {97, 115}, {90, 115}, {82, 116}, {72, 116}, {62, 116}, {53, 117}, {43, 118}, {35, 119}};
  // The second modulo brings negative frames into range: -1 gives 29.
  const int f = ((frame % MENU_LOGO_FRAMES) + MENU_LOGO_FRAMES) % MENU_LOGO_FRAMES;
  return SheetRegion{SHEET_PLACES[f].x, SHEET_PLACES[f].y, SIZES[f][0], SIZES[f][1]};
}

// Driver is 0 or 1. Driver 1 at counter 7 has f = 3, so portrait 3, overlay 4 and cell 10, the
// cell where PrepareSheetDisplay laid that overlay on that portrait.
DriverFrame FrameOfDriver(int driver, int counter) {
  const int f = ((counter % 4) + 4) % 4;
  const int portrait = f / 2 + 2 * driver;
  return DriverFrame{portrait, 3 * driver + FRAME_OVERLAYS[f], 3 * portrait + FRAME_OVERLAYS[f]};
}

// Both jumps keep the counter modulo 4 (2 and 6, 8 and 0), so the picture does not change at the
// press. Two ticks then lead to the other rest: 0, 1, 2 or 6, 7, 8.
bool PressDriver(int& counter) {
  if (counter == DRIVER_REST_B) {
    counter = 6;
    return true;
  }
  if (counter == DRIVER_REST_A) {
    counter = 0;
    return true;
  }
  return false;
}

bool TickDriver(int& counter) {
  // A tick that was already queued when the timer stopped finds the driver at rest: it stays there.
  if (counter == DRIVER_REST_B || counter == DRIVER_REST_A) return true;
  ++counter;
  return counter == DRIVER_REST_B || counter == DRIVER_REST_A;
}
