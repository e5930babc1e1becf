// The pit crew page's portable operations on stand-in installations: the halves and their JAM
// files (team 7's 255 rows), the slot fetch, the page's picture commands and the conversions.
#include <gtest/gtest.h>

#include <cstring>

#include "document/slots.h"
#include "game/game_fixture.h"
#include "graphics/bitmap_file.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "livery/crew_textures.h"
#include "livery/pit_crew.h"
#include "platform/file_system.h"
#include "platform/work_files.h"

namespace {

// Finds a row counted from the top. Rows are stored bottom-up and padded to a multiple of 4 bytes,
// so row 0 of a 508-row picture is stored row 507. A 172-pixel row takes 172 bytes with 1 byte per
// pixel and 516 with 3; both are already multiples of 4.
const uint8_t* Row(const std::vector<uint8_t>& dib, int width, int height, int bytesPerPixel, int yFromTop) {
  const size_t stride = (static_cast<size_t>(width) * bytesPerPixel + 3) / 4 * 4;
  return DibPixels(dib.data()) + stride * static_cast<size_t>(height - 1 - yFromTop);
}

// Compares bytes, not pixels, so it suits 8-bit rows, where one byte is one palette index. With n
// = 0 it returns true.
bool RowIs(const uint8_t* row, size_t n, uint8_t value) {
  for (size_t i = 0; i < n; ++i)
    if (row[i] != value) return false;
  return true;
}

// Gives each test its own game installation and an empty work folder. The tests write into both,
// through exports and working files, so nothing may be shared between them.
class PitCrew : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = MakeTestFolder();
    std::string output;
    // The installation is made by a separate program, and its output is shown if it fails. It has
    // to exist before UseGame is given the folder.
    ASSERT_EQ(RunBuiltProgram("velarik-standin", Quoted(folder + "/game"), &output), 0) << output;
    game.UseGame(folder + "/game");
    const std::string work = folder + "/work";
    ASSERT_TRUE(CreateFolderAt(work));
    std::strcpy(game.app.workFolder, work.c_str());
  }
  // Returns a zeroed buffer of the size the variant needs. The header is zero too, so a reading,
  // importing or blanking call must fill the buffer before DibPixels is used on it.
  std::vector<uint8_t> Picture(GraphicsVariant v) { return std::vector<uint8_t>(CrewPictureSize(v)); }
  // Reads one JAM file straight from the game folder, so the checks do not depend on the crew code
  // being tested. It uses EXPECT because ASSERT can only leave a function that returns void.
  std::vector<uint8_t> JamSheet(int id, int rows, GraphicsVariant v) {
    std::vector<uint8_t> sheet(DibSize(256, rows, v));
    EXPECT_TRUE(JamRead(game.app.gameFolder, id, v, rows, 1, sheet.data()));
    return sheet;
  }
  std::string folder;
  GameApp game;
};

