// The save keeps its large buffers from one save to the next: what one save leaves in them never
// reaches the file of another.
#include <cstring>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "document/carset_image.h"
#include "carset_test_fixture.h"

namespace {

// A source that writes only the picture's header and first row and leaves the rest of the buffer
// as it finds it: what the file gets beyond that row is whatever the save's buffer held.
bool FirstRowOnly(void*, AppState&, CarSetSection section, int index, GraphicsVariant variant, uint8_t* image) {
  const std::vector<uint8_t> picture = SectionTestImage(section, variant, 40 + index);
  const CarSetSectionLayout& layout = SectionLayout(section);
  const size_t row = DibStride(layout.width[variant], VariantBitCount(variant));
  const size_t head = static_cast<size_t>(DibPixels(picture.data()) - picture.data());  // header and palette
  std::memcpy(image, picture.data(), head + row);
  return true;
}

// A source that fills the whole buffer with a varied picture.
bool WholePicture(void*, AppState&, CarSetSection section, int index, GraphicsVariant variant, uint8_t* image) {
  const std::vector<uint8_t> picture = SectionTestImage(section, variant, 70 + index);
  std::memcpy(image, picture.data(), picture.size());
  return true;
}

void MarkCarsAndTyres(AppState& app) {
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (int v = 0; v < 2; ++v) ASSERT_TRUE(SetSlotSource(CarSlotRef(app, t, static_cast<GraphicsVariant>(v)), SLOT_GAME));
  for (int k = 0; k < TYRE_SET_COUNT; ++k)
    ASSERT_TRUE(SetSlotSource(TyreTextureSlotRef(app, k, VARIANT_HARDWARE), SLOT_GAME));
}

}  // namespace

TEST_F(CarSetTest, ASaveWritesTheSameBytesWhateverSaveCameBefore) {
  const CarSetImageSource partial{nullptr, FirstRowOnly}, whole{nullptr, WholePicture};
  const std::string path = Path("PARTIAL.ZRV");
  MarkCarsAndTyres(app);
  ASSERT_EQ(SaveCarSet(app, path, nullptr, &partial), CARSET_SAVED);
  const std::vector<uint8_t> first = ReadWholeFile(path);

  // A save of whole pictures in between fills every buffer of the save with other bytes.
  MarkCarsAndTyres(app);
  ASSERT_EQ(SaveCarSet(app, Path("WHOLE.ZRV"), nullptr, &whole), CARSET_SAVED);

  MarkCarsAndTyres(app);
  ASSERT_EQ(SaveCarSet(app, path, nullptr, &partial), CARSET_SAVED);
  const std::vector<uint8_t> again = ReadWholeFile(path);
  ASSERT_EQ(again.size(), first.size());
  EXPECT_TRUE(again == first) << "a save's file holds bytes an earlier save left in its buffers";

  // A Software car picture (stored exactly) reads back as its first row and zeros: the part the
  // source did not write is what a buffer the save had just taken holds.
  AllocatedApp reader;
  ASSERT_TRUE(LoadCarSet(reader.app, path));
  const CarSetSectionLayout& layout = SectionLayout(SECTION_CARS);
  {
    const GraphicsVariant variant = VARIANT_SOFTWARE;
    std::vector<uint8_t> expected(SectionDibSize(layout, variant), 0), image(SectionWorkSize(layout));
    FirstRowOnly(nullptr, reader.app, SECTION_CARS, 3, variant, expected.data());
    ASSERT_EQ(ReadCarSetImage(path, reader.app.documentVersion, SECTION_CARS, 3, variant, CARSET_READ, image.data()),
              CARSET_IMAGE_STORED);
    image.resize(expected.size());
    EXPECT_TRUE(PixelsOf(image) == PixelsOf(expected));
  }
}
