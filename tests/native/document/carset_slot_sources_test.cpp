// The slot sources: conversions between the variants per graphic, the game's JAM files as a source
// (with the stand-in game), and the helmet sheets read from the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "carset_test_fixture.h"
#include "document/carset_image.h"
#include "graphics/conversion.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "platform/work_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Runs one fetch into a buffer sized for the slot's graphic and variant. `ok` needs both a
// successful call and a reported image, so a fetch that succeeds with nothing to show also counts
// as a failure. The buffer is returned either way; check `ok` before relying on its content.
Bytes Fetch(AppState& app, const SlotRef& slot, bool& ok) {
  Bytes image(GraphicDibSize(slot.graphic, slot.variant));
  bool hasImage = false;
  ok = FetchGraphicImage(app, slot, QuietFetchOptions(app), image.data(), hasImage) && hasImage;
  return image;
}

// Picture row y (top-down) of a bottom-up image.
const uint8_t* Row(const Bytes& dib, int y) {
  // The shape comes from the DIB's own header, so the buffer must already have one, and y must lie
  // in 0..height-1. Storage starts with the bottom row: in a picture 64 rows high, y = 0 is stored
  // row 63 and y = 63 is stored row 0. The pointer is valid while `dib` keeps its buffer.
  DibShape shape;
  ReadDibShape(dib.data(), shape);
  return DibPixels(dib.data()) + DibStride(shape.width, shape.bitCount) * static_cast<size_t>(shape.height - 1 - y);
}

TEST_F(CarSetTest, CarConversionsGoThroughTheirWorkingFiles) {
  // The software slot of the same team gets a real bitmap first, because the converted hardware
  // slot takes its pixels from that other variant.
  const Bytes software = LoadSlotFromTestBitmap(*this, CarSlotRef(app, 3, VARIANT_SOFTWARE), 1);
  const SlotRef hardware = CarSlotRef(app, 3, VARIANT_HARDWARE);
  ASSERT_TRUE(SetSlotSource(hardware, SLOT_CONVERTED));
  bool ok = false;
  const Bytes converted = Fetch(app, hardware, ok);
  ASSERT_TRUE(ok);
  Bytes expected(converted.size());
  // Running the converter directly on the same source gives the reference, so the fetch may add
  // nothing of its own to the result.
  ASSERT_TRUE(SoftwareToHardware(software.data(), 256, 384, expected.data()));
  EXPECT_EQ(converted, expected);
  // The working file name ends in the two-digit slot index and the variant digit: team 3, hardware
  // (1) gives 031. The slot's path must name that file after the fetch.
  const std::string work = std::string(app.workFolder) + "\\Car031.tmp";
  EXPECT_STREQ(app.teams[3].carPath[1], work.c_str());
  EXPECT_TRUE(FileExists(work));

  // The other way: the transparent colour never becomes index 0.
  Bytes hardwareImage = TestImage(256, 384, VARIANT_HARDWARE, 2);
  // 256 pixels of 3 bytes make 768 bytes, already a multiple of four, so rows have no padding and
  // 3 * i can run past a row end. The 500 pixels fill the bottom row and 244 pixels of the one
  // above.
  uint8_t* p = DibPixels(hardwareImage.data());
  for (int i = 0; i < 500; ++i) {
    p[3 * i] = 0x67;
    p[3 * i + 1] = 0x67;
    p[3 * i + 2] = 0x3F;
  }
  const std::string bitmap = Path("hw.bmp");
  ASSERT_TRUE(SaveBitmapFile(bitmap, hardwareImage.data(), 256, 384));
  ASSERT_TRUE(SetSlotSource(CarSlotRef(app, 5, VARIANT_HARDWARE), SLOT_FILE, bitmap));
  ASSERT_TRUE(SetSlotSource(CarSlotRef(app, 5, VARIANT_SOFTWARE), SLOT_CONVERTED));
  const Bytes back = Fetch(app, CarSlotRef(app, 5, VARIANT_SOFTWARE), ok);
  ASSERT_TRUE(ok);
  const Bytes pixels = PixelsOf(back);
  // PixelsOf keeps the storage order, so the first 500 indexes belong to the 500 pixels painted
  // above.
  for (size_t i = 0; i < 500; ++i) EXPECT_EQ(pixels[i], 16) << i;
  for (uint8_t v : pixels) ASSERT_NE(v, 0);
}