TEST_F(PitCrew, TallTeamSkipsAndRepeatsTheRowsItShould) {
  for (GraphicsVariant v : {VARIANT_SOFTWARE, VARIANT_HARDWARE}) {
    // Software pixels are one-byte palette indices and Hardware pixels are three colour bytes.
    // Every byte count below is scaled by this.
    const int bpp = v == VARIANT_SOFTWARE ? 1 : 3;
    std::vector<uint8_t> picture = Picture(v);
    ASSERT_TRUE(ReadTeamCrewJams(game.app.gameFolder, picture.data(), CREW_HALVES_BOTH, 7, v, false));
    const std::vector<uint8_t> top = JamSheet(CrewHalfJamId(7, CREW_HALF_TOP), 255, v);
    const std::vector<uint8_t> bottom = JamSheet(CrewHalfJamId(7, CREW_HALF_BOTTOM), 255, v);
    for (int y = 0; y < 254; ++y) {
      // The top half skips the file's first row: picture row 0 is file row 1, and row 253 is file
      // row 254. Only the left 172 of the sheet's 256 columns belong to the picture.
      ASSERT_EQ(0, std::memcmp(Row(picture, 172, 508, bpp, y), Row(top, 256, 255, bpp, y + 1), 172 * bpp)) << y;
      // The bottom half starts at the file's first row instead: picture row 254 is file row 0 and
      // row 507 is file row 253. File row 254 is never read.
      ASSERT_EQ(0, std::memcmp(Row(picture, 172, 508, bpp, 254 + y), Row(bottom, 256, 255, bpp, y), 172 * bpp)) << y;
    }
    // Writing the bottom half repeats the picture's last row in the file's last row; the top
    // file's unused top row is transparent.
    ASSERT_TRUE(WriteTeamCrewJams(game.app.gameFolder, picture.data(), 7, v, CREW_HALVES_BOTH));
    // The files are read again after writing, so the checks below see what reached the disk and
    // not the picture in memory.
    const std::vector<uint8_t> writtenTop = JamSheet(CrewHalfJamId(7, CREW_HALF_TOP), 255, v);
    const std::vector<uint8_t> writtenBottom = JamSheet(CrewHalfJamId(7, CREW_HALF_BOTTOM), 255, v);
    // The bottom half has 254 picture rows for 255 file rows. Picture row 507 belongs in file row
    // 253 and is repeated in row 254.
    EXPECT_EQ(0, std::memcmp(Row(writtenBottom, 256, 255, bpp, 254), Row(picture, 172, 508, bpp, 507), 172 * bpp));
    EXPECT_EQ(0, std::memcmp(Row(writtenBottom, 256, 255, bpp, 253), Row(picture, 172, 508, bpp, 507), 172 * bpp));
    if (v == VARIANT_SOFTWARE) {
      // Index 0 is the transparent one in Software, and the row is checked over all 256 columns,
      // including those outside the picture.
      EXPECT_TRUE(RowIs(Row(writtenTop, 256, 255, 1, 0), 256, 0));
    }
    // Writing shifts the top half down by one row, the exact reverse of reading, so reading and
    // writing again does not make the picture creep.
    EXPECT_EQ(0, std::memcmp(Row(writtenTop, 256, 255, bpp, 1), Row(picture, 172, 508, bpp, 0), 172 * bpp));
  }
}

TEST_F(PitCrew, ImportingTheBottomHalfIntoAnEmptySlotLeavesTheTopTransparent) {
  std::vector<uint8_t> picture = Picture(VARIANT_SOFTWARE);
  unsigned message = 0;
  // Only the bottom half is taken from the game. The slot held nothing, so there is no earlier
  // picture to supply the top.
  ASSERT_TRUE(ImportCrewFromGame(game.app, 4, VARIANT_SOFTWARE, CREW_MODE_BOTTOM, picture.data(), message));
  for (int y = 0; y < 254; ++y) ASSERT_TRUE(RowIs(Row(picture, 172, 508, 1, y), 172, 0)) << y;
  // Row 300 is row 46 of the bottom half. Without this check an import that left everything
  // transparent would pass.
  EXPECT_FALSE(RowIs(Row(picture, 172, 508, 1, 300), 172, 0));
  const std::string work = std::string(game.app.workFolder) + "\\Pjack040.tmp";
  // Half a game picture is not what the game holds, so the slot cannot stay a reference to the
  // game. It becomes a file slot that points at a saved working file.
  EXPECT_EQ(game.app.teams[4].pitCrewState[0], SLOT_FILE);
  EXPECT_STREQ(game.app.teams[4].pitCrewPath[0], work.c_str());
  std::vector<uint8_t> saved = Picture(VARIANT_SOFTWARE);
  ASSERT_TRUE(LoadBitmapFile(work, 172, 508, VARIANT_SOFTWARE, saved.data()));
  // The working file must hold the same picture as the buffer, because later fetches of the slot
  // read the file.
  EXPECT_TRUE(saved == picture);

  // The whole picture: SLOT_GAME, and the fetch of that slot reads the same pixels again.
  std::vector<uint8_t> hardware = Picture(VARIANT_HARDWARE);
  ASSERT_TRUE(ImportCrewFromGame(game.app, 4, VARIANT_HARDWARE, CREW_MODE_WHOLE, hardware.data(), message));
  // A complete import matches the game's own files, so the slot only needs to name the game as its
  // source. Index 1 is the Hardware side; the Software side keeps its own state.
  EXPECT_EQ(game.app.teams[4].pitCrewState[1], SLOT_GAME);
  std::vector<uint8_t> fetched = Picture(VARIANT_HARDWARE);
  bool has = false;
  ASSERT_TRUE(LoadTeamPitCrew(game.app, 4, VARIANT_HARDWARE, SlotFetchOptions{}, fetched.data(), has));
  EXPECT_TRUE(has);
  EXPECT_TRUE(fetched == hardware);
}

