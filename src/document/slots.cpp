/*
 * Builds SlotRef values, which are bundles of pointers to a slot's path and state and to its
 * partner's, and applies the source-changing rules through them. A SlotRef copies no slot data, so
 * a write through a const reference still changes the car set itself. The builders near the top
 * feed CarSetSlots, which the save and load steps at the end walk. Between them, SetSlotSource,
 * EmptySlot and RepairSlotAfterFailure change a slot and then settle what a partner converted from
 * it may keep.
 */
#include "document/slots.h"

#include <cstring>

#include "document/bounded_text.h"
#include "document/document_ids.h"

namespace {

// The arrays are taken by reference so that the returned pointers lead into the caller's record,
// which must outlive the SlotRef.
SlotRef PairRef(char (&paths)[2][PATH_CAPACITY], uint16_t (&states)[2], SlotGraphic graphic,
                GraphicsVariant variant, int index) {
  // Works because the two variants are numbered 0 and 1, the same numbers that index the path and
  // state arrays.
  const int other = 1 - variant;
  return SlotRef{paths[variant], &states[variant], paths[other], &states[other],
                 graphic, variant, index};
}

// The null partner pointers are what HasPartner tests, so the partner rules below skip such a
// slot.
SlotRef SingleRef(char* path, uint16_t* state, SlotGraphic graphic, int index) {
  return SlotRef{path, state, nullptr, nullptr, graphic, VARIANT_HARDWARE, index};
}

// Zeroes the full capacity, so no tail of a longer old path stays behind the terminator.
void ClearPath(char* path) { std::memset(path, 0, PATH_CAPACITY); }

// HasPartner has to come first: partnerState is null for single slots and must not be read then.
bool PartnerIsConverted(const SlotRef& slot) {
  return HasPartner(slot) && *slot.partnerState == SLOT_CONVERTED;
}

// A converted partner was made from this slot's old pixels: drop its working file.
void ForgetPartnerConversion(const SlotRef& slot) {
  // Only the path goes. The partner stays SLOT_CONVERTED, and the empty path marks that its
  // conversion has to be made again.
  if (PartnerIsConverted(slot)) ClearPath(slot.partnerPath);
}

bool KeepsPathOf(uint16_t state) { return state == SLOT_FILE || state == SLOT_CONVERTED; }

// Sections of the car-set file that store no pixels for a converted slot.
bool ConvertedSlotsStayConverted(SlotGraphic graphic) {
  // NormaliseSlotsAfterSave relies on this list: a graphic missing here has its converted slots
  // turned into SLOT_CARSET, which is right only if the save wrote their pixels.
  return graphic == GRAPHIC_CAR || graphic == GRAPHIC_COCKPIT || graphic == GRAPHIC_PIT_CREW ||
         graphic == GRAPHIC_PIT_STAND;
}

}  // namespace

bool CanConvertFromPartner(const SlotRef& slot) {
  return HasPartner(slot) && *slot.partnerState != SLOT_EMPTY &&
         *slot.partnerState != SLOT_CONVERTED;
}

// A graphic that does not belong to a team record ends in the default case and yields the car
// slot, marked GRAPHIC_CAR. GraphicSlotRef therefore sorts out pit stands and tyres before calling
// this.
SlotRef TeamSlotRef(TeamRecord& record, int team, SlotGraphic graphic, GraphicsVariant variant) {
  switch (graphic) {
    case GRAPHIC_COCKPIT:
      return PairRef(record.cockpitPath, record.cockpitState, graphic, variant, team);
    case GRAPHIC_PIT_CREW:
      return PairRef(record.pitCrewPath, record.pitCrewState, graphic, variant, team);
    case GRAPHIC_DRIVER_MENU:
      return SingleRef(record.driverMenuPath, &record.driverMenuState, graphic, team);
    default:
      return PairRef(record.carPath, record.carState, GRAPHIC_CAR, variant, team);
  }
}

SlotRef CarSlotRef(AppState& app, int team, GraphicsVariant variant) {
  return TeamSlotRef(app.teams[team], team, GRAPHIC_CAR, variant);
}

SlotRef CockpitSlotRef(AppState& app, int team, GraphicsVariant variant) {
  return TeamSlotRef(app.teams[team], team, GRAPHIC_COCKPIT, variant);
}

SlotRef PitCrewSlotRef(AppState& app, int team, GraphicsVariant variant) {
  return TeamSlotRef(app.teams[team], team, GRAPHIC_PIT_CREW, variant);
}

SlotRef DriverMenuSlotRef(AppState& app, int team) {
  return TeamSlotRef(app.teams[team], team, GRAPHIC_DRIVER_MENU, VARIANT_HARDWARE);
}

SlotRef PitStandSlotRef(AppState& app, GraphicsVariant variant) {
  PitStandSlot& own = app.pitStands[variant];
  PitStandSlot& other = app.pitStands[1 - variant];
  return SlotRef{own.path, &own.state, other.path, &other.state, GRAPHIC_PIT_STAND, variant, 0};
}

SlotRef TyreTextureSlotRef(AppState& app, int tyreSet, GraphicsVariant variant) {
  TyreSet& set = app.tyres[tyreSet];
  return PairRef(set.texturePath, set.textureState, GRAPHIC_TYRE_TEXTURE, variant, tyreSet);
}

SlotRef RainTyreSlotRef(AppState& app, int tyreSet) {
  TyreSet& set = app.tyres[tyreSet];
  return SingleRef(set.rainPath, &set.rainState, GRAPHIC_RAIN_TYRE, tyreSet);
}

