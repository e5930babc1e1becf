// A save compresses pictures on threads of its own while it fetches the next ones: the file is the
// same byte for byte whatever the number compressed at once (none: all on the save's thread), and
// a picture that cannot be fetched half-way through fails the save cleanly with blocks under way.
#include <cstring>

#include "carset_file/carset_save.h"
#include "carset_test_fixture.h"

namespace {

// Pictures that differ from slot to slot, so that a block written in another's place shows.
bool VariedPicture(void*, AppState&, CarSetSection section, int index, GraphicsVariant variant, uint8_t* image) {
  const std::vector<uint8_t> picture = SectionTestImage(section, variant, 11 * index + 3 * variant + section);
  std::memcpy(image, picture.data(), picture.size());
  return true;
}

// As VariedPicture, but the Hardware car of team 7 cannot be had.
bool FailsAtTheEighthHardwareCar(void* c, AppState& app, CarSetSection section, int index, GraphicsVariant variant,
                                 uint8_t* image) {
  if (section == SECTION_CARS && variant == VARIANT_HARDWARE && index == 7) return false;
  return VariedPicture(c, app, section, index, variant, image);
}

void MarkPictures(AppState& app) {
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (int v = 0; v < 2; ++v) {
      const GraphicsVariant variant = static_cast<GraphicsVariant>(v);
      ASSERT_TRUE(SetSlotSource(CarSlotRef(app, t, variant), SLOT_GAME));
      if (t % 3 != 1) ASSERT_TRUE(SetSlotSource(CockpitSlotRef(app, t, variant), SLOT_GAME));
    }
  for (int k = 0; k < TYRE_SET_COUNT; ++k)
    ASSERT_TRUE(SetSlotSource(TyreTextureSlotRef(app, k, VARIANT_HARDWARE), SLOT_GAME));
}

struct DefaultEncoders {
  ~DefaultEncoders() { UsePictureEncodersForTesting(-1); }
};

}  // namespace

TEST_F(CarSetTest, TheFileIsTheSameWhateverNumberOfPicturesIsCompressedAtOnce) {
  const DefaultEncoders restore;
  const CarSetImageSource varied{nullptr, VariedPicture};
  std::vector<uint8_t> alone;
  for (int encoders : {0, 1, 2, 3, 4, -1}) {
    SCOPED_TRACE(encoders);
    UsePictureEncodersForTesting(encoders);
    MarkPictures(app);
    const std::string path = Path("SET" + std::to_string(encoders + 1) + ".ZRV");
    ASSERT_EQ(SaveCarSet(app, path, nullptr, &varied), CARSET_SAVED);
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    if (alone.empty()) alone = bytes;
    ASSERT_EQ(bytes.size(), alone.size());
    EXPECT_TRUE(bytes == alone);
  }
}

TEST_F(CarSetTest, APictureThatCannotBeFetchedFailsTheSaveWithBlocksUnderWay) {
  const DefaultEncoders restore;
  const CarSetImageSource failing{nullptr, FailsAtTheEighthHardwareCar};
  for (int encoders : {0, 1, 4}) {
    SCOPED_TRACE(encoders);
    UsePictureEncodersForTesting(encoders);
    MarkPictures(app);
    const std::string path = Path("FAILED" + std::to_string(encoders) + ".ZRV");
    CarSetSaveFailure failure;
    EXPECT_NE(SaveCarSet(app, path, nullptr, &failing, &failure), CARSET_SAVED);
    EXPECT_TRUE(failure.imageFailed);
    EXPECT_EQ(failure.section, SECTION_CARS);
    EXPECT_EQ(failure.index, 7);
    EXPECT_FALSE(FileExists(path)) << "nothing left where the car set was to go";
  }
}