TEST_F(PitCrew, LoadingAHalfSizedBitmapInModeZeroFillsTheTopHalf) {
  std::vector<uint8_t> sheet(DibSize(256, 254, VARIANT_SOFTWARE));
  // The sheet is filled with index 77, which is neither transparent nor the value of a fresh
  // buffer, so loaded rows can be told from untouched ones.
  MakeBlankImage(sheet.data(), 256, 254, 0, 77, VARIANT_SOFTWARE);
  const std::string bitmap = folder + "/half.bmp";
  ASSERT_TRUE(SaveBitmapFile(bitmap, sheet.data(), 256, 254));
  std::vector<uint8_t> picture = Picture(VARIANT_SOFTWARE);
  unsigned message = 0;
  ASSERT_TRUE(LoadCrewFile(game.app, 2, VARIANT_SOFTWARE, CREW_MODE_WHOLE, bitmap, picture.data(), message));
  // Rows 0 and 253 are the first and last of the top half and row 254 is the first of the bottom
  // half, so an error of one row at the join would show.
  EXPECT_TRUE(RowIs(Row(picture, 172, 508, 1, 0), 172, 77));
  EXPECT_TRUE(RowIs(Row(picture, 172, 508, 1, 253), 172, 77));
  EXPECT_TRUE(RowIs(Row(picture, 172, 508, 1, 254), 172, 0));
  EXPECT_EQ(game.app.teams[2].pitCrewState[0], SLOT_FILE);
  EXPECT_STREQ(game.app.teams[2].pitCrewPath[0], (std::string(game.app.workFolder) + "\\Pjack020.tmp").c_str());

  // A Hardware JAM file for the Software picture, into the bottom half: converted, and kept as the
  // working file numbered t + 11.
  const std::string jam = JamPath(game.app.gameFolder, CrewHalfJamId(2, CREW_HALF_BOTTOM), VARIANT_HARDWARE);
  // This builds on the picture and slot left by the first load. The half is merged into the
  // existing picture, and the slot's path moves from Pjack020 to Pjack130 because 2 + 11 = 13.
  ASSERT_TRUE(LoadCrewFile(game.app, 2, VARIANT_SOFTWARE, CREW_MODE_BOTTOM, jam, picture.data(), message));
  EXPECT_TRUE(RowIs(Row(picture, 172, 508, 1, 10), 172, 77)) << "the top half stays";
  EXPECT_STREQ(game.app.teams[2].pitCrewPath[0], (std::string(game.app.workFolder) + "\\Pjack130.tmp").c_str());
  EXPECT_EQ(Row(picture, 172, 508, 1, 507)[0], 0) << "the key colour becomes transparent";

  // Nothing that fits: the picture and the slot stay.
  const std::vector<uint8_t> before = picture;
  // The file has the two signature bytes of a bitmap and nothing after them, so it fails as
  // unreadable with message 1021. The missing JAM file fails with a different message, 1023.
  WriteWholeFile(folder + "/small.bmp", std::string("BM"));
  EXPECT_FALSE(LoadCrewFile(game.app, 2, VARIANT_SOFTWARE, CREW_MODE_WHOLE, folder + "/small.bmp", picture.data(), message));
  EXPECT_EQ(message, 1021u);
  EXPECT_FALSE(LoadCrewFile(game.app, 2, VARIANT_SOFTWARE, CREW_MODE_TOP, folder + "/none.jam", picture.data(), message));
  EXPECT_EQ(message, 1023u);
  EXPECT_TRUE(picture == before);
  EXPECT_STREQ(game.app.teams[2].pitCrewPath[0], (std::string(game.app.workFolder) + "\\Pjack130.tmp").c_str());
}

