/*
 * Drives the slot functions against a new car set and checks the raw state and path fields they
 * leave in the app's records. A slot reference holds pointers straight into those records, so the
 * tests plant a state and path through Put and PutPartner, call one operation, then read back the
 * slot and its partner. The rule behind much of this is that a converted slot is derived from its
 * partner. A change on one side therefore reaches the other only when that other side is
 * SLOT_CONVERTED, and it either forgets the converted path or empties the slot. The last tests
 * sweep the whole car set, as after a save or a load.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "document/new_car_set.h"
#include "document/slots.h"
#include "document_fixture.h"

namespace {

// Googletest builds a new instance for each test, so states planted by one test cannot leak into
// another. The app reference is bound from fixture, which therefore has to be declared first. The
// aliases further down give this one fixture several suite names.
struct FreshCarSet : ::testing::Test {
  AllocatedApp fixture;
  AppState& app = fixture.app;
  void SetUp() override { NewCarSet(app); }
};

// Writes the fields directly instead of going through SetSlotSource, so the partner stays
// untouched and combinations that SetSlotSource would refuse can be planted. The copy has no
// length check: the path and its terminator must fit in PATH_CAPACITY.
void Put(const SlotRef& slot, uint16_t state, const char* path) {
  *slot.state = state;
  std::strcpy(slot.path, path);
}
// Needs a slot that has a partner. The partner pointers of driver menu and rain tyre slots are
// null and would be dereferenced here.
void PutPartner(const SlotRef& slot, uint16_t state, const char* path) {
  *slot.partnerState = state;
  std::strcpy(slot.partnerPath, path);
}

// Loops run a partner through all of these to show that SLOT_CONVERTED is the one state that
// reacts.
const uint16_t ALL_STATES[] = {SLOT_EMPTY, SLOT_FILE, SLOT_GAME, SLOT_CARSET, SLOT_CONVERTED};

}  // namespace

using SlotReferences = FreshCarSet;

TEST_F(SlotReferences, PointAtTheVariantAndItsPartner) {
  TeamRecord& team = app.teams[4];
  // Index 0 of each pair is Software and index 1 is Hardware, and the partner is the other index:
  // Hardware of team 4 gives carPath[1] with carPath[0] as partner. Slots that exist once have
  // null partner pointers.
  struct Case {
    SlotRef ref;
    char* path;
    uint16_t* state;
    char* partnerPath;
    uint16_t* partnerState;
  };
  const Case cases[] = {
      {CarSlotRef(app, 4, VARIANT_SOFTWARE), team.carPath[0], &team.carState[0], team.carPath[1], &team.carState[1]},
      {CarSlotRef(app, 4, VARIANT_HARDWARE), team.carPath[1], &team.carState[1], team.carPath[0], &team.carState[0]},
      {CockpitSlotRef(app, 4, VARIANT_HARDWARE), team.cockpitPath[1], &team.cockpitState[1], team.cockpitPath[0], &team.cockpitState[0]},
      {PitCrewSlotRef(app, 4, VARIANT_SOFTWARE), team.pitCrewPath[0], &team.pitCrewState[0], team.pitCrewPath[1], &team.pitCrewState[1]},
      {DriverMenuSlotRef(app, 4), team.driverMenuPath, &team.driverMenuState, nullptr, nullptr},
      {PitStandSlotRef(app, VARIANT_HARDWARE), app.pitStands[1].path, &app.pitStands[1].state, app.pitStands[0].path, &app.pitStands[0].state},
      {TyreTextureSlotRef(app, 1, VARIANT_SOFTWARE), app.tyres[1].texturePath[0], &app.tyres[1].textureState[0], app.tyres[1].texturePath[1], &app.tyres[1].textureState[1]},
      {RainTyreSlotRef(app, 1), app.tyres[1].rainPath, &app.tyres[1].rainState, nullptr, nullptr},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    // These compare addresses, not text. A string comparison would also pass for a wrong field
    // that happened to hold the same path.
    EXPECT_EQ(cases[i].ref.path, cases[i].path);
    EXPECT_EQ(cases[i].ref.state, cases[i].state);
    EXPECT_EQ(cases[i].ref.partnerPath, cases[i].partnerPath);
    EXPECT_EQ(cases[i].ref.partnerState, cases[i].partnerState);
  }
}

TEST_F(SlotReferences, GenericReferenceMatchesTheNamedOnes) {
  // The state address alone pins down graphic, index and variant, because every slot has its own
  // state field. The driver menu and rain tyre fields are not arrays, so the variant passed for
  // them selects no element.
  EXPECT_EQ(GraphicSlotRef(app, GRAPHIC_PIT_CREW, 9, VARIANT_HARDWARE).state, &app.teams[9].pitCrewState[1]);
  EXPECT_EQ(GraphicSlotRef(app, GRAPHIC_DRIVER_MENU, 2, VARIANT_SOFTWARE).state, &app.teams[2].driverMenuState);
  EXPECT_EQ(GraphicSlotRef(app, GRAPHIC_RAIN_TYRE, 0, VARIANT_SOFTWARE).state, &app.tyres[0].rainState);
  const SlotRef cockpit = GraphicSlotRef(app, GRAPHIC_COCKPIT, 10, VARIANT_SOFTWARE);
  EXPECT_EQ(cockpit.graphic, GRAPHIC_COCKPIT);
  EXPECT_EQ(cockpit.index, 10);
  EXPECT_EQ(cockpit.variant, VARIANT_SOFTWARE);
}

TEST_F(SlotReferences, CarSetSlotsNameEveryWorkingSlotOnce) {
  const std::vector<SlotRef> slots = CarSetSlots(app);
  ASSERT_EQ(slots.size(), static_cast<size_t>(CARSET_SLOT_COUNT));
  EXPECT_EQ(CARSET_SLOT_COUNT, 85);
  // Collecting addresses in a set drops duplicates, so equal sizes at the end prove that no slot
  // is listed twice. The count of 85 adds up as eleven teams with seven slots each (two cars, two
  // cockpits, two pit crews, one driver menu), two pit stands, and three slots for each of two
  // tyres: 77 + 2 + 6.
  std::set<uint16_t*> states;
  // The staging records sit at the end of the team array, from ScratchTeams up to
  // TEAM_RECORD_COUNT. The pointers are cast to char* so that a state field and a record can be
  // compared as plain addresses.
  for (const SlotRef& slot : slots) {
    states.insert(slot.state);
    // Never a staging record.
    EXPECT_FALSE(reinterpret_cast<char*>(slot.state) >= reinterpret_cast<char*>(ScratchTeams(app)) &&
                 reinterpret_cast<char*>(slot.state) < reinterpret_cast<char*>(app.teams + TEAM_RECORD_COUNT));
  }
  EXPECT_EQ(states.size(), slots.size());
}

using SlotSource = FreshCarSet;

// Loading a Hardware image over the old Hardware source whose conversion the Software slot holds:
// the Software slot stays converted, with its working file forgotten.
TEST_F(SlotSource, NewHardwareImageMakesTheConvertedSoftwareCarConvertAgain) {
  const SlotRef hardware = CarSlotRef(app, 0, VARIANT_HARDWARE);
  Put(hardware, SLOT_FILE, "C:\\old.bmp");
  PutPartner(hardware, SLOT_CONVERTED, "C:\\work\\cars_s.bmp");
  ASSERT_TRUE(SetSlotSource(hardware, SLOT_FILE, "C:\\new.bmp"));
  EXPECT_EQ(app.teams[0].carState[1], SLOT_FILE);
  EXPECT_STREQ(app.teams[0].carPath[1], "C:\\new.bmp");
  // The state survives because the slot still has a source to convert from. The path has to go,
  // since it names a bitmap made from the old image.
  EXPECT_EQ(app.teams[0].carState[0], SLOT_CONVERTED);
  EXPECT_STREQ(app.teams[0].carPath[0], "");
}

TEST_F(SlotSource, OnlyAConvertedPartnerForgetsItsPath) {
  for (uint16_t partnerState : ALL_STATES) {
    SCOPED_TRACE("partner state " + std::to_string(partnerState));
    const SlotRef slot = CockpitSlotRef(app, 3, VARIANT_SOFTWARE);
    // Both sides are planted again on each pass, because the previous call left this slot at
    // SLOT_GAME and may have cleared the partner's path.
    Put(slot, SLOT_EMPTY, "");
    PutPartner(slot, partnerState, "C:\\partner.bmp");
    ASSERT_TRUE(SetSlotSource(slot, SLOT_GAME));
    EXPECT_EQ(*slot.partnerState, partnerState);
    EXPECT_STREQ(slot.partnerPath, partnerState == SLOT_CONVERTED ? "" : "C:\\partner.bmp");
  }
}

TEST_F(SlotSource, PathIsKeptOnlyForFilesAndConversions) {
  struct Case {
    uint16_t state;
    const char* expectedPath;
  };
  // The same path is passed in every case. For the game and the car set it is dropped, and the
  // path that was there before is cleared too.
  const Case cases[] = {
      {SLOT_FILE, "C:\\a.bmp"},
      {SLOT_GAME, ""},
      {SLOT_CARSET, ""},
      {SLOT_CONVERTED, "C:\\a.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state));
    const SlotRef slot = PitStandSlotRef(app, VARIANT_HARDWARE);
    Put(slot, SLOT_FILE, "C:\\before.bmp");
    // The partner must hold an image of its own, or the SLOT_CONVERTED case would be refused.
    PutPartner(slot, SLOT_FILE, "C:\\software.bmp");
    ASSERT_TRUE(SetSlotSource(slot, c.state, "C:\\a.bmp"));
    EXPECT_EQ(*slot.state, c.state);
    EXPECT_STREQ(slot.path, c.expectedPath);
  }
}

TEST_F(SlotSource, EmptyStateEmptiesTheSlotAndAConvertedPartner) {
  const SlotRef slot = TyreTextureSlotRef(app, 0, VARIANT_SOFTWARE);
  Put(slot, SLOT_FILE, "C:\\s.bmp");
  PutPartner(slot, SLOT_CONVERTED, "C:\\work\\h.bmp");
  // Setting SLOT_EMPTY acts like EmptySlot and ignores the path. Here the converted partner loses
  // its source altogether, so it is emptied, whereas a replaced source only makes it forget its
  // path.
  ASSERT_TRUE(SetSlotSource(slot, SLOT_EMPTY, "C:\\ignored.bmp"));
  EXPECT_EQ(*slot.state, SLOT_EMPTY);
  EXPECT_STREQ(slot.path, "");
  EXPECT_EQ(*slot.partnerState, SLOT_EMPTY);
  EXPECT_STREQ(slot.partnerPath, "");
}

TEST_F(SlotSource, RefusedChangesLeaveBothSlotsAsTheyWere) {
  // PATH_CAPACITY counts the terminator: with 260 bytes, 259 characters are the longest path that
  // fits.
  const std::string longest(PATH_CAPACITY - 1, 'p');
  const std::string tooLong(PATH_CAPACITY, 'p');
  struct Case {
    const char* name;
    uint16_t partnerState;
    uint16_t newState;
    std::string path;
    bool accepted;
  };
  // Length matters only for states that keep a path, so an overlong one is accepted for SLOT_GAME.
  // A conversion needs a partner with an image of its own: file, game and car set qualify, while
  // an empty or converted partner does not.
  const Case cases[] = {
      {"259 characters fit", SLOT_FILE, SLOT_FILE, longest, true},
      {"260 characters do not", SLOT_FILE, SLOT_FILE, tooLong, false},
      {"overlong conversion path", SLOT_FILE, SLOT_CONVERTED, tooLong, false},
      {"overlong path is irrelevant for the game", SLOT_FILE, SLOT_GAME, tooLong, true},
      {"not a slot state", SLOT_FILE, 5, "", false},
      {"convert from an empty partner", SLOT_EMPTY, SLOT_CONVERTED, "", false},
      {"convert from a conversion", SLOT_CONVERTED, SLOT_CONVERTED, "", false},
      {"convert from the game", SLOT_GAME, SLOT_CONVERTED, "", true},
      {"convert from the car set", SLOT_CARSET, SLOT_CONVERTED, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SlotRef slot = CarSlotRef(app, 6, VARIANT_SOFTWARE);
    Put(slot, SLOT_FILE, "C:\\before.bmp");
    PutPartner(slot, c.partnerState, "C:\\partner.bmp");
    EXPECT_EQ(SetSlotSource(slot, c.newState, c.path), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(*slot.state, c.newState);
      if (c.newState == SLOT_FILE) {
        EXPECT_EQ(std::string(slot.path), c.path);
      }
    } else {
      // A refusal has to be decided before anything is written. A half-applied change would leave
      // the state and path of the slot, or of its partner, out of step.
      EXPECT_EQ(*slot.state, SLOT_FILE);
      EXPECT_STREQ(slot.path, "C:\\before.bmp");
      EXPECT_EQ(*slot.partnerState, c.partnerState);
      EXPECT_STREQ(slot.partnerPath, "C:\\partner.bmp");
    }
  }
}

TEST_F(SlotSource, SingleSlotsCannotBeConvertedAndTouchNothingElse) {
  const SlotRef rain = RainTyreSlotRef(app, 0);
  const SlotRef menu = DriverMenuSlotRef(app, 0);
  EXPECT_FALSE(HasPartner(rain));
  EXPECT_FALSE(HasPartner(menu));
  // With no partner there is nothing to convert from, so the request is refused.
  EXPECT_FALSE(SetSlotSource(rain, SLOT_CONVERTED));
  EXPECT_FALSE(SetSlotSource(menu, SLOT_CONVERTED));
  // A converted texture in the same tyre record serves as witness. SLOT_CONVERTED is the state
  // that would react if the rain slot were wrongly treated as its partner, yet neither setting nor
  // emptying the rain slot may change it.
  const SlotRef hardwareTexture = TyreTextureSlotRef(app, 0, VARIANT_HARDWARE);
  Put(hardwareTexture, SLOT_CONVERTED, "C:\\work\\tyre_h.bmp");
  ASSERT_TRUE(SetSlotSource(rain, SLOT_FILE, "C:\\rain.bmp"));
  EXPECT_STREQ(app.tyres[0].rainPath, "C:\\rain.bmp");
  EXPECT_STREQ(app.tyres[0].texturePath[1], "C:\\work\\tyre_h.bmp");
  EmptySlot(rain);
  EXPECT_EQ(app.tyres[0].rainState, SLOT_EMPTY);
  EXPECT_EQ(app.tyres[0].textureState[1], SLOT_CONVERTED);
}

TEST_F(SlotSource, ConversionPathIsStoredOnlyForAConvertedSlotAndOnlyWhenItFits) {
  const SlotRef slot = CarSlotRef(app, 1, VARIANT_HARDWARE);
  Put(slot, SLOT_FILE, "C:\\file.bmp");
  EXPECT_FALSE(StoreConversionPath(slot, "C:\\work\\x.bmp"));
  EXPECT_STREQ(slot.path, "C:\\file.bmp");
  Put(slot, SLOT_CONVERTED, "");
  // Both sides are converted here, which SetSlotSource would refuse. It shows that storing a
  // conversion path, unlike setting a source, leaves a converted partner's path alone.
  PutPartner(slot, SLOT_CONVERTED, "C:\\left-alone.bmp");
  EXPECT_TRUE(StoreConversionPath(slot, "C:\\work\\cars_h.bmp"));
  EXPECT_STREQ(slot.path, "C:\\work\\cars_h.bmp");
  EXPECT_STREQ(slot.partnerPath, "C:\\left-alone.bmp");
  // This failure is not a no-op: the slot stays converted but its earlier path is cleared. Calling
  // it on a slot that is not converted, as above, returns false and changes nothing.
  EXPECT_FALSE(StoreConversionPath(slot, std::string(PATH_CAPACITY, 'w')));
  EXPECT_STREQ(slot.path, "");
  EXPECT_EQ(*slot.state, SLOT_CONVERTED);
}

using SlotEmptying = FreshCarSet;

TEST_F(SlotEmptying, EmptiesOnlyAConvertedPartner) {
  for (uint16_t partnerState : ALL_STATES) {
    SCOPED_TRACE("partner state " + std::to_string(partnerState));
    const SlotRef slot = PitCrewSlotRef(app, 8, VARIANT_HARDWARE);
    Put(slot, SLOT_FILE, "C:\\crew.bmp");
    PutPartner(slot, partnerState, "C:\\partner.bmp");
    EmptySlot(slot);
    EXPECT_EQ(*slot.state, SLOT_EMPTY);
    EXPECT_STREQ(slot.path, "");
    // A conversion cannot outlive its source, so it goes with the slot. Partners in the other
    // states stand on their own and keep both fields.
    if (partnerState == SLOT_CONVERTED) {
      EXPECT_EQ(*slot.partnerState, SLOT_EMPTY);
      EXPECT_STREQ(slot.partnerPath, "");
    } else {
      EXPECT_EQ(*slot.partnerState, partnerState);
      EXPECT_STREQ(slot.partnerPath, "C:\\partner.bmp");
    }
  }
}

using SlotRepair = FreshCarSet;

TEST_F(SlotRepair, EachFailureKindWithAndWithoutADocumentFile) {
  struct Case {
    SlotFailure failure;
    // Zero means there is no document file to fall back on. Versions 100 and 110 lead to the same
    // fallback.
    uint32_t documentVersion;
    uint16_t slotBefore;
    uint16_t partnerBefore;
    uint16_t slotAfter;
    uint16_t partnerAfter;
    const char* partnerPathAfter;
  };
  // Bitmap, conversion and game failures fall back to SLOT_CARSET when there is a document version
  // and to SLOT_EMPTY otherwise. A car set failure empties the slot in either case, as that was
  // the last fallback. A converted partner is emptied only by a car set failure; after the others
  // it stays converted and loses its path, even when the slot itself ends up empty.
  const Case cases[] = {
      {SLOT_FAILURE_BITMAP, 110, SLOT_FILE, SLOT_CONVERTED, SLOT_CARSET, SLOT_CONVERTED, ""},
      {SLOT_FAILURE_BITMAP, 0, SLOT_FILE, SLOT_CONVERTED, SLOT_EMPTY, SLOT_CONVERTED, ""},
      {SLOT_FAILURE_BITMAP, 100, SLOT_FILE, SLOT_FILE, SLOT_CARSET, SLOT_FILE, "C:\\partner.bmp"},
      {SLOT_FAILURE_CONVERSION, 110, SLOT_CONVERTED, SLOT_GAME, SLOT_CARSET, SLOT_GAME, "C:\\partner.bmp"},
      {SLOT_FAILURE_CONVERSION, 0, SLOT_CONVERTED, SLOT_FILE, SLOT_EMPTY, SLOT_FILE, "C:\\partner.bmp"},
      {SLOT_FAILURE_GAME, 110, SLOT_GAME, SLOT_CONVERTED, SLOT_CARSET, SLOT_CONVERTED, ""},
      {SLOT_FAILURE_GAME, 0, SLOT_GAME, SLOT_CONVERTED, SLOT_EMPTY, SLOT_CONVERTED, ""},
      {SLOT_FAILURE_GAME, 0, SLOT_GAME, SLOT_CARSET, SLOT_EMPTY, SLOT_CARSET, "C:\\partner.bmp"},
      {SLOT_FAILURE_CARSET, 110, SLOT_CARSET, SLOT_CONVERTED, SLOT_EMPTY, SLOT_EMPTY, ""},
      {SLOT_FAILURE_CARSET, 0, SLOT_CARSET, SLOT_CONVERTED, SLOT_EMPTY, SLOT_EMPTY, ""},
      {SLOT_FAILURE_CARSET, 110, SLOT_CARSET, SLOT_FILE, SLOT_EMPTY, SLOT_FILE, "C:\\partner.bmp"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    const SlotRef slot = CarSlotRef(app, 2, VARIANT_HARDWARE);
    Put(slot, c.slotBefore, "C:\\slot.bmp");
    PutPartner(slot, c.partnerBefore, "C:\\partner.bmp");
    RepairSlotAfterFailure(slot, c.failure, c.documentVersion);
    EXPECT_EQ(*slot.state, c.slotAfter);
    // No repair ends in a state that keeps a path, so the failed one is gone in every case.
    EXPECT_STREQ(slot.path, "");
    EXPECT_EQ(*slot.partnerState, c.partnerAfter);
    EXPECT_STREQ(slot.partnerPath, c.partnerPathAfter);
  }
}

TEST_F(SlotRepair, SingleSlotsRepairWithoutAPartner) {
  const SlotRef menu = DriverMenuSlotRef(app, 5);
  Put(menu, SLOT_GAME, "");
  RepairSlotAfterFailure(menu, SLOT_FAILURE_GAME, 110);
  EXPECT_EQ(*menu.state, SLOT_CARSET);
  // The second repair starts from the state the first one left, walking the whole chain: game,
  // then car set, then empty.
  RepairSlotAfterFailure(menu, SLOT_FAILURE_CARSET, 110);
  EXPECT_EQ(*menu.state, SLOT_EMPTY);
}

TEST(SlotFailureMessages, EachKindHasItsString) {
  EXPECT_EQ(SlotFailureMessage(SLOT_FAILURE_BITMAP), 1021u);
  EXPECT_EQ(SlotFailureMessage(SLOT_FAILURE_CONVERSION), 1021u);
  EXPECT_EQ(SlotFailureMessage(SLOT_FAILURE_GAME), 1023u);
  EXPECT_EQ(SlotFailureMessage(SLOT_FAILURE_CARSET), 1060u);
}

using SlotNormalisation = FreshCarSet;

TEST_F(SlotNormalisation, AfterSaveTheFileHoldsWhatItStored) {
  struct Case {
    SlotRef slot;
    uint16_t before;
    uint16_t after;
    bool pathKept;
  };
  // File and game slots become SLOT_CARSET and lose their path, and empty slots stay empty.
  // Converted slots keep both state and path, except the tyre texture, which becomes SLOT_CARSET
  // like a plain file.
  const Case cases[] = {
      {CarSlotRef(app, 0, VARIANT_SOFTWARE), SLOT_FILE, SLOT_CARSET, false},
      {CarSlotRef(app, 0, VARIANT_HARDWARE), SLOT_CONVERTED, SLOT_CONVERTED, true},
      {CarSlotRef(app, 1, VARIANT_SOFTWARE), SLOT_GAME, SLOT_CARSET, false},
      {CarSlotRef(app, 1, VARIANT_HARDWARE), SLOT_EMPTY, SLOT_EMPTY, false},
      {CockpitSlotRef(app, 10, VARIANT_SOFTWARE), SLOT_CARSET, SLOT_CARSET, false},
      {CockpitSlotRef(app, 10, VARIANT_HARDWARE), SLOT_CONVERTED, SLOT_CONVERTED, true},
      {PitCrewSlotRef(app, 5, VARIANT_HARDWARE), SLOT_FILE, SLOT_CARSET, false},
      {PitCrewSlotRef(app, 5, VARIANT_SOFTWARE), SLOT_CONVERTED, SLOT_CONVERTED, true},
      {PitStandSlotRef(app, VARIANT_SOFTWARE), SLOT_CONVERTED, SLOT_CONVERTED, true},
      {PitStandSlotRef(app, VARIANT_HARDWARE), SLOT_GAME, SLOT_CARSET, false},
      {TyreTextureSlotRef(app, 0, VARIANT_SOFTWARE), SLOT_FILE, SLOT_CARSET, false},
      {TyreTextureSlotRef(app, 0, VARIANT_HARDWARE), SLOT_CONVERTED, SLOT_CARSET, false},
      {TyreTextureSlotRef(app, 1, VARIANT_HARDWARE), SLOT_EMPTY, SLOT_EMPTY, false},
      {RainTyreSlotRef(app, 1), SLOT_GAME, SLOT_CARSET, false},
      {DriverMenuSlotRef(app, 3), SLOT_FILE, SLOT_CARSET, false},
      {DriverMenuSlotRef(app, 4), SLOT_EMPTY, SLOT_EMPTY, false},
  };
  // All slots are planted before the single sweep, so a pair also shows that handling one side
  // leaves the other correct. The slot that is already SLOT_CARSET gets a path as well, to check
  // that a leftover is cleared.
  for (const Case& c : cases) Put(c.slot, c.before, c.before == SLOT_EMPTY ? "" : "C:\\somewhere.bmp");
  NormaliseSlotsAfterSave(app);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    EXPECT_EQ(*cases[i].slot.state, cases[i].after);
    EXPECT_STREQ(cases[i].slot.path, cases[i].pathKept ? "C:\\somewhere.bmp" : "");
  }
}

TEST_F(SlotNormalisation, AfterLoadEveryPathIsEmptyAndStatesStay) {
  const std::vector<SlotRef> slots = CarSetSlots(app);
  for (const SlotRef& slot : slots) Put(slot, SLOT_CONVERTED, "C:\\work\\x.bmp");
  ClearSlotPathsAfterLoad(app);
  for (const SlotRef& slot : slots) {
    EXPECT_EQ(*slot.state, SLOT_CONVERTED);
    // Every byte of the buffer is checked, because clearing just the first one would satisfy a
    // string comparison and leave the tail of the old path behind.
    for (int i = 0; i < PATH_CAPACITY; ++i) ASSERT_EQ(slot.path[i], '\0');
  }
}