TEST_F(CarSetTest, CockpitHardwareToSoftwareKeepsTheTopSixtyFourRows) {
  const Bytes hardware = LoadSlotFromTestBitmap(*this, CockpitSlotRef(app, 1, VARIANT_HARDWARE), 3);
  ASSERT_TRUE(SetSlotSource(CockpitSlotRef(app, 1, VARIANT_SOFTWARE), SLOT_CONVERTED));
  bool ok = false;
  const Bytes strip = Fetch(app, CockpitSlotRef(app, 1, VARIANT_SOFTWARE), ok);
  ASSERT_TRUE(ok);
  ASSERT_TRUE(DibMatches(strip.data(), 256, 64, VARIANT_SOFTWARE));
  Bytes full(DibSize(256, 256, VARIANT_SOFTWARE));
  ASSERT_TRUE(HardwareToSoftware(hardware.data(), 256, 256, full.data(), false));
  // Rows are compared by picture position, not by offset, since the heights differ: y = 0 is
  // stored row 63 in the strip but stored row 255 in the full image.
  for (int y = 0; y < 64; ++y) EXPECT_EQ(std::memcmp(Row(strip, y), Row(full, y), 256), 0) << y;
  EXPECT_STREQ(app.teams[1].cockpitPath[0], (std::string(app.workFolder) + "\\Cpit010.tmp").c_str());
}

TEST(CarSetCockpit, SoftwareStripCompletedFromTheTemplate) {
  Bytes strip(DibSize(256, 64, VARIANT_SOFTWARE)), templ(DibSize(256, 192, VARIANT_SOFTWARE));
  WriteDibHeader(strip.data(), 256, 64, VARIANT_SOFTWARE);
  WriteDibHeader(templ.data(), 256, 192, VARIANT_SOFTWARE);
  uint8_t* s = DibPixels(strip.data());
  // The filler stays within 100..106, so the two marker values 200 and 77 set next cannot occur
  // anywhere else in the strip.
  for (size_t i = 0; i < 256 * 64; ++i) s[i] = static_cast<uint8_t>(100 + i % 7);
  s[256 * (63 - 1) + 1] = 200;  // picture (1, 1): colour A
  s[256 * (63 - 63) + 90] = 77;  // picture (90, 63): colour B
  uint8_t* t = DibPixels(templ.data());
  // The template cycles through 254, 252 and 5. The first two stand for colours A and B picked
  // from the strip, while 5 is an ordinary index that must pass through unchanged.
  for (size_t i = 0; i < 256 * 192; ++i) t[i] = i % 3 == 0 ? 254 : i % 3 == 1 ? 252 : 5;
  Bytes out(DibSize(256, 256, VARIANT_HARDWARE));
  ASSERT_TRUE(CockpitStripToHardware(strip.data(), templ.data(), out.data()));
  // Expected: the palette colour of each index, rows 0..63 from the strip, 64..255 mapped.
  Bytes indexes(DibSize(256, 256, VARIANT_SOFTWARE));
  WriteDibHeader(indexes.data(), 256, 256, VARIANT_SOFTWARE);
  uint8_t* e = DibPixels(indexes.data());
  // The same cycle after mapping: 254 has become 200 (colour A), 252 has become 77 (colour B), and
  // 5 is still 5.
  for (size_t i = 0; i < 256 * 192; ++i) e[i] = i % 3 == 0 ? 200 : i % 3 == 1 ? 77 : 5;
  // The strip is the top of the picture, so in bottom-up storage it comes last, after the 192
  // template rows.
  std::memcpy(e + 256 * 192, s, 256 * 64);
  Bytes expected(out.size());
  ASSERT_TRUE(SoftwareToHardware(indexes.data(), 256, 256, expected.data()));
  EXPECT_EQ(out, expected);
  // Swapping the arguments offers a 192-row image as the strip and a 64-row one as the template,
  // which must be refused.
  EXPECT_FALSE(CockpitStripToHardware(templ.data(), strip.data(), out.data())) << "shapes are checked";
}

