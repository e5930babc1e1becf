/*
 * Runs FetchSlotImage against fake readers and checks its result, the sources it tries, the
 * messages it shows and the state in which it leaves the slot and its partner. A FakePage holds
 * the wanted outcome of each reader together with a log of the calls; CallbacksFor and OptionsFor
 * pass its address on as the context of the readers and of the message function. The image is a
 * single int that a successful reader marks with its own number, which tells a test where the
 * pixels came from. One table supplies the cases for each state, and separate tests cover absent
 * readers, a slot without a partner and a reader that works against the repair.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/new_car_set.h"
#include "document/slot_fetch.h"
#include "document_fixture.h"

namespace {

// What each reader puts into the fake image, so a test sees which source the pixels came from.
enum FakeImage { IMAGE_UNTOUCHED = -1, IMAGE_BITMAP = 1, IMAGE_CONVERSION, IMAGE_GAME, IMAGE_CARSET };

// The flags decide what the readers answer and the strings record what was called, in order. By
// default every reader succeeds, so a test sets only what is to go wrong. A page serves one test
// or one table row, because its logs are not cleared.
struct FakePage {
  bool bitmapOk = true, convertOk = true, gameOk = true, carSetOk = true;
  std::string conversionPath = "C:\\work\\converted.bmp";
  std::string calls;     // "bitmap(path) convert game carset "
  std::string messages;  // "1021 1060 "
  int carSetReads = 0;
  bool sabotageCarSet = false;  // a misbehaving reader that puts the slot back to SLOT_FILE
};

// Every entry ends in a space, the last one too, so the expected strings have to end in one as
// well.
void Note(std::string& log, const std::string& what) { log += what + " "; }

// The path is logged because this reader serves both the slot's own bitmap and the working file of
// a conversion. Writing an int is possible because the tests pass the address of one as the image;
// a failing read leaves it untouched.
bool FakeReadBitmap(void* context, const SlotRef&, const char* path, void* image) {
  auto& page = *static_cast<FakePage*>(context);
  Note(page.calls, std::string("bitmap(") + path + ")");
  if (page.bitmapOk) *static_cast<int*>(image) = IMAGE_BITMAP;
  return page.bitmapOk;
}

bool FakeConvert(void* context, const SlotRef&, void* image, std::string& workPath) {
  auto& page = *static_cast<FakePage*>(context);
  Note(page.calls, "convert");
  if (!page.convertOk) return false;
  *static_cast<int*>(image) = IMAGE_CONVERSION;
  // The working path is handed out only together with an image. FetchSlotImage has to store it in
  // the slot, and after a failed conversion the slot's path must be empty.
  workPath = page.conversionPath;
  return true;
}

bool FakeReadGame(void* context, const SlotRef&, void* image) {
  auto& page = *static_cast<FakePage*>(context);
  Note(page.calls, "game");
  if (page.gameOk) *static_cast<int*>(image) = IMAGE_GAME;
  return page.gameOk;
}

bool FakeReadCarSet(void* context, const SlotRef& slot, void* image) {
  auto& page = *static_cast<FakePage*>(context);
  Note(page.calls, "carset");
  ++page.carSetReads;
  // Changes the slot while the fetch is still running, which shows whether the repair acts on the
  // failed read or on the state it finds afterwards.
  if (page.sabotageCarSet) *slot.state = SLOT_FILE;
  if (page.carSetOk) *static_cast<int*>(image) = IMAGE_CARSET;
  return page.carSetOk;
}

// The number alone identifies the failure: 1021 for a bitmap or a conversion, 1023 for the game
// and 1060 for the car-set file.
void FakeShowMessage(void* context, unsigned stringId) {
  Note(static_cast<FakePage*>(context)->messages, std::to_string(stringId));
}

SlotFetchCallbacks CallbacksFor(FakePage& page) {
  SlotFetchCallbacks callbacks;
  // Only the address is kept, so the page must outlive the callbacks; the same goes for
  // messageContext in the options.
  callbacks.context = &page;
  callbacks.readBitmap = FakeReadBitmap;
  callbacks.convertPartner = FakeConvert;
  callbacks.readGame = FakeReadGame;
  callbacks.readCarSet = FakeReadCarSet;
  return callbacks;
}

SlotFetchOptions OptionsFor(FakePage& page, bool messages, bool repair, uint32_t documentVersion) {
  SlotFetchOptions options;
  options.askMessages = messages;
  options.askRepair = repair;
  // Version 0 means an untitled document, which has no car-set file to read or to fall back on.
  options.documentVersion = documentVersion;
  options.showMessage = FakeShowMessage;
  options.messageContext = &page;
  return options;
}

// Rows are filled in by position, inputs first and expectations after them. Neighbouring fields
// often share a type, so two swapped values would still compile and quietly test something else.
struct FetchCase {
  const char* name;
  uint16_t state;
  const char* path;
  uint16_t partnerState;
  const char* partnerPath;
  bool bitmapOk, convertOk, gameOk, carSetOk;
  uint32_t documentVersion;
  bool messages, repair;
  // Expected:
  bool result;
  bool hasImage;
  int image;
  const char* calls;
  const char* shown;
  uint16_t stateAfter;
  const char* pathAfter;
  uint16_t partnerStateAfter;
  const char* partnerPathAfter;
};

// Names for the bool columns, since a row of bare true and false could not be checked by eye.
constexpr bool OK = true, FAIL = false;
constexpr bool MESSAGES = true, QUIET = false, REPAIR = true, NO_REPAIR = false;

// Without repair a failure returns false and keeps the state. With repair the slot moves on to the
// car-set file, or to SLOT_EMPTY if that fails or the document is untitled, and an emptied slot
// counts as success without an image. For example, a bad bitmap in version 110 shows 1021 and
// tries the car-set file; if that fails too, 1060 follows and the slot ends empty. A converted
// partner loses its working file when the slot's source changes and is emptied when the car-set
// file fails, whereas a partner with a source of its own is kept.
const FetchCase FETCH_CASES[] = {
    {"empty succeeds with no image", SLOT_EMPTY, "", SLOT_FILE, "C:\\p.bmp", OK, OK, OK, OK, 110, MESSAGES, REPAIR,
     true, false, IMAGE_UNTOUCHED, "", "", SLOT_EMPTY, "", SLOT_FILE, "C:\\p.bmp"},
    {"file read", SLOT_FILE, "C:\\a.bmp", SLOT_EMPTY, "", OK, OK, OK, OK, 0, MESSAGES, NO_REPAIR,
     true, true, IMAGE_BITMAP, "bitmap(C:\\a.bmp) ", "", SLOT_FILE, "C:\\a.bmp", SLOT_EMPTY, ""},
    {"file fails with message", SLOT_FILE, "C:\\a.bmp", SLOT_EMPTY, "", FAIL, OK, OK, OK, 110, MESSAGES, NO_REPAIR,
     false, false, IMAGE_UNTOUCHED, "bitmap(C:\\a.bmp) ", "1021 ", SLOT_FILE, "C:\\a.bmp", SLOT_EMPTY, ""},
    {"file fails quietly", SLOT_FILE, "C:\\a.bmp", SLOT_EMPTY, "", FAIL, OK, OK, OK, 110, QUIET, NO_REPAIR,
     false, false, IMAGE_UNTOUCHED, "bitmap(C:\\a.bmp) ", "", SLOT_FILE, "C:\\a.bmp", SLOT_EMPTY, ""},
    {"conversion with a working file reads it", SLOT_CONVERTED, "C:\\work\\c.bmp", SLOT_FILE, "C:\\p.bmp", OK, OK, OK, OK, 0, MESSAGES, NO_REPAIR,
     true, true, IMAGE_BITMAP, "bitmap(C:\\work\\c.bmp) ", "", SLOT_CONVERTED, "C:\\work\\c.bmp", SLOT_FILE, "C:\\p.bmp"},
    {"conversion without a working file converts and stores it", SLOT_CONVERTED, "", SLOT_GAME, "", OK, OK, OK, OK, 0, MESSAGES, NO_REPAIR,
     true, true, IMAGE_CONVERSION, "convert ", "", SLOT_CONVERTED, "C:\\work\\converted.bmp", SLOT_GAME, ""},
    {"lost working file is converted again", SLOT_CONVERTED, "C:\\work\\gone.bmp", SLOT_FILE, "C:\\p.bmp", FAIL, OK, OK, OK, 0, MESSAGES, NO_REPAIR,
     true, true, IMAGE_CONVERSION, "bitmap(C:\\work\\gone.bmp) convert ", "", SLOT_CONVERTED, "C:\\work\\converted.bmp", SLOT_FILE, "C:\\p.bmp"},
    {"lost working file and failed conversion leave the path forgotten", SLOT_CONVERTED, "C:\\work\\gone.bmp", SLOT_FILE, "C:\\p.bmp", FAIL, FAIL, OK, OK, 0, MESSAGES, NO_REPAIR,
     false, false, IMAGE_UNTOUCHED, "bitmap(C:\\work\\gone.bmp) convert ", "1021 ", SLOT_CONVERTED, "", SLOT_FILE, "C:\\p.bmp"},
    {"conversion fails", SLOT_CONVERTED, "", SLOT_FILE, "C:\\p.bmp", OK, FAIL, OK, OK, 110, MESSAGES, NO_REPAIR,
     false, false, IMAGE_UNTOUCHED, "convert ", "1021 ", SLOT_CONVERTED, "", SLOT_FILE, "C:\\p.bmp"},
    {"conversion from an empty partner is not tried", SLOT_CONVERTED, "", SLOT_EMPTY, "", OK, OK, OK, OK, 110, MESSAGES, NO_REPAIR,
     false, false, IMAGE_UNTOUCHED, "", "1021 ", SLOT_CONVERTED, "", SLOT_EMPTY, ""},
    {"game read", SLOT_GAME, "", SLOT_EMPTY, "", OK, OK, OK, OK, 0, MESSAGES, NO_REPAIR,
     true, true, IMAGE_GAME, "game ", "", SLOT_GAME, "", SLOT_EMPTY, ""},
    {"game fails", SLOT_GAME, "", SLOT_EMPTY, "", OK, OK, FAIL, OK, 0, MESSAGES, NO_REPAIR,
     false, false, IMAGE_UNTOUCHED, "game ", "1023 ", SLOT_GAME, "", SLOT_EMPTY, ""},
    {"car-set read", SLOT_CARSET, "", SLOT_EMPTY, "", OK, OK, OK, OK, 110, MESSAGES, NO_REPAIR,
     true, true, IMAGE_CARSET, "carset ", "", SLOT_CARSET, "", SLOT_EMPTY, ""},
    {"car-set fails", SLOT_CARSET, "", SLOT_EMPTY, "", OK, OK, OK, FAIL, 110, MESSAGES, NO_REPAIR,
     false, false, IMAGE_UNTOUCHED, "carset ", "1060 ", SLOT_CARSET, "", SLOT_EMPTY, ""},
    {"car-set slot of an untitled document reads nothing", SLOT_CARSET, "", SLOT_EMPTY, "", OK, OK, OK, OK, 0, MESSAGES, NO_REPAIR,
     false, false, IMAGE_UNTOUCHED, "", "1060 ", SLOT_CARSET, "", SLOT_EMPTY, ""},
    // With repair.
    {"bad bitmap falls back to the car-set file", SLOT_FILE, "C:\\a.bmp", SLOT_CONVERTED, "C:\\work\\c.bmp", FAIL, OK, OK, OK, 110, MESSAGES, REPAIR,
     true, true, IMAGE_CARSET, "bitmap(C:\\a.bmp) carset ", "1021 ", SLOT_CARSET, "", SLOT_CONVERTED, ""},
    {"bad bitmap and bad car-set file end empty", SLOT_FILE, "C:\\a.bmp", SLOT_CONVERTED, "C:\\work\\c.bmp", FAIL, OK, OK, FAIL, 110, MESSAGES, REPAIR,
     true, false, IMAGE_UNTOUCHED, "bitmap(C:\\a.bmp) carset ", "1021 1060 ", SLOT_EMPTY, "", SLOT_EMPTY, ""},
    {"bad bitmap of an untitled document ends empty", SLOT_FILE, "C:\\a.bmp", SLOT_CONVERTED, "C:\\work\\c.bmp", FAIL, OK, OK, OK, 0, MESSAGES, REPAIR,
     true, false, IMAGE_UNTOUCHED, "bitmap(C:\\a.bmp) ", "1021 ", SLOT_EMPTY, "", SLOT_CONVERTED, ""},
    {"repair without messages is silent", SLOT_FILE, "C:\\a.bmp", SLOT_EMPTY, "", FAIL, OK, OK, FAIL, 110, QUIET, REPAIR,
     true, false, IMAGE_UNTOUCHED, "bitmap(C:\\a.bmp) carset ", "", SLOT_EMPTY, "", SLOT_EMPTY, ""},
    {"failed conversion falls back to the car-set file", SLOT_CONVERTED, "", SLOT_GAME, "", OK, FAIL, OK, OK, 100, MESSAGES, REPAIR,
     true, true, IMAGE_CARSET, "convert carset ", "1021 ", SLOT_CARSET, "", SLOT_GAME, ""},
    {"failed game file falls back to the car-set file", SLOT_GAME, "", SLOT_CONVERTED, "C:\\work\\c.bmp", OK, OK, FAIL, OK, 110, MESSAGES, REPAIR,
     true, true, IMAGE_CARSET, "game carset ", "1023 ", SLOT_CARSET, "", SLOT_CONVERTED, ""},
    {"failed game file of an untitled document ends empty", SLOT_GAME, "", SLOT_FILE, "C:\\p.bmp", OK, OK, FAIL, OK, 0, MESSAGES, REPAIR,
     true, false, IMAGE_UNTOUCHED, "game ", "1023 ", SLOT_EMPTY, "", SLOT_FILE, "C:\\p.bmp"},
    {"failed car-set file empties the slot and its conversion", SLOT_CARSET, "", SLOT_CONVERTED, "C:\\work\\c.bmp", OK, OK, OK, FAIL, 110, MESSAGES, REPAIR,
     true, false, IMAGE_UNTOUCHED, "carset ", "1060 ", SLOT_EMPTY, "", SLOT_EMPTY, ""},
    {"failed car-set file keeps a partner of its own", SLOT_CARSET, "", SLOT_FILE, "C:\\p.bmp", OK, OK, OK, FAIL, 110, QUIET, REPAIR,
     true, false, IMAGE_UNTOUCHED, "carset ", "", SLOT_EMPTY, "", SLOT_FILE, "C:\\p.bmp"},
};

}  // namespace

TEST(FetchSlotImage, EachStateFailureMessageAndRepairCase) {
  for (const FetchCase& c : FETCH_CASES) {
    SCOPED_TRACE(c.name);
    // A new document for every row, so that a repaired slot cannot influence the next case.
    AllocatedApp fixture;
    NewCarSet(fixture.app);
    const SlotRef slot = CarSlotRef(fixture.app, 3, VARIANT_HARDWARE);
    *slot.state = c.state;
    // SlotRef points into the team record, so these writes set up the document itself and the
    // fetch's changes can be read back through the same pointers.
    std::strcpy(slot.path, c.path);
    *slot.partnerState = c.partnerState;
    std::strcpy(slot.partnerPath, c.partnerPath);
    FakePage page;
    page.bitmapOk = c.bitmapOk;
    page.convertOk = c.convertOk;
    page.gameOk = c.gameOk;
    page.carSetOk = c.carSetOk;
    int image = IMAGE_UNTOUCHED;
    // Starts as the opposite of the expected value, so the check fails if FetchSlotImage never
    // writes it.
    bool hasImage = !c.hasImage;
    const bool result = FetchSlotImage(slot, CallbacksFor(page),
                                       OptionsFor(page, c.messages, c.repair, c.documentVersion),
                                       &image, hasImage);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(hasImage, c.hasImage);
    EXPECT_EQ(image, c.image);
    // The log is compared whole, so an extra attempt or a different order fails even when the
    // image is right.
    EXPECT_EQ(page.calls, c.calls);
    EXPECT_EQ(page.messages, c.shown);
    EXPECT_EQ(*slot.state, c.stateAfter);
    EXPECT_STREQ(slot.path, c.pathAfter);
    EXPECT_EQ(*slot.partnerState, c.partnerStateAfter);
    EXPECT_STREQ(slot.partnerPath, c.partnerPathAfter);
  }
}

TEST(FetchSlotImage, MissingReadersFailAsTheirKind) {
  AllocatedApp fixture;
  NewCarSet(fixture.app);
  const SlotRef slot = RainTyreSlotRef(fixture.app, 1);
  FakePage page;
  // No reader is set at all; such a source must fail like one whose read went wrong, with the
  // message of its kind.
  const SlotFetchCallbacks none;
  int image = IMAGE_UNTOUCHED;
  bool hasImage = true;
  for (uint16_t state : {SLOT_FILE, SLOT_GAME, SLOT_CARSET}) {
    *slot.state = state;
    // Only the SLOT_FILE round gets a path, and the other two clear it again. With repair off,
    // each round tests exactly the state it sets.
    std::strcpy(slot.path, state == SLOT_FILE ? "C:\\rain.bmp" : "");
    EXPECT_FALSE(FetchSlotImage(slot, none, OptionsFor(page, MESSAGES, NO_REPAIR, 110), &image, hasImage));
    EXPECT_FALSE(hasImage);
  }
  // The page is shared by the three rounds, so its log holds their messages in the order of the
  // states.
  EXPECT_EQ(page.messages, "1021 1023 1060 ");
  EXPECT_EQ(image, IMAGE_UNTOUCHED);
}

// A driver menu slot has no partner to convert from. All readers would succeed here, yet none may
// be called: the fetch reports 1021, and as version 0 offers no car-set file, the repair empties
// the slot.
TEST(FetchSlotImage, ASingleSlotCannotBeAConversion) {
  AllocatedApp fixture;
  NewCarSet(fixture.app);
  const SlotRef slot = DriverMenuSlotRef(fixture.app, 0);
  *slot.state = SLOT_CONVERTED;  // as a damaged file could leave it
  FakePage page;
  int image = IMAGE_UNTOUCHED;
  bool hasImage = true;
  EXPECT_TRUE(FetchSlotImage(slot, CallbacksFor(page), OptionsFor(page, MESSAGES, REPAIR, 0), &image, hasImage));
  EXPECT_FALSE(hasImage);
  EXPECT_EQ(page.calls, "");
  EXPECT_EQ(page.messages, "1021 ");
  EXPECT_EQ(*slot.state, SLOT_EMPTY);
}

// A reader that puts the slot back to a failing source cannot keep the repair going: a car-set
// failure always ends in SLOT_EMPTY, and the attempts are bounded as well.
TEST(FetchSlotImage, RepairEndsEvenWhenAReaderUndoesIt) {
  // The bitmap fails, the slot moves to the car-set file, and that reader fails as well after
  // setting the state back to SLOT_FILE. Going by this state would lead to the bitmap again and
  // round in a circle.
  AllocatedApp fixture;
  NewCarSet(fixture.app);
  const SlotRef slot = CarSlotRef(fixture.app, 0, VARIANT_SOFTWARE);
  *slot.state = SLOT_FILE;
  std::strcpy(slot.path, "C:\\a.bmp");
  FakePage page;
  page.bitmapOk = false;
  page.carSetOk = false;
  page.sabotageCarSet = true;
  int image = IMAGE_UNTOUCHED;
  bool hasImage = true;
  EXPECT_TRUE(FetchSlotImage(slot, CallbacksFor(page), OptionsFor(page, QUIET, REPAIR, 110), &image, hasImage));
  EXPECT_FALSE(hasImage);
  EXPECT_EQ(*slot.state, SLOT_EMPTY);
  // One read and a log without a second bitmap entry show that the repair stopped at the car-set
  // failure, well before a limit on attempts was needed.
  EXPECT_EQ(page.carSetReads, 1);
  EXPECT_EQ(page.calls, "bitmap(C:\\a.bmp) carset ");
}
