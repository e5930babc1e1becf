// Reading single images back (ReadCarSetImage): every section, probe and read, damaged blocks, and
// the trailer's two protected regions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "carset_test_fixture.h"
#include "document/carset_ids.h"
#include "document/carset_image.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A list of these slots drives most of the tests here. MarkSlot sets each slot up in the app,
// SaveCarSet takes the pictures through PatternSource, and ReadCarSetImage brings them back for
// comparison with the same picture made afresh. SeedOf ties the steps together: the picture
// depends only on the slot, so no expected bytes need keeping. Other tests patch the saved bytes
// at offsets taken from the file's own tables and check what a read or a load makes of them.
struct Slot {
  CarSetSection section;
  int index;
  GraphicsVariant variant;
  // Picks a picture of long runs, which the damage test needs for its compressed blocks; false
  // gives a varied one.
  bool flat;
};

// Distinct for every slot: the index is at most 10, so index * 2 + variant stays at or below 21
// and never reaches the next section's 50. A picture read from the wrong slot therefore has
// another seed.
int SeedOf(const Slot& s) { return s.section * 50 + s.index * 2 + s.variant; }

// The save's picture callback. It searches the slot list handed over as context and copies a whole
// picture, header and pixels, into image; for a slot not in the list it returns false and leaves
// image alone.
bool PatternSource(void* context, AppState&, CarSetSection section, int index, GraphicsVariant variant,
                   uint8_t* image) {
  const auto& slots = *static_cast<const std::vector<Slot>*>(context);
  for (const Slot& s : slots)
    if (s.section == section && s.index == index && s.variant == variant) {
      const Bytes picture = SectionTestImage(section, variant, SeedOf(s), s.flat);
      std::memcpy(image, picture.data(), picture.size());
      return true;
    }
  return false;
}

// Must run before the save. ASSERT_TRUE leaves only this helper when it fails, so the calling test
// carries on with the slot unset.
void MarkSlot(AppState& app, const Slot& s) {
  const CarSetSectionLayout& layout = SectionLayout(s.section);
  // Helmets live in the app itself, so their picture is copied there and flagged present; every
  // other section only gets a state, and its pixels come from PatternSource during the save. Both
  // ways use the same seed.
  if (layout.heldInMemory) {
    app.helmetsPresent[s.variant] = 1;
    const Bytes picture = SectionTestImage(s.section, s.variant, SeedOf(s), s.flat);
    std::memcpy(HelmetSheet(app, s.variant), picture.data(), picture.size());
    return;
  }
  ASSERT_TRUE(SetSlotSource(GraphicSlotRef(app, layout.graphic, s.index, s.variant), SLOT_GAME));
}