TEST_F(CarSetTest, PitCrewConversionsKeepTransparencyAsTheKeyColour) {
  Bytes software = TestImage(172, 508, VARIANT_SOFTWARE, 4);
  uint8_t* sp = DibPixels(software.data());
  // These 100 pixels lie within the bottom row, which is 172 wide; 172 is a multiple of four, so
  // neither variant has row padding and index i names the same pixel in both.
  for (int i = 0; i < 100; ++i) sp[i] = 0;
  const std::string swBitmap = Path("crew_sw.bmp");
  ASSERT_TRUE(SaveBitmapFile(swBitmap, software.data(), 172, 508));
  ASSERT_TRUE(SetSlotSource(PitCrewSlotRef(app, 2, VARIANT_SOFTWARE), SLOT_FILE, swBitmap));
  ASSERT_TRUE(SetSlotSource(PitCrewSlotRef(app, 2, VARIANT_HARDWARE), SLOT_CONVERTED));
  bool ok = false;
  const Bytes hardware = Fetch(app, PitCrewSlotRef(app, 2, VARIANT_HARDWARE), ok);
  ASSERT_TRUE(ok);
  const uint8_t* hp = DibPixels(hardware.data());
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(hp[3 * i], 248) << i;     // blue
    EXPECT_EQ(hp[3 * i + 1], 252) << i; // green
    EXPECT_EQ(hp[3 * i + 2], 0) << i;   // red
  }
  EXPECT_STREQ(app.teams[2].pitCrewPath[1], (std::string(app.workFolder) + "\\Pjack021.tmp").c_str());

  // And back: key-coloured pixels become index 0, nothing else does.
  const std::string hwBitmap = Path("crew_hw.bmp");
  // The output of the first conversion becomes the input of the second, in another team's slot so
  // that the two do not share sources.
  ASSERT_TRUE(SaveBitmapFile(hwBitmap, hardware.data(), 172, 508));
  ASSERT_TRUE(SetSlotSource(PitCrewSlotRef(app, 7, VARIANT_HARDWARE), SLOT_FILE, hwBitmap));
  ASSERT_TRUE(SetSlotSource(PitCrewSlotRef(app, 7, VARIANT_SOFTWARE), SLOT_CONVERTED));
  const Bytes back = Fetch(app, PitCrewSlotRef(app, 7, VARIANT_SOFTWARE), ok);
  ASSERT_TRUE(ok);
  const Bytes pixels = PixelsOf(back);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // `sp` still holds the original indexes. The test pattern can contain zeros of its own beyond
    // the first 100 pixels, so those are skipped. Elsewhere the check asks for a non-zero index,
    // not for the same one.
    if (i < 100) {
      EXPECT_EQ(pixels[i], 0) << i;
    } else if (sp[i] != 0) {
      ASSERT_NE(pixels[i], 0) << i;
    }
  }
}

TEST_F(CarSetTest, GraphicsWithoutConversionsFailToConvert) {
  // The other variant is given a valid picture, so the failure below comes from the conversion and
  // not from an absent source.
  LoadSlotFromTestBitmap(*this, TyreTextureSlotRef(app, 0, VARIANT_SOFTWARE), 1, true);
  const SlotRef hardware = TyreTextureSlotRef(app, 0, VARIANT_HARDWARE);
  ASSERT_TRUE(SetSlotSource(hardware, SLOT_CONVERTED));
  bool ok = true;
  Fetch(app, hardware, ok);
  EXPECT_FALSE(ok);
  // A save of it fails and leaves everything as it was.
  const DocumentSnapshot before = SnapshotDocument(app);
  // The snapshot is taken after the failed fetch, so it isolates what the save itself does. The
  // target file must not be left behind either.
  EXPECT_EQ(SaveCarSet(app, Path("TYRES.ZRV")), CARSET_SAVE_FAILED);
  EXPECT_TRUE(SameDocument(SnapshotDocument(app), before));
  EXPECT_FALSE(FileExists(Path("TYRES.ZRV")));
}

