/*
 * Fills the table of game-file operations that the import and export workers call with thin
 * adapters around the pages' own readers and writers. GameTransferOperations builds the table once
 * through MakeOperations and hands out the same read-only instance afterwards. Each adapter
 * ignores its context argument, passes on the app state or its game folder, and reports success as
 * a bool. The writers for tyres, rain tyres and pit crews first fetch the picture into a temporary
 * buffer and go on to the game's files only when the fetch succeeded and delivered an image.
 */
#include "transfer/transfer_operations.h"

#include "document/number_placement.h"
#include "game/number_placement_exe.h"
#include "graphics/jam_file.h"
#include "livery/slot_sources.h"

#include <vector>
#include "livery/driver_menu.h"
#include "livery/helmets.h"
#include "livery/livery_graphic.h"
#include "livery/pit_crew.h"
#include "livery/tyres.h"
#include "menuarchive/menu_archive.h"
#include "menuarchive/menu_sheet.h"
#include "season/misc.h"
#include "transfer/export_unchanged.h"
#include "transfer/transfer_options.h"

// The operations the program has: the pages' own fetches and game-file writers.
namespace {

bool ImportTables(void*, AppState& app, GameTableSet set) { return ImportGameTables(app, set); }

// Uses the same part mask as WriteHelmets, so an import reads the helmet parts that an export
// writes; change both together.
bool ReadHelmets(void*, AppState& app, uint8_t* sheet, GraphicsVariant variant) {
  return ReadHelmetJams(app.gameFolder, sheet, variant, HELMET_PART_D | HELMET_PART_E, false);
}

bool ExportTables(void*, AppState& app, GameTableSet set) { return ExportGameTables(app, set); }

// The livery pages' own fetch (cars, cockpits, pit stands), without messages and without repair.
bool FetchImage(void*, AppState& app, const SlotRef& slot, uint8_t* image) {
  // The call's success and the presence of a picture are reported apart, and both are required.
  // The && reads hasImage after the call has set it.
  bool hasImage = false;
  return FetchLiveryImage(app, slot.graphic, slot.index, slot.variant, image, false, false, nullptr, nullptr,
                          hasImage) &&
         hasImage;
}

bool ReadPlacement(void*, AppState& app, int team) { return ReadNumberPlacement(app, team); }
bool WritePlacement(void*, AppState& app, int team) { return WriteNumberPlacement(app, team); }

bool WriteJam(void*, AppState& app, const uint8_t* image, int rows, int count, int jamId, GraphicsVariant variant,
              const ProgressReporter* progress) {
  return JamWrite(image, rows, count, app.gameFolder, jamId, variant, progress);
}

bool ImportSeason(void*, AppState& app) { return ImportSeasonSettings(app); }
bool ExportSeason(void*, AppState& app) { return ExportSeasonSettings(app); }

bool WriteHelmets(void*, AppState& app, GraphicsVariant variant, const ProgressReporter* progress) {
  return WriteHelmetJams(app.gameFolder, HelmetSheet(app, variant), variant, HELMET_PART_D | HELMET_PART_E, progress);
}

// The tyre page's fetch, then its writer of the variant, both halves.
bool WriteTyreTexture(void*, AppState& app, int set, GraphicsVariant variant, const ProgressReporter* progress) {
  // The variant picks the buffer size here and the writer below, so the two tests must agree.
  std::vector<uint8_t> image(TyreGraphicSize(variant == VARIANT_SOFTWARE ? TYRE_SOFTWARE_TEXTURE : TYRE_HARDWARE_TEXTURE));
  bool hasImage = false;
  // Leaves before the writer runs when no image came, so the zero-filled buffer does not reach the
  // game's files.
  if (!LoadTyreTexture(app, image.data(), set, variant, QuietFetchOptions(app), hasImage) || !hasImage) return false;
  return variant == VARIANT_SOFTWARE ? WriteTyreJams(app.gameFolder, image.data(), set, TYRE_HALVES_BOTH, progress)
                                     : WriteHardwareTyre(app.gameFolder, image.data(), set, TYRE_HALVES_BOTH, progress);
}

// Same fetch-then-write order as WriteTyreTexture, but without a variant: one texture size and one
// writer serve the rain tyre.
bool WriteRain(void*, AppState& app, int set, const ProgressReporter* progress) {
  std::vector<uint8_t> image(TyreGraphicSize(TYRE_RAIN_TEXTURE));
  bool hasImage = false;
  if (!LoadRainTyre(app, image.data(), set, QuietFetchOptions(app), hasImage) || !hasImage) return false;
  return WriteRainTyre(app.gameFolder, image.data(), set, TYRE_HALVES_BOTH, progress);
}

// The pit crew page's fetch, then both halves into the team's two JAM files.
bool WritePitCrew(void*, AppState& app, int team, GraphicsVariant variant, const ProgressReporter* progress) {
  // The buffer's size depends on the variant, so the fetch and the writer must be given the same
  // one.
  std::vector<uint8_t> picture(CrewPictureSize(variant));
  bool hasImage = false;
  if (!LoadTeamPitCrew(app, team, variant, QuietFetchOptions(app), picture.data(), hasImage) || !hasImage)
    return false;
  return WriteTeamCrewJams(app.gameFolder, picture.data(), team, variant, 3, progress);
}

bool EnsureArchive(void*, AppState& app, uint8_t* work, size_t workSize, const ProgressReporter*) {
  // The work buffer is cut into two halves of MENU_BUFFER_SIZE bytes, so a smaller one is refused
  // before the archive is touched.
  if (workSize < 2 * MENU_BUFFER_SIZE) return false;
  return EnsureMenuArchive(app, MenuBuffers(work, work + MENU_BUFFER_SIZE));
}

bool WriteTeamMenu(void*, AppState& app, int team, const ProgressReporter* progress) {
  // Allocates its own pair of menu buffers, laid out as EnsureArchive expects them from its
  // caller, plus the sheet; they live until the export returns.
  std::vector<uint8_t> work(2 * MENU_BUFFER_SIZE), sheet(MENU_SHEET_SIZE);
  return ExportTeamMenuToGame(app, team, sheet.data(), MenuBuffers(work.data(), work.data() + MENU_BUFFER_SIZE),
                              progress);
}

// Looks the number up because GameHoldsPicture needs the whole box record. An unknown number
// yields false, so its picture counts as not yet held by the game.
bool HoldsPicture(void*, AppState& app, int box) {
  for (const TransferBox& item : TransferBoxes())
    if (item.box == box) return GameHoldsPicture(app, item);
  return false;
}

// Sets each operation member; context stays null because these adapters ignore it. A member added
// to TransferOperations needs a line here, or it keeps its null default.
TransferOperations MakeOperations() {
  TransferOperations ops;
  ops.importTables = ImportTables;
  ops.readHelmets = ReadHelmets;
  ops.readNumberPlacement = ReadPlacement;
  ops.importSeason = ImportSeason;
  ops.exportSeason = ExportSeason;
  ops.writeHelmets = WriteHelmets;
  ops.writeTyreTexture = WriteTyreTexture;
  ops.writeRainTyre = WriteRain;
  ops.writePitCrew = WritePitCrew;
  ops.ensureArchiveExpanded = EnsureArchive;
  ops.writeTeamMenu = WriteTeamMenu;
  ops.exportTables = ExportTables;
  ops.fetchImage = FetchImage;
  ops.writeJam = WriteJam;
  ops.writeNumberPlacement = WritePlacement;
  ops.gameHoldsPicture = HoldsPicture;
  return ops;
}

}  // namespace

const TransferOperations& GameTransferOperations() {
  // C++ initialises a local static once, on the first call, even when several threads arrive
  // together.
  static const TransferOperations operations = MakeOperations();
  return operations;
}