// One slot of every section in both variants, flat and varied pictures, read back exactly.
TEST_F(CarSetTest, EverySectionReadsBackWhatWasSaved) {
  const std::vector<Slot> slots = {
      {SECTION_CARS, 0, VARIANT_SOFTWARE, false},      {SECTION_CARS, 10, VARIANT_HARDWARE, true},
      {SECTION_HELMETS, 0, VARIANT_SOFTWARE, true},    {SECTION_HELMETS, 0, VARIANT_HARDWARE, false},
      {SECTION_TYRE_TEXTURES, 1, VARIANT_SOFTWARE, false}, {SECTION_TYRE_TEXTURES, 0, VARIANT_HARDWARE, true},
      {SECTION_RAIN_TYRES, 1, VARIANT_HARDWARE, false},
      {SECTION_COCKPITS, 3, VARIANT_SOFTWARE, true},   {SECTION_COCKPITS, 3, VARIANT_HARDWARE, false},
      {SECTION_PIT_CREWS, 9, VARIANT_SOFTWARE, false}, {SECTION_PIT_CREWS, 4, VARIANT_HARDWARE, true},
      {SECTION_PIT_STANDS, 0, VARIANT_SOFTWARE, true}, {SECTION_PIT_STANDS, 0, VARIANT_HARDWARE, false},
      {SECTION_DRIVER_MENUS, 6, VARIANT_HARDWARE, false}, {SECTION_DRIVER_MENUS, 7, VARIANT_HARDWARE, true},
  };
  for (const Slot& s : slots) MarkSlot(app, s);
  // The source's context is a plain void pointer, hence the const_cast; PatternSource casts it
  // back to const and only reads. The list has to outlive the save.
  const CarSetImageSource source{const_cast<std::vector<Slot>*>(&slots), PatternSource};
  const std::string path = Path("ALL.ZRV");
  ASSERT_EQ(SaveCarSet(app, path, nullptr, &source), CARSET_SAVED);

  for (const Slot& s : slots) {
    const CarSetSectionLayout& layout = SectionLayout(s.section);
    EXPECT_EQ(ReadCarSetImage(path, 110, s.section, s.index, s.variant, CARSET_PROBE, nullptr), CARSET_IMAGE_STORED)
        << layout.name;
    const size_t size = SectionDibSize(layout, s.variant);
    Bytes out(size + 64, 0xA5);
    ASSERT_EQ(ReadCarSetImage(path, 110, s.section, s.index, s.variant, CARSET_READ, out.data()),
              CARSET_IMAGE_STORED)
        << layout.name << " " << s.index << " " << s.variant;
    // Cuts the 64 extra bytes off, so that PixelsOf sees exactly one picture.
    out.resize(size);
    EXPECT_TRUE(DibMatches(out.data(), layout.width[s.variant], layout.height[s.variant], s.variant));
    // Compares exactly, Hardware included, so the test pictures must not lose anything in storage;
    // the 5-6-5 loss has its own test below.
    EXPECT_EQ(PixelsOf(out), PixelsOf(SectionTestImage(s.section, s.variant, SeedOf(s), s.flat))) << layout.name;
  }
  // Neighbours of stored slots are absent.
  EXPECT_EQ(ReadCarSetImage(path, 110, SECTION_CARS, 1, VARIANT_SOFTWARE, CARSET_PROBE, nullptr), CARSET_IMAGE_ABSENT);
  EXPECT_EQ(ReadCarSetImage(path, 110, SECTION_CARS, 0, VARIANT_HARDWARE, CARSET_PROBE, nullptr), CARSET_IMAGE_ABSENT);
  EXPECT_EQ(ReadCarSetImage(path, 110, SECTION_RAIN_TYRES, 0, VARIANT_HARDWARE, CARSET_PROBE, nullptr),
            CARSET_IMAGE_ABSENT);
  Bytes out(SectionDibSize(SectionLayout(SECTION_CARS), VARIANT_SOFTWARE));
  // A probe can answer that a slot is absent, but a read that has no image to deliver reports
  // failure.
  EXPECT_EQ(ReadCarSetImage(path, 110, SECTION_CARS, 1, VARIANT_SOFTWARE, CARSET_READ, out.data()), CARSET_IMAGE_FAILED);
  // Single-variant sections are Hardware whatever variant is asked for.
  EXPECT_EQ(ReadCarSetImage(path, 110, SECTION_RAIN_TYRES, 1, VARIANT_SOFTWARE, CARSET_PROBE, nullptr),
            CARSET_IMAGE_STORED);
  // Another format version reads nothing; a slot outside the section is no slot.
  EXPECT_EQ(ReadCarSetImage(path, 105, SECTION_CARS, 0, VARIANT_SOFTWARE, CARSET_PROBE, nullptr), CARSET_IMAGE_ABSENT);
  EXPECT_EQ(ReadCarSetImage(path, 105, SECTION_CARS, 0, VARIANT_SOFTWARE, CARSET_READ, out.data()), CARSET_IMAGE_FAILED);
  // Cars have indexes 0 to 10 and helmets only 0, so 11 here and 1 below are the first indexes
  // outside. They fail even as a probe, unlike an empty slot, which is absent.
  EXPECT_EQ(ReadCarSetImage(path, 110, SECTION_CARS, 11, VARIANT_SOFTWARE, CARSET_PROBE, nullptr), CARSET_IMAGE_FAILED);
  EXPECT_EQ(ReadCarSetImage(path, 110, SECTION_HELMETS, 1, VARIANT_SOFTWARE, CARSET_PROBE, nullptr), CARSET_IMAGE_FAILED);

  // The load reads the helmets and only probes the rest.
  AllocatedApp other;
  // A second app, so that the states checked below come from the file and not from the slots
  // marked above.
  NewCarSet(other.app);
  ASSERT_TRUE(LoadCarSet(other.app, path));
  EXPECT_EQ(other.app.teams[6].driverMenuState, SLOT_CARSET);
  EXPECT_EQ(other.app.teams[5].driverMenuState, SLOT_EMPTY);
  EXPECT_EQ(other.app.tyres[1].rainState, SLOT_CARSET);
  // Pit stands are indexed by variant: 1 is the Hardware one.
  EXPECT_EQ(other.app.pitStands[1].state, SLOT_CARSET);
  EXPECT_EQ(other.app.helmetsPresent[0], 1u);
  EXPECT_EQ(other.app.helmetsPresent[1], 1u);
  // slots[3] is the Hardware helmet sheet, the varied one of the two.
  const Bytes helmet = SectionTestImage(SECTION_HELMETS, VARIANT_HARDWARE, SeedOf(slots[3]), false);
  EXPECT_EQ(std::memcmp(HelmetSheet(other.app, VARIANT_HARDWARE), helmet.data(), helmet.size()), 0);
}