// The index is used unchecked to pick a team or tyre set, so the caller must keep it within the
// range of that graphic.
SlotRef GraphicSlotRef(AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant) {
  switch (graphic) {
    case GRAPHIC_PIT_STAND: return PitStandSlotRef(app, variant);
    case GRAPHIC_TYRE_TEXTURE: return TyreTextureSlotRef(app, index, variant);
    case GRAPHIC_RAIN_TYRE: return RainTyreSlotRef(app, index);
    default: return TeamSlotRef(app.teams[index], index, graphic, variant);
  }
}

std::vector<SlotRef> CarSetSlots(AppState& app) {
  std::vector<SlotRef> slots;
  // Each team adds seven slots: three graphics in two variants plus one driver menu. A graphic
  // added to the loops needs CARSET_SLOT_COUNT changed with it.
  slots.reserve(CARSET_SLOT_COUNT);
  for (int t = 0; t < TEAM_COUNT; ++t) {
    for (SlotGraphic graphic : {GRAPHIC_CAR, GRAPHIC_COCKPIT, GRAPHIC_PIT_CREW}) {
      slots.push_back(TeamSlotRef(app.teams[t], t, graphic, VARIANT_SOFTWARE));
      slots.push_back(TeamSlotRef(app.teams[t], t, graphic, VARIANT_HARDWARE));
    }
    slots.push_back(DriverMenuSlotRef(app, t));
  }
  slots.push_back(PitStandSlotRef(app, VARIANT_SOFTWARE));
  slots.push_back(PitStandSlotRef(app, VARIANT_HARDWARE));
  for (int k = 0; k < TYRE_SET_COUNT; ++k) {
    slots.push_back(TyreTextureSlotRef(app, k, VARIANT_SOFTWARE));
    slots.push_back(TyreTextureSlotRef(app, k, VARIANT_HARDWARE));
    slots.push_back(RainTyreSlotRef(app, k));
  }
  return slots;
}

bool SetSlotSource(const SlotRef& slot, uint16_t state, std::string_view path) {
  // Emptying is handled apart because a converted partner must then be emptied too, not just lose
  // its path.
  if (state == SLOT_EMPTY) {
    EmptySlot(slot);
    return true;
  }
  // Relies on SLOT_CONVERTED being the highest slot state. The refusals stand before the first
  // write, so a refused call leaves slot and partner as they were.
  if (state > SLOT_CONVERTED) return false;
  // One byte is kept for the terminator: with a capacity of 260, a path of 259 characters passes
  // and one of 260 is refused. For states that keep no path the length does not matter.
  if (KeepsPathOf(state) && path.size() > PATH_CAPACITY - 1) return false;
  if (state == SLOT_CONVERTED && !CanConvertFromPartner(slot)) return false;
  *slot.state = state;
  // An empty view is copied for the other states, which removes the path of the former source.
  CopyBoundedText(slot.path, PATH_CAPACITY, KeepsPathOf(state) ? path : std::string_view());
  // Does nothing when the new state is SLOT_CONVERTED, since the check above has already ruled out
  // a converted partner.
  ForgetPartnerConversion(slot);
  return true;
}

// The state is tested first because a path stored for another state would break the rule that only
// file and converted slots carry one.
bool StoreConversionPath(const SlotRef& slot, std::string_view path) {
  if (*slot.state != SLOT_CONVERTED) return false;
  if (!CopyBoundedText(slot.path, PATH_CAPACITY, path)) {
    ClearPath(slot.path);
    return false;
  }
  return true;
}

void EmptySlot(const SlotRef& slot) {
  *slot.state = SLOT_EMPTY;
  ClearPath(slot.path);
  // A partner with a source of its own is left alone; only one that depended on this slot's pixels
  // goes with it.
  if (PartnerIsConverted(slot)) {
    *slot.partnerState = SLOT_EMPTY;
    ClearPath(slot.partnerPath);
  }
}

unsigned SlotFailureMessage(SlotFailure failure) {
  switch (failure) {
    case SLOT_FAILURE_GAME: return IDS_JAM_IMPORT_FAILED;
    case SLOT_FAILURE_CARSET: return IDS_CARSET_READ_FAILED;
    default: return IDS_BITMAP_OPEN_FAILED;
  }
}

// Falls back one step per call. A SLOT_FILE slot of a saved document first becomes SLOT_CARSET,
// and if that read fails as well, the next call makes it SLOT_EMPTY.
void RepairSlotAfterFailure(const SlotRef& slot, SlotFailure failure, uint32_t documentVersion) {
  if (failure == SLOT_FAILURE_CARSET) {
    EmptySlot(slot);  // the last source is gone; a conversion of it has nothing to come from
    return;
  }
  // Untitled (documentVersion 0) there is no file to fall back to.
  *slot.state = documentVersion != 0 ? SLOT_CARSET : SLOT_EMPTY;
  ClearPath(slot.path);
  ForgetPartnerConversion(slot);
}

void NormaliseSlotsAfterSave(AppState& app) {
  for (const SlotRef& slot : CarSetSlots(app)) {
    // The decision rests on this slot's own state and graphic alone, so the order of the list has
    // no effect. A converted car keeps state and path, while a converted tyre texture becomes
    // SLOT_CARSET.
    const uint16_t state = *slot.state;
    if (state == SLOT_EMPTY) {
      ClearPath(slot.path);
    } else if (state != SLOT_CONVERTED || !ConvertedSlotsStayConverted(slot.graphic)) {
      *slot.state = SLOT_CARSET;
      ClearPath(slot.path);
    }
  }
}

// States stay as they are, so a slot loaded as SLOT_CONVERTED ends with an empty path.
void ClearSlotPathsAfterLoad(AppState& app) {
  for (const SlotRef& slot : CarSetSlots(app)) ClearPath(slot.path);
}
