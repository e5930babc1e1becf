#pragma once
// The game-file readers and writers that the import and export workers call, one named member per
// step. The program's table (GameTransferOperations) holds the pages' own operations; a member
// left null is an operation the program does not have, and its step fails with its message. Tests
// wrap the table to count the writes and to make any one of them fail.
#include <cstddef>
#include <cstdint>

#include "document/app_state.h"
#include "document/slots.h"
#include "game/game_tables.h"
#include "platform/progress.h"

struct TransferOperations {
  void* context = nullptr;  // for wrappers; the program's own operations ignore it

  // --- Import ---
  bool (*importTables)(void* context, AppState& app, GameTableSet set) = nullptr;
  bool (*importSeason)(void* context, AppState& app) = nullptr;
  // The game's helmet files of a variant into `sheet` (a 256 x 330 sheet of the variant).
  bool (*readHelmets)(void* context, AppState& app, uint8_t* sheet, GraphicsVariant variant) = nullptr;
  bool (*readNumberPlacement)(void* context, AppState& app, int team) = nullptr;

  // --- Export, in the order of the worker ---
  bool (*exportTables)(void* context, AppState& app, GameTableSet set) = nullptr;
  bool (*exportSeason)(void* context, AppState& app) = nullptr;
  // Quiet fetch of a slot's pixels (no messages, no repair) into `image` (GraphicDibSize bytes).
  bool (*fetchImage)(void* context, AppState& app, const SlotRef& slot, uint8_t* image) = nullptr;
  bool (*writeJam)(void* context, AppState& app, const uint8_t* image, int rows, int count, int jamId,
                   GraphicsVariant variant, const ProgressReporter* progress) = nullptr;
  bool (*writeNumberPlacement)(void* context, AppState& app, int team) = nullptr;
  bool (*writeHelmets)(void* context, AppState& app, GraphicsVariant variant, const ProgressReporter* progress) = nullptr;
  // Fetch and write of a tyre set's texture of a variant (Software: the two wheel JAMs; Hardware:
  // the two texture bitmaps), of its rain tyre (tread bitmaps and tread files), of a team's pit
  // crew of a variant (its two crew JAMs).
  bool (*writeTyreTexture)(void* context, AppState& app, int tyreSet, GraphicsVariant variant,
                           const ProgressReporter* progress) = nullptr;
  bool (*writeRainTyre)(void* context, AppState& app, int tyreSet, const ProgressReporter* progress) = nullptr;
  bool (*writePitCrew)(void* context, AppState& app, int team, GraphicsVariant variant,
                       const ProgressReporter* progress) = nullptr;
  // The menu archive's preparation, with a work buffer of `workSize` bytes.
  bool (*ensureArchiveExpanded)(void* context, AppState& app, uint8_t* work, size_t workSize,
                                const ProgressReporter* progress) = nullptr;
  // Fetch of a team's menu sheet and its write into the archive.
  bool (*writeTeamMenu)(void* context, AppState& app, int team, const ProgressReporter* progress) = nullptr;
  // Whether the game already holds the picture of an item box (kind, index, variant of a
  // TransferBox) at the depth the car set keeps it; such a picture is not written. Null: never.
  bool (*gameHoldsPicture)(void* context, AppState& app, int box) = nullptr;
};

// The program's operations.
const TransferOperations& GameTransferOperations();
