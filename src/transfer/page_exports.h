#pragma once
// The writes of the game outside an export as journalled changes: the pages' "Exporter" buttons
// (a livery, cockpit, pit-stand, helmet, tyre, pit-crew or menu picture into its files; the pit
// order, the teams' tables, the crew colours or the number placement into the executable), the
// menu archive's expansion and the crew textures' preparation. Each is listed by `restore` and
// undone by it, and a failure leaves the game's files as they were.
#include <cstdint>

#include "document/app_state.h"
#include "livery/crew_textures.h"
#include "menuarchive/menu_archive.h"
#include "document/slots.h"
#include "transfer/game_change.h"
#include "transfer/transfer_options.h"

GameChangeOutcome ExportLiveryJournalled(const AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant,
                                         const uint8_t* image, unsigned failureMessage);
GameChangeOutcome WritePitOrderJournalled(AppState& app, unsigned failureMessage);

// The menu archive's expansion (`expand`, which calls EnsureArchiveExpanded its own way) as a
// journalled change: the archive, its ".old" copy and the rebuilt file waiting beside it are kept
// first. When the archive's team pictures are expanded already, nothing is run or kept.
GameChangeOutcome ExpandArchiveJournalled(const std::string& gameFolder, GameWriter expand, void* context,
                                          unsigned failureMessage);

// UpdateCrewTextures as a journalled change: the textures to prepare and their ".old" copies are
// kept first (nothing when none needs it).
GameChangeOutcome PrepareCrewTexturesJournalled(const std::string& gameFolder, const CrewCaches& caches, uint8_t* work,
                                                const CrewPreparationWindow* window, CrewPreparationResult* result,
                                                unsigned failureMessage);

// A page's writer that says its own message when it fails (0: done).
using MessageWriter = unsigned (*)(void* context);

// One graphic item's "Exporter" (helmets, tyres, pit crew, driver menu) as a journalled change:
// the files the transfer box of `kind`, `index` and `variant` writes are kept first. A failure
// before `write` runs (a held file, another writer) says `failureMessage`; `write`'s own message
// otherwise.
GameChangeOutcome ExportItemJournalled(AppState& app, TransferKind kind, int index, GraphicsVariant variant,
                                       MessageWriter write, void* context, unsigned failureMessage);

// A writer of ranges of the executable and the save-state file only (the teams page's tables, the
// pit-crew colours, the number placement) as a journalled change: its places are learned by
// running it once in plan mode. Messages as for ExportItemJournalled.
GameChangeOutcome PatchGameJournalled(AppState& app, MessageWriter write, void* context, unsigned failureMessage);

// RestoreCrewTextures (`crew restore`) as a journalled change: each texture with an ".old" copy
// and that copy are kept first, so that `restore` can bring the prepared textures back.
GameChangeOutcome RestoreCrewTexturesJournalled(const std::string& gameFolder, const CrewCaches& caches,
                                                std::vector<int>* restored, unsigned failureMessage);

// One of the misc page's "Exporter" buttons (`write`: the power mode, the spread and level names,
// or the points) as a journalled change over the season settings' places in the game.
GameChangeOutcome WriteSeasonJournalled(AppState& app, GameWriter write, void* context, unsigned failureMessage);
