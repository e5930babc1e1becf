// The tyres page's operations on the stand-in game: the Software texture's JAM files, the
// Hardware texture and rain bitmaps with their key-colour columns, the tread files, the half
// loads with their working files, fetching every slot state, and a car set that keeps them all.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <set>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "graphics/conversion.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "helmets_tyres_fixture.h"
#include "livery/helmets.h"
#include "livery/tyres.h"
#include "resources/ids_graphics.h"

namespace {

// Drives the tyre functions for two tyre sets and three graphics (Software, Hardware and rain)
// against a game folder and an application state. Pictures travel from a buffer into game files,
// working files or a car set and back, and must return unchanged. A slot records where its picture
// comes from (empty, file, game or car set), and Fetched reads it back through that record. Load,
// import, save and export calls return 0 or a message id, and the failure tests compare document
// snapshots to show that nothing changed.
struct TyresTest : GameCarSetTest {
  std::string TechJam() const { return game + "/ZRVJAMSH/TechJam"; }
  // The picture has the graphic's own size and variant, so it can be compared whole with a fetched
  // one.
  Bytes Texture(TyreGraphic g, int seed) const {
    return TestImage(TyreGraphicWidth(g), TyreGraphicHeight(g), TyreGraphicVariant(g), seed);
  }
  Bytes Fetched(int set, TyreGraphic g, bool& ok) {
    Bytes image(TyreGraphicSize(g));
    bool has = false;
    // A fetch can succeed and still find nothing, so ok needs both the return value and the has
    // flag.
    ok = FetchTyreGraphic(app, set, g, QuietFetchOptions(app), image.data(), has) && has;
    return image;
  }
  std::set<std::string> TechJamFiles() const {
    const std::vector<std::string> names = ListFiles(TechJam());
    // A set makes comparisons independent of the order in which the folder is listed.
    return std::set<std::string>(names.begin(), names.end());
  }
};

// A 24-bit pixel of a bitmap file's row r (counted from the file's first row, the bottom one).
const uint8_t* FilePixel(const Bytes& file, int width, int r, int x) {
  // The pixels follow 54 bytes of headers (14 + 40), and each row is padded to a multiple of four
  // bytes. For width 640 a row has 1920 bytes, so row 1, x 256 is at 54 + 1920 + 768 = 2742. The
  // bytes there are blue, green, red.
  return file.data() + 54 + DibStride(width, 24) * static_cast<size_t>(r) + 3 * static_cast<size_t>(x);
}

TEST_F(TyresTest, KeyColoursAndBlankPictures) {
  EXPECT_EQ(TyreKeyColour(0), MakeColourRef(159, 0, 163));
  EXPECT_EQ(TyreKeyColour(1), MakeColourRef(255, 0, 255));
  Bytes blank(TyreGraphicSize(TYRE_SOFTWARE_TEXTURE));
  MakeBlankTyreGraphic(blank.data(), 0, TYRE_SOFTWARE_TEXTURE);
  // A blank Software picture is filled with palette index 254, not 0; later checks for an
  // untouched half rely on this.
  EXPECT_EQ(PictureRow(blank.data(), 300)[17], 254);
  // In set 1, the top half uses tread20 to tread23 and the bottom half tread30 to tread33, so half
  // 2 with strip 3 gives tread33.
  EXPECT_EQ(TreadFilePath("C:\\G", 1, 2, 3), "C:\\G\\ZRVJAMSH\\TechJam\\tread33.bin");
  EXPECT_EQ(TyreHalfPath("C:\\G", 1, TYRE_RAIN_TEXTURE, 1), "C:\\G\\ZRVJAMSH\\TechJam\\treadbs1_art.bmp");
  EXPECT_EQ(TyreHalfPath("C:\\G", 0, TYRE_HARDWARE_TEXTURE, 2), "C:\\G\\ZRVJAMSH\\TechJam\\Whblur1.bmp");
}

TEST_F(TyresTest, HardwareHalvesRoundTripWithTheKeyColourColumns) {
  for (int set : {0, 1}) {
    const Bytes texture = Texture(TYRE_HARDWARE_TEXTURE, 20 + set);
    ASSERT_TRUE(WriteHardwareTyre(game, texture.data(), set, TYRE_HALVES_BOTH));
    for (int half : {1, 2}) {
      const Bytes file = GameFile(TyreHalfPath(game, set, TYRE_HARDWARE_TEXTURE, half));
      // 640 pixels of 3 bytes make 1920, already a multiple of four, so the rows have no padding.
      ASSERT_EQ(file.size(), 54u + 1920u * 480u);
      const ColourRef key = TyreKeyColour(set);
      // The picture fills columns 0 to 255 and 257 to 512. Column 256 between them and the columns
      // from 513 to 639 must hold the set's key colour. Every seventh row is sampled.
      for (int r = 0; r < 480; r += 7)
        for (int x : {256, 513, 600, 639}) {
          const uint8_t* p = FilePixel(file, 640, r, x);
          ASSERT_EQ(p[0], ColourBlue(key));
          ASSERT_EQ(p[1], ColourGreen(key));
          ASSERT_EQ(p[2], ColourRed(key));
        }
      // File row r is the half's memory row r: the top half's are the upper memory rows.
      const uint8_t* memory = DibPixels(texture.data()) + 1536u * (half == 1 ? 480 : 0);
      // A memory row of 512 pixels (1536 bytes) is split in two: its first 768 bytes go to column
      // 0 of the file and the other 768 to column 257.
      for (int r = 0; r < 480; ++r) {
        ASSERT_EQ(std::memcmp(FilePixel(file, 640, r, 0), memory + 1536u * r, 768), 0) << r;
        ASSERT_EQ(std::memcmp(FilePixel(file, 640, r, 257), memory + 1536u * r + 768, 768), 0) << r;
      }
    }
    Bytes back(TyreGraphicSize(TYRE_HARDWARE_TEXTURE));
    ASSERT_TRUE(ReadHardwareTyre(game, back.data(), set, TYRE_HALVES_BOTH));
    // Reading has to leave the key-colour columns out and join the two parts again, or the buffers
    // would differ.
    EXPECT_EQ(back, texture);
  }
}

TEST_F(TyresTest, RainExportWritesExactlyItsFilesWithoutIndexZero) {
  Bytes rain = Texture(TYRE_RAIN_TEXTURE, 5);
  // Black and the game's transparent colour in the first strip of the top half.
  for (int x = 0; x < 16; ++x) {
    std::memset(PictureRow(rain.data(), 0) + 3 * x, 0, 3);
    uint8_t* p = PictureRow(rain.data(), 1) + 3 * x;
    // The bytes are in the order blue, green, red.
    p[0] = 0x67, p[1] = 0x67, p[2] = 0x3F;
  }
  const std::set<std::string> before = TechJamFiles();
  std::map<std::string, Bytes> old;
  for (const std::string& name : before) old[name] = GameFile(TechJam() + "/" + name);
  ASSERT_TRUE(WriteRainTyre(game, rain.data(), 1, TYRE_HALVES_BOTH));
  const std::set<std::string> after = TechJamFiles();
  std::set<std::string> changed;
  // A file counts as changed if it is new or its bytes differ, so a stray write to another set's
  // files would show up here.
  for (const std::string& name : after)
    if (!old.count(name) || old[name] != GameFile(TechJam() + "/" + name)) changed.insert(name);
  const std::set<std::string> expected = {"treadbs1_art.bmp", "treadbs2_art.bmp", "tread20.bin", "tread21.bin",
                                          "tread22.bin",      "tread23.bin",      "tread30.bin", "tread31.bin",
                                          "tread32.bin",      "tread33.bin"};
  EXPECT_EQ(changed, expected);
  EXPECT_EQ(after, before);  // the game has all its tread files: rewritten, none created
  EXPECT_TRUE(before.count("tread20.bin"));
  for (int half : {1, 2})
    for (int k = 0; k < 4; ++k) {
      const Bytes strip = GameFile(TreadFilePath(game, 1, half, k));
      ASSERT_EQ(strip.size(), TYRE_TREAD_FILE_SIZE);
      // Index 0 must not occur in a tread file, which is why the black pixels painted above have
      // to become another index.
      EXPECT_EQ(std::count(strip.begin(), strip.end(), 0), 0) << half << k;
      // Row 0 of the file is the strip's bottom row: the half's row 50k + 49 from its top.
      Bytes expectedRow(256);
      // Each half has four strips of 50 rows. For half 2, strip 3 this gives 200 + 150 = 350, so
      // picture row 399 is the file's first row and row 350 its last.
      const int top = (half == 1 ? 0 : 200) + 50 * k;
      ConvertPixelsToSoftware(PictureRow(rain.data(), top + 49), 256, expectedRow.data(), false);
      EXPECT_EQ(std::memcmp(strip.data(), expectedRow.data(), 256), 0);
      ConvertPixelsToSoftware(PictureRow(rain.data(), top), 256, expectedRow.data(), false);
      EXPECT_EQ(std::memcmp(strip.data() + 49 * 256, expectedRow.data(), 256), 0);
    }
  // The strip is stored bottom row first, so picture row 0 is file row 49 and picture row 1 is
  // file row 48. Column 3 lies within the 16 painted pixels.
  const Bytes first = GameFile(TreadFilePath(game, 1, 1, 0));
  EXPECT_EQ(first[49 * 256 + 3], 1);   // black
  EXPECT_EQ(first[48 * 256 + 3], 16);  // the transparent colour
  const Bytes bitmap = GameFile(TyreHalfPath(game, 1, TYRE_RAIN_TEXTURE, 1));
  // A rain half is 320 pixels wide in the file, 960 bytes a row, and 200 rows high.
  ASSERT_EQ(bitmap.size(), 54u + 960u * 200u);
  // The picture ends at column 255. From column 256 on stands set 1's key colour (255, 0, 255), so
  // blue is 255 and green is 0.
  EXPECT_EQ(FilePixel(bitmap, 320, 10, 256)[0], 255);
  EXPECT_EQ(FilePixel(bitmap, 320, 10, 300)[1], 0);
  Bytes back(TyreGraphicSize(TYRE_RAIN_TEXTURE));
  ASSERT_TRUE(ReadRainTyre(game, back.data(), 1, TYRE_HALVES_BOTH));
  // The full colours return although the tread files hold only palette indexes, so they must come
  // from the two bitmaps.
  EXPECT_EQ(back, rain);
}

TEST_F(TyresTest, HalfLoadFillsTheTopHalfAndKeepsAWorkingFile) {
  // The game's top-half bitmap of set 1, loaded while "WHEEL.BMP" (both halves) is chosen.
  const std::string file = TyreHalfPath(game, 1, TYRE_HARDWARE_TEXTURE, 2);
  Bytes texture(TyreGraphicSize(TYRE_HARDWARE_TEXTURE));
  // The last argument tells whether the buffer already holds a picture. With false the half that
  // is not loaded becomes blank; with true, as further down, it is kept.
  ASSERT_EQ(LoadTyreGraphicFile(app, 0, TYRE_HARDWARE_TEXTURE, TYRE_HALVES_BOTH, file, texture.data(), false), 0u);
  // The digits are the set and the graphic: set 0, Hardware texture 1. Set 1's Software texture
  // gets Tyres10.tmp.
  const std::string work = std::string(app.workFolder) + "\\Tyres01.tmp";
  EXPECT_EQ(app.tyres[0].textureState[1], SLOT_FILE);
  // The slot points to the working file and not to the loaded half, because the half alone could
  // not restore the whole picture.
  EXPECT_STREQ(app.tyres[0].texturePath[1], work.c_str());
  EXPECT_TRUE(FileExists(work));
  Bytes halves(TyreGraphicSize(TYRE_HARDWARE_TEXTURE));
  // The loaded file is set 1's half 2, so reading it as TYRE_HALF_BOTTOM puts it into the lower
  // memory rows. The loop compares those with the upper rows of the new texture.
  ASSERT_TRUE(ReadHardwareTyre(game, halves.data(), 1, TYRE_HALF_BOTTOM));
  // The blank half takes the key colour of set 0, which receives the picture, not of set 1, where
  // the file came from.
  const ColourRef key = TyreKeyColour(0);
  for (int r = 0; r < 480; ++r) {
    ASSERT_EQ(std::memcmp(DibPixels(texture.data()) + 1536u * (480 + r), DibPixels(halves.data()) + 1536u * r, 1536), 0);
    const uint8_t* blank = DibPixels(texture.data()) + 1536u * r;  // the bottom half stays blank
    ASSERT_EQ(blank[0], ColourBlue(key));
    ASSERT_EQ(blank[2], ColourRed(key));
  }
  // Read back through the slot, as after switching sets.
  bool ok = false;
  EXPECT_EQ(Fetched(0, TYRE_HARDWARE_TEXTURE, ok), texture);
  EXPECT_TRUE(ok);
  // Mode "WHXX1.BMP" puts the same file into the bottom half, keeping the top.
  ASSERT_EQ(LoadTyreGraphicFile(app, 0, TYRE_HARDWARE_TEXTURE, TYRE_HALF_BOTTOM, file, texture.data(), true), 0u);
  // Both halves now come from one file, so each lower memory row must equal the row 480 above it.
  for (int r = 0; r < 480; ++r)
    ASSERT_EQ(std::memcmp(DibPixels(texture.data()) + 1536u * r, DibPixels(texture.data()) + 1536u * (480 + r), 1536), 0);
  // A whole texture bitmap is kept as it is.
  const Bytes whole = Texture(TYRE_HARDWARE_TEXTURE, 8);
  ASSERT_TRUE(SaveBitmapFile(Path("whole.bmp"), whole.data(), 512, 960));
  // A bitmap of the full 512 by 960 size replaces the whole picture even though only the top half
  // was asked for. The slot then names the user's own file and no working copy.
  ASSERT_EQ(LoadTyreGraphicFile(app, 0, TYRE_HARDWARE_TEXTURE, TYRE_HALF_TOP, Path("whole.bmp"), texture.data(), true), 0u);
  EXPECT_EQ(texture, whole);
  EXPECT_STREQ(app.tyres[0].texturePath[1], Path("whole.bmp").c_str());
}

TEST_F(TyresTest, AHalfThatCannotBeKeptIsNotTaken) {
  ASSERT_TRUE(RemoveFolderAt(app.workFolder));  // the working file cannot be written
  Bytes texture = Texture(TYRE_RAIN_TEXTURE, 1);
  const Bytes before = texture;
  // Taken after the folder is gone and before the calls, so any change to a slot made on the way
  // to the failure is found.
  const DocumentSnapshot snapshot = SnapshotDocument(app);
  EXPECT_EQ(LoadTyreGraphicFile(app, 0, TYRE_RAIN_TEXTURE, TYRE_HALF_TOP, TyreHalfPath(game, 0, TYRE_RAIN_TEXTURE, 1),
                                texture.data(), true),
            static_cast<unsigned>(IDS_BITMAP_OPEN_FAILED));
  // The source files are there; the import fails only because a half needs a working file. The
  // same cause gives a different message id from the load above.
  EXPECT_EQ(ImportTyreGraphic(app, 0, TYRE_RAIN_TEXTURE, TYRE_HALF_TOP, texture.data(), true),
            static_cast<unsigned>(IDS_JAM_IMPORT_FAILED));
  // The caller's picture must stay whole, so the new half may not be left in it when the working
  // file fails.
  EXPECT_EQ(texture, before);
  EXPECT_TRUE(SameDocument(snapshot, SnapshotDocument(app)));
}

TEST_F(TyresTest, WrongFilesAndMissingFoldersChangeNothing) {
  Bytes texture = Texture(TYRE_SOFTWARE_TEXTURE, 2);
  const Bytes before = texture;
  const DocumentSnapshot snapshot = SnapshotDocument(app);
  // A Software JAM of another height: 1023 (a helmet file has 180 rows).
  EXPECT_EQ(LoadTyreGraphicFile(app, 0, TYRE_SOFTWARE_TEXTURE, TYRE_HALF_TOP, JamPath(game, JAM_ID_HELMETS_D, VARIANT_SOFTWARE),
                                texture.data(), true),
            static_cast<unsigned>(IDS_JAM_IMPORT_FAILED));
  // Bitmaps of no accepted size: 1021.
  const Bytes odd = TestImage(256, 300, VARIANT_SOFTWARE, 1);
  ASSERT_TRUE(SaveBitmapFile(Path("odd.bmp"), odd.data(), 256, 300));
  EXPECT_EQ(LoadTyreGraphicFile(app, 0, TYRE_SOFTWARE_TEXTURE, TYRE_HALF_TOP, Path("odd.bmp"), texture.data(), true),
            static_cast<unsigned>(IDS_BITMAP_OPEN_FAILED));
  const Bytes half8 = TestImage(640, 480, VARIANT_SOFTWARE, 1);  // a texture bitmap must be 24-bit
  ASSERT_TRUE(SaveBitmapFile(Path("half8.bmp"), half8.data(), 640, 480));
  Bytes hardware = Texture(TYRE_HARDWARE_TEXTURE, 3);
  EXPECT_EQ(LoadTyreGraphicFile(app, 0, TYRE_HARDWARE_TEXTURE, TYRE_HALF_TOP, Path("half8.bmp"), hardware.data(), true),
            static_cast<unsigned>(IDS_BITMAP_OPEN_FAILED));
  EXPECT_EQ(LoadTyreGraphicFile(app, 0, TYRE_RAIN_TEXTURE, TYRE_HALF_TOP, Path("odd.bmp"), hardware.data(), true),
            static_cast<unsigned>(IDS_BITMAP_OPEN_FAILED));
  // One comparison covers all the refused loads above: neither the picture nor the document may
  // keep a trace of them.
  EXPECT_EQ(texture, before);
  EXPECT_TRUE(SameDocument(snapshot, SnapshotDocument(app)));
  // Missing game files: import fails; a missing Hardware folder: export fails and creates nothing.
  ASSERT_TRUE(DeleteFileAt(JamPath(game, JAM_ID_WHEEL_FIRST + 3, VARIANT_SOFTWARE)));
  EXPECT_EQ(ImportTyreGraphic(app, 1, TYRE_SOFTWARE_TEXTURE, TYRE_HALVES_BOTH, texture.data(), true),
            static_cast<unsigned>(IDS_JAM_IMPORT_FAILED));
  // The export needs the existing JAM file to write into. It must not create the deleted one, as
  // the next check confirms.
  EXPECT_EQ(ExportTyreGraphic(app, 1, TYRE_SOFTWARE_TEXTURE, TYRE_HALF_BOTTOM, texture.data()),
            static_cast<unsigned>(IDS_JAM_WRITE_FAILED));
  EXPECT_FALSE(FileExists(JamPath(game, JAM_ID_WHEEL_FIRST + 3, VARIANT_SOFTWARE)));
  // The files are deleted first so that the folder is empty when it is removed.
  for (const std::string& name : ListFiles(TechJam())) ASSERT_TRUE(DeleteFileAt(TechJam() + "/" + name));
  ASSERT_TRUE(RemoveFolderAt(TechJam()));
  const Bytes rain = Texture(TYRE_RAIN_TEXTURE, 4);
  EXPECT_EQ(ExportTyreGraphic(app, 0, TYRE_RAIN_TEXTURE, TYRE_HALVES_BOTH, rain.data()), static_cast<unsigned>(IDS_JAM_WRITE_FAILED));
  EXPECT_EQ(ExportTyreGraphic(app, 0, TYRE_HARDWARE_TEXTURE, TYRE_HALVES_BOTH, hardware.data()),
            static_cast<unsigned>(IDS_JAM_WRITE_FAILED));
  EXPECT_FALSE(FolderExists(TechJam()));
  // Failed exports leave the document alone as well; the snapshot dates from before the first
  // call.
  EXPECT_TRUE(SameDocument(snapshot, SnapshotDocument(app)));
}

TEST_F(TyresTest, SoftwareTextureThroughTheWheelJams) {
  // Import one half at a time: SLOT_FILE with "Tyres"(s, 0); both halves: SLOT_GAME.
  Bytes texture(TyreGraphicSize(TYRE_SOFTWARE_TEXTURE));
  // Half a picture from the game cannot be a SLOT_GAME slot, because such a slot fetches both
  // halves. The mixed result therefore goes to a working file.
  ASSERT_EQ(ImportTyreGraphic(app, 1, TYRE_SOFTWARE_TEXTURE, TYRE_HALF_BOTTOM, texture.data(), false), 0u);
  EXPECT_EQ(app.tyres[1].textureState[0], SLOT_FILE);
  EXPECT_STREQ(app.tyres[1].texturePath[0], (std::string(app.workFolder) + "\\Tyres10.tmp").c_str());
  EXPECT_EQ(PictureRow(texture.data(), 10)[10], 254);  // the top half is still blank
  // With both halves the game files hold the whole picture, so the slot returns to SLOT_GAME and
  // its path is cleared.
  ASSERT_EQ(ImportTyreGraphic(app, 1, TYRE_SOFTWARE_TEXTURE, TYRE_HALVES_BOTH, texture.data(), true), 0u);
  EXPECT_EQ(app.tyres[1].textureState[0], SLOT_GAME);
  EXPECT_STREQ(app.tyres[1].texturePath[0], "");
  bool ok = false;
  EXPECT_EQ(Fetched(1, TYRE_SOFTWARE_TEXTURE, ok), texture);
  EXPECT_TRUE(ok);
  // Export a new picture and read it back (the wheels keep their palette indexes).
  const Bytes picture = Texture(TYRE_SOFTWARE_TEXTURE, 9);
  ASSERT_EQ(ExportTyreGraphic(app, 1, TYRE_SOFTWARE_TEXTURE, TYRE_HALVES_BOTH, picture.data()), 0u);
  Bytes back(TyreGraphicSize(TYRE_SOFTWARE_TEXTURE));
  // The picture is read straight from the game's JAM files, without the slot, which shows what the
  // export really wrote.
  ASSERT_TRUE(ReadTyreJams(game, back.data(), 1, TYRE_HALVES_BOTH));
  EXPECT_EQ(back, picture);
  // A JAM file the user loads goes into the chosen half and is kept as "Tyres"(s + 2, 0).
  ASSERT_EQ(LoadTyreGraphicFile(app, 0, TYRE_SOFTWARE_TEXTURE, TYRE_HALF_BOTTOM,
                                JamPath(game, JAM_ID_WHEEL_FIRST + 2, VARIANT_SOFTWARE), texture.data(), false),
            0u);
  // Set 0 gives 0 + 2 = 2 as the first digit, which keeps this file apart from the working files
  // of imported halves.
  EXPECT_STREQ(app.tyres[0].texturePath[0], (std::string(app.workFolder) + "\\Tyres20.tmp").c_str());
  // Wheel JAM 2 holds the top half of set 1, which the export above has just filled from picture.
  // Its rows 0 to 255 must now stand in rows 256 to 511 of this texture.
  for (int y = 0; y < 256; ++y) ASSERT_EQ(std::memcmp(PictureRow(texture.data(), 256 + y), PictureRow(picture.data(), y), 256), 0);
  // Half bitmaps saved and loaded back.
  ASSERT_EQ(SaveTyreGraphicFile(0, TYRE_SOFTWARE_TEXTURE, TYRE_HALF_BOTTOM, texture.data(), Path("half.bmp")), 0u);
  Bytes half(DibSize(256, 256, VARIANT_SOFTWARE));
  ASSERT_TRUE(LoadBitmapFile(Path("half.bmp"), 256, 256, VARIANT_SOFTWARE, half.data()));
  // Rows are stored bottom first, so the bottom half is the first 256 * 256 = 65536 bytes of the
  // texture's pixels.
  EXPECT_EQ(std::memcmp(DibPixels(half.data()), DibPixels(texture.data()), 65536), 0);
}

TEST_F(TyresTest, RainSlotOfAVersion100CarSetFailsAndIsEmptied) {
  const Bytes rain = Texture(TYRE_RAIN_TEXTURE, 3);
  ASSERT_TRUE(SaveBitmapFile(Path("rain.bmp"), rain.data(), 256, 400));
  ASSERT_TRUE(SetSlotSource(RainTyreSlotRef(app, 0), SLOT_FILE, Path("rain.bmp")));
  ASSERT_EQ(SaveCarSet(app, Path("set.zrv")), CARSET_SAVED);
  // Saving moves the picture into the car set, and the slot changes from the file to the car set
  // with it.
  EXPECT_EQ(app.tyres[0].rainState, SLOT_CARSET);
  bool ok = false;
  EXPECT_EQ(Fetched(0, TYRE_RAIN_TEXTURE, ok), rain);
  EXPECT_TRUE(ok);
  // Only the version number changes; the fetch just above shows that the stored picture itself is
  // readable.
  app.documentVersion = 100;
  std::vector<unsigned> messages;
  SlotFetchOptions options = QuietFetchOptions(app);
  options.askMessages = true;
  options.askRepair = true;
  options.messageContext = &messages;
  // The lambda captures nothing and gets the list through messageContext instead.
  options.showMessage = [](void* context, unsigned id) { static_cast<std::vector<unsigned>*>(context)->push_back(id); };
  Bytes image(TyreGraphicSize(TYRE_RAIN_TEXTURE));
  // Starts as true so that the call has to clear it.
  bool has = true;
  // With repair on, emptying the slot counts as handling the failure, so the call returns true and
  // has tells that there is no picture.
  EXPECT_TRUE(LoadRainTyre(app, image.data(), 0, options, has));
  EXPECT_FALSE(has);
  EXPECT_EQ(messages, std::vector<unsigned>{1060});
  EXPECT_EQ(app.tyres[0].rainState, SLOT_EMPTY);
}

TEST_F(TyresTest, ACarSetKeepsEveryTyreAndHelmetPixel) {
  std::map<std::pair<int, int>, Bytes> pictures;
  for (int set : {0, 1})
    for (TyreGraphic g : {TYRE_SOFTWARE_TEXTURE, TYRE_HARDWARE_TEXTURE, TYRE_RAIN_TEXTURE}) {
      // The seed depends on both the set and the graphic, so pictures that end up in each other's
      // slots do not pass unnoticed.
      const Bytes picture = Texture(g, 30 + 3 * set + g);
      const std::string path = Path("t" + std::to_string(set) + std::to_string(g) + ".bmp");
      ASSERT_TRUE(SaveBitmapFile(path, picture.data(), TyreGraphicWidth(g), TyreGraphicHeight(g)));
      ASSERT_TRUE(SetSlotSource(TyreGraphicSlot(app, set, g), SLOT_FILE, path));
      pictures[{set, g}] = picture;
    }
  ASSERT_TRUE(SetTyreSetName(app, 0, "Slicks du nord"));
  ASSERT_TRUE(SetTyreSetName(app, 1, std::string(40, 'x')));  // cut to 31 characters
  Bytes sheets[2];
  for (GraphicsVariant v : {VARIANT_SOFTWARE, VARIANT_HARDWARE}) {
    sheets[v] = TestImage(256, 330, v, 50 + v);
    std::memcpy(HelmetSheet(app, v), sheets[v].data(), sheets[v].size());
    // Marks the sheet as held; the copied pixels and this flag are set together.
    app.helmetsPresent[v] = 1;
  }
  ASSERT_EQ(SaveCarSet(app, Path("all.zrv")), CARSET_SAVED);
  // Clears the state first, so everything checked below must come from the file.
  NewCarSet(app);
  ASSERT_TRUE(LoadCarSet(app, Path("all.zrv")));
  EXPECT_EQ(TyreSetName(app, 0), "Slicks du nord");
  EXPECT_EQ(TyreSetName(app, 1), std::string(31, 'x'));
  for (const auto& [key, picture] : pictures) {
    const TyreGraphic g = static_cast<TyreGraphic>(key.second);
    bool ok = false;
    // After loading, the slots refer to the car set and no longer to the bitmap files they were
    // filled from.
    EXPECT_EQ(*TyreGraphicSlot(app, key.first, g).state, SLOT_CARSET);
    EXPECT_EQ(Fetched(key.first, g, ok), picture) << key.first << " " << key.second;
    EXPECT_TRUE(ok);
  }
  for (GraphicsVariant v : {VARIANT_SOFTWARE, VARIANT_HARDWARE}) {
    EXPECT_EQ(app.helmetsPresent[v], 1u);
    EXPECT_EQ(std::memcmp(HelmetSheet(app, v), sheets[v].data(), sheets[v].size()), 0) << v;
  }
}

TEST_F(TyresTest, GameSlotsFetchBothHalvesFromTheGame) {
  ASSERT_TRUE(SetSlotSource(TyreGraphicSlot(app, 1, TYRE_RAIN_TEXTURE), SLOT_GAME));
  bool ok = false;
  const Bytes rain = Fetched(1, TYRE_RAIN_TEXTURE, ok);
  ASSERT_TRUE(ok);
  Bytes expected(TyreGraphicSize(TYRE_RAIN_TEXTURE));
  // Reading both halves directly gives the reference for what the slot must deliver.
  ASSERT_TRUE(ReadRainTyre(game, expected.data(), 1, TYRE_HALVES_BOTH));
  EXPECT_EQ(rain, expected);
  // A missing game bitmap with repair: the untitled document empties the slot.
  ASSERT_TRUE(DeleteFileAt(TyreHalfPath(game, 1, TYRE_RAIN_TEXTURE, 2)));
  std::vector<unsigned> messages;
  SlotFetchOptions options = QuietFetchOptions(app);
  // With repair on, a failed fetch may change the document: the slot is emptied and the user is
  // told once.
  options.askRepair = true;
  options.askMessages = true;
  options.messageContext = &messages;
  options.showMessage = [](void* context, unsigned id) { static_cast<std::vector<unsigned>*>(context)->push_back(id); };
  Bytes image(TyreGraphicSize(TYRE_RAIN_TEXTURE));
  bool has = true;
  EXPECT_TRUE(LoadRainTyre(app, image.data(), 1, options, has));
  EXPECT_FALSE(has);
  EXPECT_EQ(app.tyres[1].rainState, SLOT_EMPTY);
  EXPECT_EQ(messages, std::vector<unsigned>{1021});  // a game bitmap, not a JAM file
  // The Software texture's game files are JAM files: 1023.
  messages.clear();
  ASSERT_TRUE(SetSlotSource(TyreGraphicSlot(app, 1, TYRE_SOFTWARE_TEXTURE), SLOT_GAME));
  ASSERT_TRUE(DeleteFileAt(JamPath(game, JAM_ID_WHEEL_FIRST + 2, VARIANT_SOFTWARE)));
  Bytes software(TyreGraphicSize(TYRE_SOFTWARE_TEXTURE));
  EXPECT_TRUE(LoadTyreTexture(app, software.data(), 1, VARIANT_SOFTWARE, options, has));
  // The list was cleared before this call, so exactly one message belongs to it.
  EXPECT_EQ(messages, std::vector<unsigned>{1023});
}

}  // namespace

