#pragma once
// The slot rules: how every graphic of the car set changes its source. Pages, the transfer
// workers, save and load all change slots through these functions only, so the rules between a
// graphic's two variants hold everywhere.
//
// A slot is a state and a 260-byte path. Most graphics have one slot per variant; the two slots
// of such a graphic are partners, and a partner in SLOT_CONVERTED holds a conversion of the other
// variant. Driver menus and rain tyres have a single slot and no partner.
#include <cstdint>
#include <string_view>
#include <vector>

#include "document/app_state.h"

enum SlotGraphic : int {
  GRAPHIC_CAR,
  GRAPHIC_COCKPIT,
  GRAPHIC_PIT_CREW,
  GRAPHIC_DRIVER_MENU,   // single slot (Hardware menu sheet)
  GRAPHIC_PIT_STAND,
  GRAPHIC_TYRE_TEXTURE,
  GRAPHIC_RAIN_TYRE,     // single slot (Hardware only)
};

// One variant's slot and, for two-variant graphics, its partner. Points into the car set's blocks;
// valid as long as those blocks are (for the whole run).
struct SlotRef {
  char* path = nullptr;               // [PATH_CAPACITY]
  uint16_t* state = nullptr;          // a SlotState value
  char* partnerPath = nullptr;        // the other variant's path; null without a partner
  uint16_t* partnerState = nullptr;   // null without a partner
  SlotGraphic graphic = GRAPHIC_CAR;
  GraphicsVariant variant = VARIANT_SOFTWARE;  // Hardware for the single-slot graphics
  int index = 0;                      // team 0..10, tyre set 0..1, 0 for pit stands
};

// --- Building references ---------------------------------------------------------------------

// The graphic's slot of a team record; for GRAPHIC_DRIVER_MENU the variant is ignored.
// `team` is only recorded in the reference (index) for the callbacks that need it.
SlotRef TeamSlotRef(TeamRecord& record, int team, SlotGraphic graphic, GraphicsVariant variant);

SlotRef CarSlotRef(AppState& app, int team, GraphicsVariant variant);
SlotRef CockpitSlotRef(AppState& app, int team, GraphicsVariant variant);
SlotRef PitCrewSlotRef(AppState& app, int team, GraphicsVariant variant);
SlotRef DriverMenuSlotRef(AppState& app, int team);
SlotRef PitStandSlotRef(AppState& app, GraphicsVariant variant);
SlotRef TyreTextureSlotRef(AppState& app, int tyreSet, GraphicsVariant variant);
SlotRef RainTyreSlotRef(AppState& app, int tyreSet);

// Any slot of the working car set by graphic, index (team or tyre set; ignored for pit stands)
// and variant (ignored for the single-slot graphics).
SlotRef GraphicSlotRef(AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant);

// Every slot of the working car set (teams 0..10, not the staging records): per team car,
// cockpit and pit crew of both variants and the driver menu; both pit stands; per tyre set both
// textures and the rain tyre.
constexpr int CARSET_SLOT_COUNT = TEAM_COUNT * 7 + PIT_STAND_COUNT + TYRE_SET_COUNT * 3;
std::vector<SlotRef> CarSetSlots(AppState& app);

inline bool HasPartner(const SlotRef& slot) { return slot.partnerState != nullptr; }

// Whether the slot could be made by converting its partner: there is a partner and it holds a
// source of its own (neither empty nor itself a conversion).
bool CanConvertFromPartner(const SlotRef& slot);

// --- Changing a slot ---------------------------------------------------------------------------

// Gives the slot a new source. The path is stored for SLOT_FILE and SLOT_CONVERTED and cleared for
// the other states (their paths are always empty). When the partner is SLOT_CONVERTED its path is
// cleared, so that its conversion is made again from the new source. SLOT_EMPTY is EmptySlot.
// Refused (false, nothing changed): a state that is not a SlotState; a path longer than 259
// characters (a cut path names another file); SLOT_CONVERTED without a partner to convert from
// (none, empty or itself converted: two conversions of each other would have no pixels at all).
bool SetSlotSource(const SlotRef& slot, uint16_t state, std::string_view path = {});

// Records the working file of a conversion just made for a SLOT_CONVERTED slot; the state and the
// partner are left alone. A path that does not fit leaves the path empty, so the conversion is
// simply made again next time. False when nothing was stored.
bool StoreConversionPath(const SlotRef& slot, std::string_view path);

// The pages' "Enlever": SLOT_EMPTY and an empty path; a SLOT_CONVERTED partner is emptied too
// (it has nothing left to be converted from).
void EmptySlot(const SlotRef& slot);

// --- Repair after a failed fetch ----------------------------------------------------------------

enum SlotFailure : int {
  SLOT_FAILURE_BITMAP,      // the slot's bitmap file could not be read
  SLOT_FAILURE_CONVERSION,  // the other variant could not be converted
  SLOT_FAILURE_GAME,        // the game's file could not be read
  SLOT_FAILURE_CARSET,      // the car-set file could not be read
};

// The message of a failure: 1021 for bitmap and conversion, 1023 for the game, 1060 for the
// car-set file.
unsigned SlotFailureMessage(SlotFailure failure);

// After a bitmap, conversion or game failure the slot falls back to the car-set file when the
// document has one (documentVersion != 0) and to SLOT_EMPTY otherwise, clearing a converted
// partner's path. After a car-set failure the slot becomes SLOT_EMPTY and a converted partner
// SLOT_EMPTY too. Each repair ends nearer to SLOT_EMPTY, so repeated repairs end.
void RepairSlotAfterFailure(const SlotRef& slot, SlotFailure failure, uint32_t documentVersion);

// --- Whole car set --------------------------------------------------------------------------------

// After a successful save: car, cockpit, pit-crew and pit-stand slots that are neither empty nor
// converted become SLOT_CARSET with an empty path (a converted one keeps its state and its
// working file, since the file does not store it); every non-empty tyre-texture, rain-tyre and
// driver-menu slot becomes SLOT_CARSET with an empty path, a converted one included, because
// those sections store the pixels of converted slots too.
void NormaliseSlotsAfterSave(AppState& app);

// After a load: every slot path is emptied (the load sets the states from the file).
void ClearSlotPathsAfterLoad(AppState& app);