TEST_F(PitCrew, TheExportWritesBothHalvesOrLeavesItsMessage) {
  std::vector<uint8_t> picture = Picture(VARIANT_SOFTWARE);
  MakeBlankImage(picture.data(), 172, 508, 0, 90, VARIANT_SOFTWARE);
  const std::string bitmap = folder + "/crew.bmp";
  ASSERT_TRUE(SaveBitmapFile(bitmap, picture.data(), 172, 508));
  // The export takes its picture from the slot and not from a buffer, so the bitmap has to be
  // saved and the slot set first.
  ASSERT_TRUE(SetCrewSlot(game.app, 5, VARIANT_SOFTWARE, SLOT_FILE, bitmap));
  ASSERT_TRUE(ExportTeamPitCrew(game.app, 5, VARIANT_SOFTWARE));
  std::vector<uint8_t> back = Picture(VARIANT_SOFTWARE);
  ASSERT_TRUE(ReadTeamCrewJams(game.app.gameFolder, back.data(), CREW_HALVES_BOTH, 5, VARIANT_SOFTWARE, false));
  // Reading both halves back must give the same bytes, header included.
  EXPECT_TRUE(back == picture);
  // Only the bottom file is removed. One missing half is enough for the export to fail, and the
  // reason is left in pendingMessage for the caller to show.
  ASSERT_TRUE(DeleteFileAt(JamPath(game.app.gameFolder, CrewHalfJamId(6, CREW_HALF_BOTTOM), VARIANT_SOFTWARE)));
  ASSERT_TRUE(SetCrewSlot(game.app, 6, VARIANT_SOFTWARE, SLOT_FILE, bitmap));
  EXPECT_FALSE(ExportTeamPitCrew(game.app, 6, VARIANT_SOFTWARE)) << "a game file is never made from nothing";
  EXPECT_EQ(game.app.pendingMessage, 1024u);
}

TEST_F(PitCrew, ConversionsAndTheStandardCrewKeepTransparency) {
  // Hardware picture: the key colour, the palette's transparent colour and a plain colour.
  std::vector<uint8_t> hardware = Picture(VARIANT_HARDWARE);
  MakeBlankCrewPicture(hardware.data(), VARIANT_HARDWARE);
  // The first stored pixel is the bottom-left one, and its bytes run blue, green, red. Pixels 0
  // and 1 are changed here, and pixel 100 keeps the blank picture's key colour.
  uint8_t* px = DibPixels(hardware.data());
  px[0] = 0x67, px[1] = 0x67, px[2] = 0x3F;  // 3F6767
  px[3] = 0, px[4] = 0, px[5] = 255;          // red
  const std::string bitmap = folder + "/crew_hw.bmp";
  ASSERT_TRUE(SaveBitmapFile(bitmap, hardware.data(), 172, 508));
  ASSERT_TRUE(SetCrewSlot(game.app, 9, VARIANT_HARDWARE, SLOT_FILE, bitmap));
  std::vector<uint8_t> software = Picture(VARIANT_SOFTWARE);
  std::vector<uint8_t> copy = hardware;
  ASSERT_TRUE(ConvertCrewVariant(game.app, software.data(), copy.data(), VARIANT_HARDWARE, 9));
  EXPECT_EQ(game.app.teams[9].pitCrewState[0], SLOT_CONVERTED);
  EXPECT_STREQ(game.app.teams[9].pitCrewPath[0], (std::string(game.app.workFolder) + "\\Pjack090.tmp").c_str());
  // Both transparent colours must map to index 0: the palette's own in pixel 0 and the key colour
  // in pixel 100. Red in pixel 1 must not.
  EXPECT_EQ(DibPixels(software.data())[0], 0);
  EXPECT_NE(DibPixels(software.data())[1], 0);
  EXPECT_EQ(DibPixels(software.data())[100], 0);
  EXPECT_FALSE(ConvertCrewVariant(game.app, hardware.data(), nullptr, VARIANT_SOFTWARE, 9)) << "a conversion is no source";

  const std::string cache = folder + "/PITJACK.DAT";
  ASSERT_TRUE(UpdateCrewTextures(game.app.gameFolder, CrewCaches{cache, folder + "/PITCOLOR.DAT"}, nullptr));
  std::vector<uint8_t> copied = Picture(VARIANT_HARDWARE);
  // The standard crew goes into the Hardware slot, which was the source of the converted Software
  // picture. That conversion is now out of date, so its path is cleared.
  ASSERT_TRUE(CopyStandardCrew(game.app, 9, VARIANT_HARDWARE, cache, copied.data()));
  EXPECT_EQ(game.app.teams[9].pitCrewState[1], SLOT_FILE);
  EXPECT_EQ(game.app.teams[9].pitCrewPath[0][0], '\0') << "the converted partner is made again";
  const uint8_t* corner = DibPixels(copied.data());  // bottom-left: outside the mechanic
  // In blue, green, red order this is colour 00FCF8, the background around the mechanic.
  EXPECT_EQ(corner[0], 248);
  EXPECT_EQ(corner[1], 252);
  EXPECT_EQ(corner[2], 0);
}

}  // namespace
