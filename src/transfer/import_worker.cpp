#include "transfer/import_worker.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "document/slots.h"
#include "livery/slot_sources.h"
#include "transfer/transfer_options.h"

namespace {

bool ImportHelmets(AppState& app, const uint8_t* options, const TransferOperations& ops) {
  const bool software = Selected(options, 111);
  const bool hardware = Selected(options, 211);
  if (!software && !hardware) return true;
  if (!ops.readHelmets) return false;
  // The Software sheet is read into the work area and the Hardware sheet straight into its
  // place only once the Software read has succeeded, so a failure leaves both sheets as they were.
  uint8_t* work = app.helmetImages + HELMET_SOFTWARE_DIB_SIZE + HELMET_HARDWARE_DIB_SIZE;
  if (software && !ops.readHelmets(ops.context, app, work, VARIANT_SOFTWARE)) return false;
  if (hardware) {
    std::vector<uint8_t> sheet(HELMET_HARDWARE_DIB_SIZE);
    if (!ops.readHelmets(ops.context, app, sheet.data(), VARIANT_HARDWARE)) return false;
    std::memcpy(HelmetSheet(app, VARIANT_HARDWARE), sheet.data(), sheet.size());
    app.helmetsPresent[1] = 1;
  }
  if (software) {
    std::memcpy(HelmetSheet(app, VARIANT_SOFTWARE), work, HELMET_SOFTWARE_DIB_SIZE);
    app.helmetsPresent[0] = 1;
  }
  return true;
}

// The slot's state becomes SLOT_GAME; a converted partner forgets its working file so that it is
// converted again from the game's picture.
void SwitchToGame(const SlotRef& slot) {
  *slot.state = SLOT_GAME;
  if (HasPartner(slot) && *slot.partnerState == SLOT_CONVERTED) slot.partnerPath[0] = '\0';
}

bool ImportPlacements(AppState& app, const uint8_t* options, const TransferOperations& ops) {
  if (!Selected(options, DATA_GROUP_NUMBER_PLACEMENT)) return true;
  for (int t = 0; t < TEAM_COUNT; ++t) {
    const bool software = Selected(options, 100 + t) && app.teams[t].carState[0] != SLOT_EMPTY;
    const bool hardware = Selected(options, 200 + t) && app.teams[t].carState[1] != SLOT_EMPTY;
    if (!software && !hardware) continue;
    if (!ops.readNumberPlacement || !ops.readNumberPlacement(ops.context, app, t)) return false;
  }
  return true;
}

bool RunImportSteps(AppState& app, const uint8_t* options, const TransferOperations& ops) {
  if (!ops.importTables || !ops.importTables(ops.context, app, SelectedGameTables(options))) return false;
  if (Selected(options, DATA_GROUP_SEASON) && (!ops.importSeason || !ops.importSeason(ops.context, app)))
    return false;
  if (!ImportHelmets(app, options, ops)) return false;
  for (const TransferBox& box : TransferBoxes()) {
    if (box.kind == TK_DATA || box.kind == TK_HELMETS || !Selected(options, box.box)) continue;
    SwitchToGame(TransferBoxSlot(app, box));
  }
  return ImportPlacements(app, options, ops);
}

// What an import may change in the car set, kept so that a failed import changes nothing: the
// team records, the season block and the slots the boxes name (their states and the partners'
// working-file names). The helmet sheets change only once both are read.
struct ImportUndo {
  std::vector<TeamRecord> teams;
  SeasonSettings season{};
  struct Slot {
    uint16_t* state;
    uint16_t stateWas;
    char* partnerPath;
    std::string partnerPathWas;
  };
  std::vector<Slot> slots;

  void Keep(AppState& app) {
    teams.assign(app.teams, app.teams + TEAM_COUNT);
    if (app.season) season = *app.season;
    for (const TransferBox& box : TransferBoxes()) {
      if (box.kind == TK_DATA || box.kind == TK_HELMETS) continue;
      const SlotRef slot = TransferBoxSlot(app, box);
      if (slot.state) slots.push_back(Slot{slot.state, *slot.state, slot.partnerPath, slot.partnerPath ? slot.partnerPath : ""});
    }
  }
  void PutBack(AppState& app) const {
    std::copy(teams.begin(), teams.end(), app.teams);
    if (app.season) *app.season = season;
    for (const Slot& slot : slots) {
      *slot.state = slot.stateWas;
      if (slot.partnerPath) std::memcpy(slot.partnerPath, slot.partnerPathWas.c_str(), slot.partnerPathWas.size() + 1);
    }
  }
};

}  // namespace

bool RunImportWorker(AppState& app, const uint8_t* options, const TransferOperations& ops) {
  ImportUndo undo;
  undo.Keep(app);
  if (RunImportSteps(app, options, ops)) return true;
  undo.PutBack(app);
  return false;
}
