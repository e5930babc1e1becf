// The bytes of a full car set, pinned: a save from pictures, and a re-save of that file once
// loaded (its blocks come from the old file). Any change in what the save writes shows here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "carset_test_fixture.h"

namespace {

uint64_t Fnv1a64(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 1469598103934665603ull;
  for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// Livery-like pictures: flat areas with a band of detail whose Hardware pixels keep the low bits
// the 16-bit form drops, so runs, literal groups and raw blocks all occur.
void PaintGolden(uint8_t* image, int width, int height, GraphicsVariant variant, int seed) {
  WriteDibHeader(image, width, height, variant);
  const int bytes = static_cast<int>(VariantBytesPerPixel(variant));
  uint8_t* p = DibPixels(image);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < bytes; ++c) {
        const int band = (y / 32 + seed) % 4;
        const unsigned flat = static_cast<unsigned>(((x / 24 + y / 40 + seed) % 5) * 48 + c * 16);
        const unsigned noise = static_cast<unsigned>((x * 2654435761u) ^ (y * 40503u) ^ (seed * 97u)) >> 7;
        const unsigned pairs = static_cast<unsigned>((x / 2 + y + seed) % 7) * 37u;
        *p++ = static_cast<uint8_t>(band == 1 ? noise : band == 2 ? pairs : flat);
      }
}

bool GoldenSource(void*, AppState&, CarSetSection section, int index, GraphicsVariant variant, uint8_t* image) {
  const CarSetSectionLayout& layout = SectionLayout(section);
  // Seeds 3 and 7 of the cars give noise-only pictures: their blocks stay raw.
  const int seed = section * 31 + index * 2 + variant;
  PaintGolden(image, layout.width[variant], layout.height[variant], variant, seed);
  if (section == SECTION_CARS && (index == 3 || index == 7)) {
    uint8_t* p = DibPixels(image);
    const size_t n = SectionRawSize(layout, variant);
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>((i * 2654435761u + seed) >> 11);
  }
  return true;
}

struct CarSetGolden : CarSetTest {
  void FillEverySlot() {
    for (const SlotRef& slot : CarSetSlots(app)) ASSERT_TRUE(SetSlotSource(slot, SLOT_GAME));
    // A converted Hardware car stores its state and no block.
    ASSERT_TRUE(SetSlotSource(GraphicSlotRef(app, GRAPHIC_CAR, 5, VARIANT_HARDWARE), SLOT_CONVERTED, Path("conv.bmp")));
    for (int v = 0; v < 2; ++v) {
      app.helmetsPresent[v] = 1;
      PaintGolden(HelmetSheet(app, static_cast<GraphicsVariant>(v)), 256, 330, static_cast<GraphicsVariant>(v), 90 + v);
    }
    std::strcpy(app.teams[0].teamName, "Golden");
    // Every team's placement counts as set, so that the file stores all eleven (zeros included).
    for (int t = 0; t < TEAM_COUNT; ++t) app.teams[t].numberPlacementSet = 1;
    std::strcpy(app.infoText, "Car set of the golden test.");
    app.hasInfoText = 1;
  }
};

TEST_F(CarSetGolden, AFullSaveAndItsResaveKeepTheirBytes) {
  FillEverySlot();
  const CarSetImageSource source{nullptr, GoldenSource};
  const std::string full = Path("FULL.ZRV");
  ASSERT_EQ(SaveCarSet(app, full, nullptr, &source), CARSET_SAVED);
  const std::vector<uint8_t> saved = ReadWholeFile(full);
  EXPECT_EQ(saved.size(), 11942650u);
  EXPECT_EQ(Hex(Fnv1a64(saved)), "b96fb4ec5eeb5697");

  // Loaded and saved elsewhere: every image comes from FULL.ZRV; the states become SLOT_CARSET.
  ASSERT_TRUE(LoadCarSet(app, full));
  const std::string resaved = Path("RESAVED.ZRV");
  ASSERT_EQ(SaveCarSet(app, resaved), CARSET_SAVED);
  const std::vector<uint8_t> again = ReadWholeFile(resaved);
  EXPECT_EQ(again.size(), saved.size());
  EXPECT_EQ(Hex(Fnv1a64(again)), "22073fd0cba57eb0");

  // Saved over itself, the file it was loaded from: the same bytes once more.
  ASSERT_TRUE(LoadCarSet(app, resaved));
  ASSERT_EQ(SaveCarSet(app, resaved), CARSET_SAVED);
  EXPECT_EQ(ReadWholeFile(resaved), again);
}

}  // namespace
