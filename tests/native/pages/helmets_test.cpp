// The helmets page's operations on the stand-in game: single helmets and sheets from and into the
// game's HELMETSD/HELMETSE files, bitmap and JAM files of every accepted size, the conversions
// with the transparent colour, and the failures that must change nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "graphics/conversion.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "helmets_tyres_fixture.h"
#include "livery/helmets.h"
#include "resources/ids_graphics.h"

namespace {

struct HelmetsTest : GameCarSetTest {
  // A present sheet of variant v with a test pattern that differs from the game's pictures.
  Bytes FillSheet(GraphicsVariant v, int seed) {
    // The sheet is written straight into the application's memory, so its presence flag has to be
    // set by hand as well. The returned copy is the state that later comparisons start from.
    Bytes sheet = TestImage(256, 330, v, seed);
    std::memcpy(HelmetSheet(app, v), sheet.data(), sheet.size());
    app.helmetsPresent[v] = 1;
    return sheet;
  }
  Bytes Sheet(GraphicsVariant v) const {
    const uint8_t* s = HelmetSheet(app, v);
    return Bytes(s, s + HelmetSheetSize(v));
  }
  // Two helmets lie side by side in every 30 rows, so HELMETSD has 180 rows for 12 helmets and
  // HELMETSE 150 rows for 10. An id other than HELMETSD is read with the shape of HELMETSE.
  Bytes GamePart(int jamId, GraphicsVariant v) const {
    const int rows = jamId == JAM_ID_HELMETS_D ? 180 : 150;
    Bytes part(DibSize(256, rows, v));
    EXPECT_TRUE(JamRead(game, jamId, v, rows, jamId == JAM_ID_HELMETS_D ? 12 : 10, part.data()));
    return part;
  }
};

// Runs the tests below once for each variant. They take the bytes per pixel from the sheet itself,
// so the same loops serve both pixel formats.
class HelmetsVariantTest : public HelmetsTest, public ::testing::WithParamInterface<GraphicsVariant> {};

TEST_P(HelmetsVariantTest, ImportingHelmetThirteenChangesOnlyItsRowsAndColumns) {
  const GraphicsVariant v = GetParam();
  const Bytes before = FillSheet(v, 7);
  ASSERT_EQ(ImportHelmet(app, v, 13), 0u);
  const Bytes after = Sheet(v);
  const Bytes game = GamePart(JAM_ID_HELMETS_E, v);
  const size_t px = PixelSize(after.data());
  int changed = 0;
  for (int y = 0; y < 330; ++y)
    for (int x = 0; x < 256; ++x) {
      // Helmet 13 is in row pair 13 / 2 = 6 and, being odd, in the right half: rows 180 to 209,
      // columns 128 to 255. Row 180 of the sheet is row 0 of HELMETSE, which is why 180 is taken
      // off for the game's picture.
      const bool inside = y >= 180 && y < 210 && x >= 128;
      const uint8_t* now = PictureRow(after.data(), y) + px * x;
      const uint8_t* expected = inside ? PictureRow(game.data(), y - 180) + px * x : PictureRow(before.data(), y) + px * x;
      ASSERT_EQ(std::memcmp(now, expected, px), 0) << "x " << x << " y " << y;
      changed += std::memcmp(now, PictureRow(before.data(), y) + px * x, px) != 0;
    }
  // A helmet has 128 x 30 = 3840 pixels. Without this check the test would also pass if the import
  // did nothing on a pattern equal to the game's picture.
  EXPECT_GT(changed, 1000);  // the game's helmet is not the test pattern
}

TEST_P(HelmetsVariantTest, ImportingAHelmetWithoutASheetStartsFromAnEmptyOne) {
  const GraphicsVariant v = GetParam();
  ASSERT_EQ(ImportHelmet(app, v, 0), 0u);
  EXPECT_EQ(app.helmetsPresent[v], 1u);
  Bytes empty(HelmetSheetSize(v));
  MakeEmptyHelmetSheet(empty.data(), v);
  const Bytes sheet = Sheet(v);
  // Starts at row 30 because helmet 0 lies in the rows above. Everything below must equal a newly
  // made empty sheet, not whatever was in memory before.
  for (int y = 30; y < 330; ++y) ASSERT_EQ(std::memcmp(PictureRow(sheet.data(), y), PictureRow(empty.data(), y), 256 * PixelSize(sheet.data())), 0) << y;
}

TEST_P(HelmetsVariantTest, SheetBitmapsOfTheThreeSizesAndNoOther) {
  const GraphicsVariant v = GetParam();
  const Bytes before = FillSheet(v, 3);
  const size_t rowBytes = 256 * PixelSize(before.data());
  // 256 x 180 replaces HELMETSD only.
  const Bytes top = TestImage(256, 180, v, 11);
  ASSERT_TRUE(SaveBitmapFile(Path("d.bmp"), top.data(), 256, 180));
  HelmetLoadResult loaded = HELMET_LOADED_NOTHING;
  ASSERT_EQ(LoadHelmetSheetFile(app, v, Path("d.bmp"), &loaded), 0u);
  EXPECT_EQ(loaded, HELMET_LOADED_D);
  Bytes after = Sheet(v);
  for (int y = 0; y < 180; ++y) ASSERT_EQ(std::memcmp(PictureRow(after.data(), y), PictureRow(top.data(), y), rowBytes), 0) << y;
  for (int y = 180; y < 330; ++y) ASSERT_EQ(std::memcmp(PictureRow(after.data(), y), PictureRow(before.data(), y), rowBytes), 0) << y;
  // 256 x 150 replaces HELMETSE only.
  const Bytes bottom = TestImage(256, 150, v, 12);
  ASSERT_TRUE(SaveBitmapFile(Path("e.bmp"), bottom.data(), 256, 150));
  // The sheet now holds the first bitmap in its upper part. The checks after this load show that
  // the second bitmap reaches only rows 180 to 329 and leaves the first one in place.
  ASSERT_EQ(LoadHelmetSheetFile(app, v, Path("e.bmp"), &loaded), 0u);
  EXPECT_EQ(loaded, HELMET_LOADED_E);
  after = Sheet(v);
  for (int y = 0; y < 180; ++y) ASSERT_EQ(std::memcmp(PictureRow(after.data(), y), PictureRow(top.data(), y), rowBytes), 0) << y;
  for (int y = 180; y < 330; ++y) ASSERT_EQ(std::memcmp(PictureRow(after.data(), y), PictureRow(bottom.data(), y - 180), rowBytes), 0) << y;
  // The whole sheet.
  const Bytes whole = TestImage(256, 330, v, 13);
  ASSERT_TRUE(SaveBitmapFile(Path("all.bmp"), whole.data(), 256, 330));
  ASSERT_EQ(LoadHelmetSheetFile(app, v, Path("all.bmp"), &loaded), 0u);
  EXPECT_EQ(loaded, HELMET_LOADED_SHEET);
  EXPECT_EQ(Sheet(v), whole);
  // Any other size: 1021, nothing changed (a helmet-sized bitmap is not a sheet).
  const DocumentSnapshot snapshot = SnapshotDocument(app);
  // The three sizes fail for different reasons: a single helmet, the right width with a wrong
  // height, and the right height with one column too few. The size must fit exactly, as nothing is
  // scaled or cropped.
  for (auto [w, h] : {std::pair{128, 30}, std::pair{256, 200}, std::pair{255, 330}}) {
    const Bytes other = TestImage(w, h, v, 1);
    ASSERT_TRUE(SaveBitmapFile(Path("other.bmp"), other.data(), w, h));
    EXPECT_EQ(LoadHelmetSheetFile(app, v, Path("other.bmp"), &loaded), static_cast<unsigned>(IDS_BITMAP_OPEN_FAILED));
    EXPECT_EQ(loaded, HELMET_LOADED_NOTHING);
  }
  EXPECT_EQ(LoadHelmetSheetFile(app, v, Path("missing.bmp")), static_cast<unsigned>(IDS_BITMAP_OPEN_FAILED));
  EXPECT_TRUE(SameDocument(snapshot, SnapshotDocument(app)));
}

TEST_P(HelmetsVariantTest, SingleHelmetBitmapsGoBothWays) {
  const GraphicsVariant v = GetParam();
  const Bytes before = FillSheet(v, 5);
  // Helmet 7 is the right one of the fourth pair, so the saved bitmap must hold rows 90 to 119
  // from column 128 on.
  ASSERT_EQ(SaveHelmetBitmap(app, v, 7, Path("h7.bmp")), 0u);
  Bytes helmet(HelmetImageSize(v));
  ASSERT_TRUE(LoadBitmapFile(Path("h7.bmp"), 128, 30, v, helmet.data()));
  for (int y = 0; y < 30; ++y)
    ASSERT_EQ(std::memcmp(PictureRow(helmet.data(), y), PictureRow(before.data(), 90 + y) + 128 * PixelSize(before.data()),
                          128 * PixelSize(before.data())), 0);
  // Loaded into helmet 20: rows 300-329, columns 0-127.
  ASSERT_EQ(LoadHelmetBitmap(app, v, 20, Path("h7.bmp")), 0u);
  Bytes back(HelmetImageSize(v));
  ExtractHelmet(HelmetSheet(app, v), v, 20, back.data());
  EXPECT_EQ(back, helmet);
  // Taken after the successful load, so it includes the new helmet 20. The two failing loads that
  // follow, a missing file and a bitmap of sheet size, must leave exactly this state.
  const DocumentSnapshot snapshot = SnapshotDocument(app);
  EXPECT_EQ(LoadHelmetBitmap(app, v, 1, Path("d-missing.bmp")), static_cast<unsigned>(IDS_BITMAP_OPEN_FAILED));
  const Bytes sheetSized = TestImage(256, 330, v, 1);
  ASSERT_TRUE(SaveBitmapFile(Path("sheet.bmp"), sheetSized.data(), 256, 330));
  EXPECT_EQ(LoadHelmetBitmap(app, v, 1, Path("sheet.bmp")), static_cast<unsigned>(IDS_BITMAP_OPEN_FAILED));
  EXPECT_TRUE(SameDocument(snapshot, SnapshotDocument(app)));
}

TEST_P(HelmetsVariantTest, ExportsWriteTheGameFilesAndReadBack) {
  const GraphicsVariant v = GetParam();
  const Bytes sheet = FillSheet(v, 9);
  // Read before the export, as the reference for the parts of the game file that must not change.
  const Bytes gameE = GamePart(JAM_ID_HELMETS_E, v);
  // One helmet: only its part of HELMETSE changes in the game.
  ASSERT_EQ(ExportHelmet(app, v, 15), 0u);
  const Bytes newE = GamePart(JAM_ID_HELMETS_E, v);
  const size_t px = PixelSize(sheet.data());
  for (int y = 0; y < 150; ++y) {
    // Helmet 15 is the fourth in HELMETSE, since 15 - 12 = 3, so it lies in the right half of rows
    // 30 to 59 there and in rows 210 to 239 of the sheet. The left half must stay the game's in
    // every row.
    const bool row = y >= 30 && y < 60;
    ASSERT_EQ(std::memcmp(PictureRow(newE.data(), y), PictureRow(gameE.data(), y), 128 * px), 0) << y;
    const uint8_t* expected = row ? PictureRow(sheet.data(), 180 + y) + 128 * px : PictureRow(gameE.data(), y) + 128 * px;
    ASSERT_EQ(std::memcmp(PictureRow(newE.data(), y) + 128 * px, expected, 128 * px), 0) << y;
  }
  // The whole sheet, then imported into an emptied sheet: the same pixels (the stand-in's
  // directories cover every helmet).
  ASSERT_EQ(ExportHelmetSheet(app, v, HELMET_PARTS_BOTH), 0u);
  // With the sheet removed, the comparison after the import can succeed only with pixels read back
  // from the game files.
  RemoveHelmetSheet(app, v);
  EXPECT_EQ(app.helmetsPresent[v], 0u);
  ASSERT_EQ(ImportHelmetSheet(app, v, HELMET_PARTS_BOTH), 0u);
  EXPECT_EQ(Sheet(v), sheet);
}

TEST_P(HelmetsVariantTest, MissingOrDamagedGameFilesChangeNothing) {
  const GraphicsVariant v = GetParam();
  FillSheet(v, 4);
  const std::string e = JamPath(game, JAM_ID_HELMETS_E, v);
  const Bytes gameD = GameFile(JamPath(game, JAM_ID_HELMETS_D, v));
  // Guards the comparisons below: two empty results would also be equal and prove nothing.
  ASSERT_FALSE(gameD.empty());
  ASSERT_TRUE(DeleteFileAt(e));
  const DocumentSnapshot snapshot = SnapshotDocument(app);
  EXPECT_EQ(ImportHelmet(app, v, 12), static_cast<unsigned>(IDS_JAM_IMPORT_FAILED));
  // HELMETSD is still there and readable, but the import of both parts must not take over that
  // half alone. The snapshot below would show it.
  EXPECT_EQ(ImportHelmetSheet(app, v, HELMET_PARTS_BOTH), static_cast<unsigned>(IDS_JAM_IMPORT_FAILED));
  EXPECT_EQ(ExportHelmet(app, v, 12), static_cast<unsigned>(IDS_JAM_WRITE_FAILED));
  // An export changes an existing game file and does not create one, so a missing file is an error
  // and stays missing.
  EXPECT_EQ(ExportHelmetSheet(app, v, HELMET_PART_E), static_cast<unsigned>(IDS_JAM_WRITE_FAILED));
  EXPECT_FALSE(FileExists(e));  // never created
  EXPECT_TRUE(SameDocument(snapshot, SnapshotDocument(app)));
  EXPECT_EQ(GameFile(JamPath(game, JAM_ID_HELMETS_D, v)), gameD);
  // Without sheet v nothing is exported.
  RemoveHelmetSheet(app, v);
  EXPECT_EQ(ExportHelmetSheet(app, v, HELMET_PART_D), static_cast<unsigned>(IDS_JAM_WRITE_FAILED));
  EXPECT_EQ(GameFile(JamPath(game, JAM_ID_HELMETS_D, v)), gameD);
}

INSTANTIATE_TEST_SUITE_P(BothVariants, HelmetsVariantTest, ::testing::Values(VARIANT_SOFTWARE, VARIANT_HARDWARE));

TEST_F(HelmetsTest, HardwareSheetWithTheTransparentBackgroundConvertsToIndexZero) {
  Bytes sheet(HelmetSheetSize(VARIANT_HARDWARE));
  MakeEmptyHelmetSheet(sheet.data(), VARIANT_HARDWARE);
  // The stripes cover columns 10 to 39 of rows 5 and 6. They put the darkest and the lightest
  // colour next to the background, to show that neither is mistaken for it.
  for (int x = 10; x < 40; ++x) {  // a black stripe and a white one on the background
    PictureRow(sheet.data(), 5)[3 * x] = 0;
    PictureRow(sheet.data(), 5)[3 * x + 1] = 0;
    PictureRow(sheet.data(), 5)[3 * x + 2] = 0;
    std::memset(PictureRow(sheet.data(), 6) + 3 * x, 0xFF, 3);
  }
  std::memcpy(HelmetSheet(app, VARIANT_HARDWARE), sheet.data(), sheet.size());
  app.helmetsPresent[VARIANT_HARDWARE] = 1;
  // The second argument is the variant to make; the source is the other one, which must be
  // present.
  ASSERT_EQ(GenerateHelmetSheet(app, VARIANT_SOFTWARE), 0u);
  EXPECT_EQ(app.helmetsPresent[VARIANT_SOFTWARE], 1u);
  const uint8_t* software = HelmetSheet(app, VARIANT_SOFTWARE);
  EXPECT_EQ(PictureRow(software, 0)[0], 0);
  EXPECT_EQ(PictureRow(software, 329)[255], 0);
  // Index 0 is kept for the transparent background, so real black gets index 1. Otherwise a black
  // part of a helmet would turn transparent.
  EXPECT_EQ(PictureRow(software, 5)[20], 1);    // black
  EXPECT_EQ(PictureRow(software, 6)[20], 39);   // white
  EXPECT_EQ(PictureRow(software, 5)[50], 0);
  // And back: index 0 is the transparent colour again.
  RemoveHelmetSheet(app, VARIANT_HARDWARE);
  // The Hardware sheet was removed just before, so the pixels checked next can come only from this
  // conversion.
  ASSERT_EQ(GenerateHelmetSheet(app, VARIANT_HARDWARE), 0u);
  const uint8_t* hardware = HelmetSheet(app, VARIANT_HARDWARE);
  EXPECT_EQ(PictureRow(hardware, 0)[0], 0x67);
  EXPECT_EQ(PictureRow(hardware, 0)[2], 0x3F);
  // Without a source sheet: 1046.
  RemoveHelmetSheet(app, VARIANT_SOFTWARE);
  // A Hardware sheet is still present here, but it is the target and cannot serve as its own
  // source.
  EXPECT_EQ(GenerateHelmetSheet(app, VARIANT_HARDWARE), static_cast<unsigned>(IDS_BITMAP_CONVERT_FAILED));
}

TEST_F(HelmetsTest, JamFilesLoadIntoTheirPartInEitherView) {
  // The game's Hardware HELMETSE into the Software sheet: converted keeping index 0.
  const Bytes before = FillSheet(VARIANT_SOFTWARE, 2);
  HelmetLoadResult loaded = HELMET_LOADED_NOTHING;
  ASSERT_EQ(LoadHelmetSheetFile(app, VARIANT_SOFTWARE, JamPath(game, JAM_ID_HELMETS_E, VARIANT_HARDWARE), &loaded), 0u);
  EXPECT_EQ(loaded, HELMET_LOADED_E);
  const Bytes hardware = GamePart(JAM_ID_HELMETS_E, VARIANT_HARDWARE);
  Bytes expected(DibSize(256, 150, VARIANT_SOFTWARE));
  // Converts the game's own part directly, so the loaded rows are held against the plain
  // conversion and not against values written down here.
  ASSERT_TRUE(HardwareToSoftware(hardware.data(), 256, 150, expected.data(), true));
  const Bytes after = Sheet(VARIANT_SOFTWARE);
  int zeros = 0;
  for (int y = 0; y < 150; ++y) {
    ASSERT_EQ(std::memcmp(PictureRow(after.data(), 180 + y), PictureRow(expected.data(), y), 256), 0) << y;
    for (int x = 0; x < 256; ++x) zeros += PictureRow(after.data(), 180 + y)[x] == 0;
  }
  EXPECT_GT(zeros, 0);  // the transparent background survived
  for (int y = 0; y < 180; ++y) ASSERT_EQ(std::memcmp(PictureRow(after.data(), y), PictureRow(before.data(), y), 256), 0);
  // The Software HELMETSD into the Hardware view (no sheet yet: made empty first).
  ASSERT_EQ(LoadHelmetSheetFile(app, VARIANT_HARDWARE, JamPath(game, JAM_ID_HELMETS_D, VARIANT_SOFTWARE), &loaded), 0u);
  EXPECT_EQ(loaded, HELMET_LOADED_D);
  EXPECT_EQ(app.helmetsPresent[VARIANT_HARDWARE], 1u);
  // A file named .JAM that is not one: 1023, nothing changed.
  const Bytes bmp = TestImage(256, 150, VARIANT_SOFTWARE, 1);
  // The content is a valid bitmap of an accepted size, so it would load under the name .bmp. The
  // failure shows that the extension decides which reader is used.
  ASSERT_TRUE(SaveBitmapFile(Path("fake.jam"), bmp.data(), 256, 150));
  const DocumentSnapshot snapshot = SnapshotDocument(app);
  EXPECT_EQ(LoadHelmetSheetFile(app, VARIANT_SOFTWARE, Path("fake.jam")), static_cast<unsigned>(IDS_JAM_IMPORT_FAILED));
  EXPECT_TRUE(SameDocument(snapshot, SnapshotDocument(app)));
}

TEST_F(HelmetsTest, SavingTheSheetOrAPart) {
  const Bytes sheet = FillSheet(VARIANT_HARDWARE, 6);
  struct Case {
    int option, rows, top;
  };
  // Each case gives the option, the height of the saved bitmap and the sheet row where it starts.
  // HELMETSE starts at row 180, so row 0 of its file must equal row 180 of the sheet.
  for (const Case& c : {Case{HELMET_OPTION_ALL, 330, 0}, Case{HELMET_OPTION_D, 180, 0}, Case{HELMET_OPTION_E, 150, 180}}) {
    const std::string path = Path("part" + std::to_string(c.option) + ".bmp");
    ASSERT_EQ(SaveHelmetSheetFile(app, VARIANT_HARDWARE, c.option, path), 0u);
    Bytes back(DibSize(256, c.rows, VARIANT_HARDWARE));
    ASSERT_TRUE(LoadBitmapFile(path, 256, c.rows, VARIANT_HARDWARE, back.data()));
    for (int y = 0; y < c.rows; ++y)
      ASSERT_EQ(std::memcmp(PictureRow(back.data(), y), PictureRow(sheet.data(), c.top + y), 768), 0) << c.option << " " << y;
  }
  // There is only a Hardware sheet, so saving the Software one has nothing to write. It fails
  // before a file is created.
  EXPECT_EQ(SaveHelmetSheetFile(app, VARIANT_SOFTWARE, HELMET_OPTION_ALL, Path("none.bmp")),
            static_cast<unsigned>(IDS_BITMAP_SAVE_FAILED));
  EXPECT_FALSE(FileExists(Path("none.bmp")));
  EXPECT_EQ(SaveHelmetSheetFile(app, VARIANT_HARDWARE, HELMET_OPTION_ALL, Path("no-folder/x.bmp")),
            static_cast<unsigned>(IDS_BITMAP_SAVE_FAILED));
}

TEST(HelmetPreview, PointsSelectTheHelmetUnderThem) {
  // A 256 x 330 preview at (10, 20).
  EXPECT_EQ(HelmetAtPoint(10, 20, 266, 350, 200, 20 + 3 * 30 + 5), 7);   // right half of the fourth row
  // The point's offset in the preview gives the helmet: 30 rows to a pair, left half even and
  // right half odd. One pixel in from the corner is helmet 0.
  EXPECT_EQ(HelmetAtPoint(10, 20, 266, 350, 11, 21), 0);
  EXPECT_EQ(HelmetAtPoint(10, 20, 266, 350, 138, 21), 0);                // exactly half: the left column
  EXPECT_EQ(HelmetAtPoint(10, 20, 266, 350, 139, 21), 1);
  // The last pixel that still counts: row 329 is in pair 10 and column 255 in the right half,
  // which gives 10 * 2 + 1 = 21.
  EXPECT_EQ(HelmetAtPoint(10, 20, 266, 350, 265, 349), 21);
  // Outside the preview the result is -1. The right and bottom edges are not part of it, so y =
  // 350 is already outside while 349 is still inside.
  EXPECT_EQ(HelmetAtPoint(10, 20, 266, 350, 9, 30), -1);
  EXPECT_EQ(HelmetAtPoint(10, 20, 266, 350, 100, 350), -1);
}

TEST(HelmetSheets, PartsAndHelmets) {
  // The boundary between the files: HELMETSD ends with helmet 11, as six pairs fill its 180 rows,
  // and HELMETSE begins with helmet 12.
  EXPECT_EQ(HelmetPartOf(11), HELMET_PART_D);
  EXPECT_EQ(HelmetPartOf(12), HELMET_PART_E);
  EXPECT_EQ(HelmetOptionParts(HELMET_OPTION_ALL), 3);
  EXPECT_EQ(HelmetSheetSize(VARIANT_SOFTWARE), HELMET_SOFTWARE_DIB_SIZE);
  EXPECT_EQ(HelmetSheetSize(VARIANT_HARDWARE), HELMET_HARDWARE_DIB_SIZE);
}

}  // namespace