// The Hardware cockpit holds a real picture and the Software one is converted from it. Only the
// state of the converted slot is in the file, so a probe can name it but a read finds no block.
TEST_F(CarSetTest, ConvertedSlotsProbeAsConvertedAndHaveNothingToRead) {
  LoadSlotFromTestBitmap(*this, CockpitSlotRef(app, 8, VARIANT_HARDWARE), 1);
  ASSERT_TRUE(SetSlotSource(CockpitSlotRef(app, 8, VARIANT_SOFTWARE), SLOT_CONVERTED));
  const std::string path = Path("CONV.ZRV");
  ASSERT_EQ(SaveCarSet(app, path), CARSET_SAVED);
  EXPECT_EQ(ReadCarSetImage(path, 110, SECTION_COCKPITS, 8, VARIANT_SOFTWARE, CARSET_PROBE, nullptr),
            CARSET_IMAGE_CONVERTED);
  Bytes out(SectionDibSize(SectionLayout(SECTION_COCKPITS), VARIANT_SOFTWARE));
  EXPECT_EQ(ReadCarSetImage(path, 110, SECTION_COCKPITS, 8, VARIANT_SOFTWARE, CARSET_READ, out.data()),
            CARSET_IMAGE_FAILED);
  AllocatedApp other;
  NewCarSet(other.app);
  ASSERT_TRUE(LoadCarSet(other.app, path));
  // The conversion survives the load because its Hardware partner is stored; the next test takes
  // that partner away.
  EXPECT_EQ(other.app.teams[8].cockpitState[0], SLOT_CONVERTED);
  EXPECT_STREQ(other.app.teams[8].cockpitPath[0], "");
  EXPECT_EQ(other.app.teams[8].cockpitState[1], SLOT_CARSET);
}

// Builds by patching a file in which both variants claim to be converted from each other. The load
// still succeeds, but empties both slots.
TEST_F(CarSetTest, AConversionWithNothingToConvertFromLoadsEmpty) {
  LoadSlotFromTestBitmap(*this, CarSlotRef(app, 2, VARIANT_HARDWARE), 1);
  const std::string path = Path("ORPHAN.ZRV");
  ASSERT_EQ(SaveCarSet(app, path), CARSET_SAVED);
  Bytes file = ReadWholeFile(path);
  // Byte 26 of the header holds the position of the cars' table. It starts with the Software
  // states, one byte per team, and the Hardware states begin 22 bytes in, so team 2 has s + 2 and
  // s + 24.
  const size_t s = GetU32(file.data() + 26);
  file[s + 2] = SLOT_CONVERTED;  // Software "converted" from a Hardware car...
  file[s + 22 + 2] = SLOT_CONVERTED;  // ...that is itself converted
  // The patched states lie in the region the trailer protects, so the trailer has to match them
  // again or the load would refuse the file as corrupt.
  RefinishFile(file);
  WriteWholeFile(path, file);
  ASSERT_TRUE(LoadCarSet(app, path));
  EXPECT_EQ(app.teams[2].carState[0], SLOT_EMPTY);
  EXPECT_EQ(app.teams[2].carState[1], SLOT_EMPTY);
}

