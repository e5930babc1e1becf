#include "transfer/transfer_operations.h"

#include "document/number_placement.h"
#include "document/slot_sources.h"
#include "graphics/jam_file.h"
#include "pages/livery_graphic.h"

// The operations the program has. The pages' own game-file writers join this table as they are
// built; until then their members stay null and the steps that need them fail with their message.
namespace {

bool ImportTables(void*, AppState& app, GameTableSet set) { return ImportGameTables(app, set); }

bool ReadHelmets(void*, AppState& app, uint8_t* sheet, GraphicsVariant variant) {
  return ReadHelmetJams(app.gameFolder, sheet, variant, HELMET_PART_D | HELMET_PART_E, false);
}

bool ExportTables(void*, AppState& app, GameTableSet set) { return ExportGameTables(app, set); }

// The livery pages' own fetch (cars, cockpits, pit stands), without messages and without repair.
bool FetchImage(void*, AppState& app, const SlotRef& slot, uint8_t* image) {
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

TransferOperations MakeOperations() {
  TransferOperations ops;
  ops.importTables = ImportTables;
  ops.readHelmets = ReadHelmets;
  ops.readNumberPlacement = ReadPlacement;
  ops.exportTables = ExportTables;
  ops.fetchImage = FetchImage;
  ops.writeJam = WriteJam;
  ops.writeNumberPlacement = WritePlacement;
  return ops;
}

}  // namespace

const TransferOperations& GameTransferOperations() {
  static const TransferOperations operations = MakeOperations();
  return operations;
}