TEST_F(CarSetTest, UntitledDocumentHasNoCarSetFileToReadFrom) {
  // The state is written straight into the record, bypassing SetSlotSource, while the document is
  // still new and has no file behind it.
  app.teams[0].carState[0] = SLOT_CARSET;  // as a damaged document might hold it
  bool ok = true;
  Fetch(app, CarSlotRef(app, 0, VARIANT_SOFTWARE), ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(SaveCarSet(app, Path("UNTITLED.ZRV")), CARSET_SAVE_FAILED);
}

// --- The game as a source -------------------------------------------------------------------

std::string WriteStandinGame(const std::string& folder) {
  // The quotes let the paths contain spaces. EXPECT is used because gtest's ASSERT macros cannot
  // be used in a function that returns a value; the folder is therefore returned even when the
  // command fails.
  const std::string command =
      "'" + std::string(VELARIK_BIN_DIR) + "/velarik-standin' '" + folder + "' > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return folder;
}

TEST_F(CarSetTest, GameJamsAreSavedIntoTheCarSetAndReadBack) {
  const std::string game = WriteStandinGame(Path("game"));
  // Saving reaches the game through the app state, whereas the JamRead calls below are handed the
  // folder directly.
  std::strncpy(app.gameFolder, game.c_str(), PATH_CAPACITY - 1);
  // One slot with the JamRead arguments that yield its reference picture; `rows` also sizes the
  // 256-wide buffer.
  struct Expect {
    SlotRef slot;
    int jamId, rows, images;
  };
  const Expect expects[] = {
      {CarSlotRef(app, 4, VARIANT_SOFTWARE), JAM_ID_LIVERY_FIRST + 4, 384, 3},
      {CarSlotRef(app, 4, VARIANT_HARDWARE), JAM_ID_LIVERY_FIRST + 4, 384, 3},
      {CockpitSlotRef(app, 2, VARIANT_SOFTWARE), JAM_ID_COCKPIT_FIRST + 2, 64, 1},
      {CockpitSlotRef(app, 2, VARIANT_HARDWARE), JAM_ID_COCKPIT_FIRST + 2, 256, 1},
      {PitStandSlotRef(app, VARIANT_SOFTWARE), JAM_ID_PIT_STANDS, 176, 11},
      {PitStandSlotRef(app, VARIANT_HARDWARE), JAM_ID_PIT_STANDS, 176, 11},
  };
  std::vector<Bytes> fromGame;
  for (const Expect& e : expects) {
    ASSERT_TRUE(SetSlotSource(e.slot, SLOT_GAME));
    Bytes image(DibSize(256, e.rows, e.slot.variant));
    // References are stored in the order of `expects`, because the loop after loading pairs them
    // by index.
    ASSERT_TRUE(JamRead(game, e.jamId, e.slot.variant, e.rows, e.images, image.data())) << e.jamId;
    fromGame.push_back(image);
  }
  for (int v = 0; v < 2; ++v) {
    const GraphicsVariant variant = static_cast<GraphicsVariant>(v);
    ASSERT_TRUE(ReadHelmetJams(game, HelmetSheet(app, variant), variant, HELMET_PART_D | HELMET_PART_E, false));
    // ReadHelmetJams is given just the sheet buffer, so the test marks that variant's helmets as
    // present itself.
    app.helmetsPresent[v] = 1;
    Bytes d(DibSize(256, 180, variant)), e(DibSize(256, 150, variant));
    ASSERT_TRUE(JamRead(game, JAM_ID_HELMETS_D, variant, 180, 12, d.data()));
    ASSERT_TRUE(JamRead(game, JAM_ID_HELMETS_E, variant, 150, 10, e.data()));
    const Bytes sheet(HelmetSheet(app, variant), HelmetSheet(app, variant) + DibSize(256, 330, variant));
    const size_t stride = DibStride(256, VariantBitCount(variant));
    for (int y : {0, 1, 90, 179}) EXPECT_EQ(std::memcmp(Row(sheet, y), Row(d, y), stride), 0) << y;
    // The sheet stacks the 180 rows of D above the 150 rows of E, 330 in all. Sheet row 180 is
    // therefore row 0 of E, and 329 is its last row, 149.
    for (int y : {180, 181, 300, 329}) EXPECT_EQ(std::memcmp(Row(sheet, y), Row(e, y - 180), stride), 0) << y;
  }

  const std::string path = Path("GAME.ZRV");
  ASSERT_EQ(SaveCarSet(app, path), CARSET_SAVED);
  // Loading into a second app ensures that the helmets compared at the end came from the file and
  // not from memory left by the save.
  AllocatedApp other;
  NewCarSet(other.app);
  ASSERT_TRUE(LoadCarSet(other.app, path));
  for (size_t i = 0; i < std::size(expects); ++i) {
    const SlotRef& slot = expects[i].slot;
    const CarSetSection section = GraphicSection(slot.graphic);
    Bytes out(SectionDibSize(SectionLayout(section), slot.variant));
    ASSERT_EQ(ReadCarSetImage(path, 110, section, slot.index, slot.variant, CARSET_READ, out.data()),
              CARSET_IMAGE_STORED);
    EXPECT_EQ(out, fromGame[i]) << SectionLayout(section).name << " " << slot.variant;
  }
  EXPECT_EQ(std::memcmp(HelmetSheet(other.app, VARIANT_HARDWARE), HelmetSheet(app, VARIANT_HARDWARE),
                        HELMET_HARDWARE_DIB_SIZE),
            0);
}

TEST_F(CarSetTest, ReadingOneHelmetPartKeepsTheOther) {
  const std::string game = WriteStandinGame(Path("game"));
  Bytes sheet = TestImage(256, 330, VARIANT_SOFTWARE, 9);
  const Bytes before = sheet;
  // Requesting E alone on a sheet full of test pixels must replace rows from 180 down and leave
  // D's rows 0..179 untouched. Row 200 then shows that something was really written.
  ASSERT_TRUE(ReadHelmetJams(game, sheet.data(), VARIANT_SOFTWARE, HELMET_PART_E, true));
  for (int y = 0; y < 180; ++y) ASSERT_EQ(std::memcmp(Row(sheet, y), Row(before, y), 256), 0) << y;
  EXPECT_NE(std::memcmp(Row(sheet, 200), Row(before, 200), 256), 0);
  EXPECT_FALSE(ReadHelmetJams(Path("nogame"), sheet.data(), VARIANT_SOFTWARE, HELMET_PART_D, true));
}

}  // namespace