// A damaged block fails the read without touching anything but the image, and never past it.
TEST_F(CarSetTest, DamagedBlocksFailTheRead) {
  // One block of each stored form: team 0's flat Software car becomes Rle8, team 1's varied one
  // stays raw, and team 0's flat Hardware car becomes Rle16.
  const std::vector<Slot> slots = {{SECTION_CARS, 0, VARIANT_SOFTWARE, true},
                                   {SECTION_CARS, 1, VARIANT_SOFTWARE, false},
                                   {SECTION_CARS, 0, VARIANT_HARDWARE, true}};
  for (const Slot& s : slots) MarkSlot(app, s);
  const CarSetImageSource source{const_cast<std::vector<Slot>*>(&slots), PatternSource};
  const std::string path = Path("DAMAGE.ZRV");
  ASSERT_EQ(SaveCarSet(app, path, nullptr, &source), CARSET_SAVED);
  const Bytes valid = ReadWholeFile(path);
  const size_t s = GetU32(valid.data() + 26);
  // Block positions are four bytes per team, Software from s + 44 and Hardware from s + 132; s +
  // 48 is therefore team 1's Software block.
  const size_t rle8 = GetU32(valid.data() + s + 44);
  const size_t raw = GetU32(valid.data() + s + 48);
  const size_t rle16 = GetU32(valid.data() + s + 132);
  // The first byte of a block is its flag, 1 for compressed and 0 for raw. The cases below make
  // sense only if the save chose these forms.
  ASSERT_EQ(valid[rle8], 1);
  ASSERT_EQ(valid[raw], 0);
  ASSERT_EQ(valid[rle16], 1);

  enum Block { RLE8, RAW, RLE16 };
  struct Case {
    const char* what;
    Block block;
    // Gets the whole file, the position of the chosen block and that of the cars' table, so a case
    // can damage the block or the entry pointing to it.
    void (*change)(Bytes&, size_t block, size_t s);
  };
  // A block is a flag byte, a four-byte size and the data. Raw data must be exactly 256 * 384 =
  // 98304 bytes, so one less or one more fails. Offset 3 points into the 200-byte header; b.size()
  // - 10 leaves two bytes before the 8-byte trailer, too few for the five of a block header.
  const Case cases[] = {
      {"size past the end", RAW, [](Bytes& b, size_t at, size_t) { PutU32At(b, at + 1, 0x7FFFFFFF); }},
      {"raw size one short", RAW, [](Bytes& b, size_t at, size_t) { PutU32At(b, at + 1, 98303); }},
      {"raw size one over", RAW, [](Bytes& b, size_t at, size_t) { PutU32At(b, at + 1, 98305); }},
      {"unknown flag", RAW, [](Bytes& b, size_t at, size_t) { b[at] = 2; }},
      {"block offset past the end", RAW, [](Bytes& b, size_t, size_t s) { PutU32At(b, s + 48, 0xFFFFFFF0); }},
      {"block offset in the header", RAW, [](Bytes& b, size_t, size_t s) { PutU32At(b, s + 48, 3); }},
      {"block header over the trailer", RAW,
       [](Bytes& b, size_t, size_t s) { PutU32At(b, s + 48, uint32_t(b.size() - 10)); }},
      {"Rle8 one byte short", RLE8,
       [](Bytes& b, size_t at, size_t) { PutU32At(b, at + 1, GetU32(b.data() + at + 1) - 1); }},
      {"Rle8 one byte over", RLE8,
       [](Bytes& b, size_t at, size_t) { PutU32At(b, at + 1, GetU32(b.data() + at + 1) + 1); }},
      {"Rle16 stream cut", RLE16,
       [](Bytes& b, size_t at, size_t) { PutU32At(b, at + 1, GetU32(b.data() + at + 1) / 2); }},
  };
  for (const Case& c : cases) {
    // Starts from the valid file each time, so the damages do not add up.
    Bytes file = valid;
    c.change(file, c.block == RLE8 ? rle8 : c.block == RAW ? raw : rle16, s);
    WriteWholeFile(path, file);
    const GraphicsVariant variant = c.block == RLE16 ? VARIANT_HARDWARE : VARIANT_SOFTWARE;
    // Must agree with the slot list: only the raw block belongs to team 1.
    const int team = c.block == RAW ? 1 : 0;
    const size_t size = SectionDibSize(SectionLayout(SECTION_CARS), variant);
    // The 64 bytes of 0xA5 behind the image are a guard; the loop below finds any of them
    // overwritten.
    Bytes out(size + 64, 0xA5);
    EXPECT_EQ(ReadCarSetImage(path, 110, SECTION_CARS, team, variant, CARSET_READ, out.data()), CARSET_IMAGE_FAILED)
        << c.what;
    for (size_t i = size; i < out.size(); ++i) ASSERT_EQ(out[i], 0xA5) << c.what << ": wrote past the image";
  }
  // A file that is no car set at all.
  WriteWholeFile(path, Bytes(4000, 'V'));
  Bytes out(SectionDibSize(SectionLayout(SECTION_CARS), VARIANT_HARDWARE));
  EXPECT_EQ(ReadCarSetImage(path, 110, SECTION_CARS, 0, VARIANT_HARDWARE, CARSET_READ, out.data()), CARSET_IMAGE_FAILED);
  // A missing file makes even a probe fail, which keeps it apart from a readable file with an
  // empty slot.
  EXPECT_EQ(ReadCarSetImage(Path("MISSING.ZRV"), 110, SECTION_CARS, 0, VARIANT_HARDWARE, CARSET_PROBE, nullptr),
            CARSET_IMAGE_FAILED);
}