namespace {

TEST_F(TyresTest, TheExportStepWritesOnlyWhatTheGameDoesNotHold) {
  // Maps each file name to its bytes, so one comparison finds added, removed and rewritten files
  // alike.
  auto snapshot = [&] {
    std::map<std::string, Bytes> files;
    for (const std::string& name : ListFiles(TechJam())) files[name] = GameFile(TechJam() + "/" + name);
    return files;
  };
  const auto before = snapshot();
  // Empty and SLOT_GAME slots: nothing written.
  EXPECT_TRUE(ExportTyreSlotToGame(app, 0, TYRE_RAIN_TEXTURE));
  // A SLOT_GAME picture is already in the game's files, so the export step succeeds without
  // touching them.
  ASSERT_TRUE(SetSlotSource(TyreGraphicSlot(app, 0, TYRE_HARDWARE_TEXTURE), SLOT_GAME));
  EXPECT_TRUE(ExportTyreSlotToGame(app, 0, TYRE_HARDWARE_TEXTURE));
  EXPECT_EQ(snapshot(), before);
  // A file slot: fetched and written.
  const Bytes rain = Texture(TYRE_RAIN_TEXTURE, 12);
  ASSERT_TRUE(SaveBitmapFile(Path("r.bmp"), rain.data(), 256, 400));
  ASSERT_TRUE(SetSlotSource(TyreGraphicSlot(app, 0, TYRE_RAIN_TEXTURE), SLOT_FILE, Path("r.bmp")));
  EXPECT_TRUE(ExportTyreSlotToGame(app, 0, TYRE_RAIN_TEXTURE));
  Bytes back(TyreGraphicSize(TYRE_RAIN_TEXTURE));
  ASSERT_TRUE(ReadRainTyre(game, back.data(), 0, TYRE_HALVES_BOTH));
  // The picture is read from the game files and not through the slot, which proves that it was
  // written.
  EXPECT_EQ(back, rain);
  // A slot whose file is gone fails, and the slot is left alone (no repair).
  ASSERT_TRUE(DeleteFileAt(Path("r.bmp")));
  EXPECT_FALSE(ExportTyreSlotToGame(app, 0, TYRE_RAIN_TEXTURE));
  // A slot that cannot be fetched keeps its state here, unlike a fetch with repair on, so the
  // user's choice of file is not lost by an export.
  EXPECT_EQ(app.tyres[0].rainState, SLOT_FILE);
}

TEST_F(TyresTest, TheExportStepWritesOnlyHeldHelmetSheets) {
  const Bytes softwareD = GameFile(JamPath(game, JAM_ID_HELMETS_D, VARIANT_SOFTWARE));
  // The later comparisons mean something only if the game's file was there and had content.
  ASSERT_FALSE(softwareD.empty());
  EXPECT_TRUE(ExportHeldHelmetSheet(app, VARIANT_SOFTWARE));
  // No sheet is held yet, so the call reports success and leaves the file byte for byte as it was.
  EXPECT_EQ(GameFile(JamPath(game, JAM_ID_HELMETS_D, VARIANT_SOFTWARE)), softwareD);
  const Bytes sheet = TestImage(256, 330, VARIANT_SOFTWARE, 2);
  std::memcpy(HelmetSheet(app, VARIANT_SOFTWARE), sheet.data(), sheet.size());
  app.helmetsPresent[0] = 1;
  EXPECT_TRUE(ExportHeldHelmetSheet(app, VARIANT_SOFTWARE));
  // Now that the sheet is held, the same call must change the file.
  EXPECT_NE(GameFile(JamPath(game, JAM_ID_HELMETS_D, VARIANT_SOFTWARE)), softwareD);
}

}  // namespace