// Hardware pictures are stored in the 16-bit form whenever it is smaller, which it is for any real
// picture: they come back in 5-6-5 precision, the precision of the game's Hardware files.
TEST_F(CarSetTest, HardwarePicturesComeBackInSixteenBitPrecision) {
  int width = 256, height = 384;
  const Bytes image = TestImage(width, height, VARIANT_HARDWARE, 3, false, false);
  const std::string bitmap = Path("fine.bmp");
  ASSERT_TRUE(SaveBitmapFile(bitmap, image.data(), width, height));
  ASSERT_TRUE(SetSlotSource(CarSlotRef(app, 0, VARIANT_HARDWARE), SLOT_FILE, bitmap));
  const std::string path = Path("FINE.ZRV");
  ASSERT_EQ(SaveCarSet(app, path), CARSET_SAVED);
  Bytes out(image.size());
  ASSERT_EQ(ReadCarSetImage(path, 110, SECTION_CARS, 0, VARIANT_HARDWARE, CARSET_READ, out.data()), CARSET_IMAGE_STORED);
  const Bytes in = PixelsOf(image), back = PixelsOf(out);
  ASSERT_EQ(in.size(), back.size());
  size_t changed = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    // Three bytes a pixel, the middle one green with six bits kept, the others with five: 0x37
    // comes back as 0x34 in green and 0x30 elsewhere. Rows of 768 bytes need no padding, so i % 3
    // stays in step through the picture.
    const uint8_t mask = (i % 3 == 1) ? 0xFC : 0xF8;
    ASSERT_EQ(back[i], in[i] & mask) << i;
    changed += back[i] != in[i];
  }
  // Shows that the picture had low bits to lose; without them the loop above would also pass for a
  // lossless store.
  EXPECT_GT(changed, 0u);
}

// The trailer protects the first and the last 32,768 bytes before it; in a longer file a change
// between the two is not detected, and the load does not notice a damaged image there either,
// because it reads no image but the helmets.
TEST_F(CarSetTest, OneByteChangesInsideAndOutsideTheProtectedRegions) {
  const std::vector<Slot> slots = {{SECTION_CARS, 0, VARIANT_HARDWARE, false},
                                   {SECTION_CARS, 1, VARIANT_HARDWARE, false}};
  for (const Slot& s : slots) MarkSlot(app, s);
  const CarSetImageSource source{const_cast<std::vector<Slot>*>(&slots), PatternSource};
  const std::string path = Path("LONG.ZRV");
  ASSERT_EQ(SaveCarSet(app, path, nullptr, &source), CARSET_SAVED);
  const Bytes valid = ReadWholeFile(path);
  const size_t length = valid.size();
  // Two regions of 32,768 bytes plus the 8-byte trailer make 65,544; only a longer file has
  // unprotected bytes between them.
  ASSERT_GT(length, 65544u);
  const size_t end = length - 8;
  // Team 1's entry in the Hardware positions, 132 + 4. The checks below make sure that this block
  // starts in the unprotected middle.
  const size_t secondBlock = GetU32(valid.data() + GetU32(valid.data() + 26) + 136);
  ASSERT_GT(secondBlock, 32768u);
  ASSERT_LT(secondBlock, end - 32768);

  struct Case {
    size_t offset;
    bool detected;
  };
  // The cases sit on both sides of each edge: 32767 is the last byte of the first region, and end
  // - 32768 the first byte of the last one.
  const Case cases[] = {{10, true},         {100, true},           {32767, true},      {32768, false},
                        {end - 32769, false}, {end - 32768, true}, {end - 1, true},    {secondBlock, false},
                        {length / 2, false}};
  for (const Case& c : cases) {
    Bytes file = valid;
    // Flipping one bit is sure to change the byte, whatever it held.
    file[c.offset] ^= 0x40;
    WriteWholeFile(path, file);
    // A fresh app for each case, so no message or state is left from the one before.
    AllocatedApp other;
    NewCarSet(other.app);
    EXPECT_EQ(LoadCarSet(other.app, path), !c.detected) << c.offset;
    EXPECT_EQ(other.app.pendingMessage, c.detected ? IDS_CARSET_CORRUPT : 0u) << c.offset;
    // The changed byte is the block's flag, 0 or 1 before and now 0x40 or 0x41, which is no known
    // form. The load still marks the slot as stored, and only reading the image fails.
    if (c.offset == secondBlock) {
      EXPECT_EQ(other.app.teams[1].carState[1], SLOT_CARSET);
      Bytes out(SectionDibSize(SectionLayout(SECTION_CARS), VARIANT_HARDWARE));
      EXPECT_EQ(ReadCarSetImage(path, 110, SECTION_CARS, 1, VARIANT_HARDWARE, CARSET_READ, out.data()),
                CARSET_IMAGE_FAILED);
    }
  }
}

}  // namespace
