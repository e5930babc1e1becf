// The stand-in game's JAM files and tyre bitmaps: what they decode to (golden fingerprints), the
// variety of layouts they exercise, their options, and a write-then-read of every one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "graphics/bitmap_file.h"
#include "graphics/jam_file.h"
#include "graphics/jam_hardware.h"
#include "graphics/jam_names.h"
#include "graphics/jam_scramble.h"
#include "graphics/jam_software.h"
#include "graphics/packed_dib.h"
#include "platform/file_system.h"
#include "test_support.h"

namespace {

// Makes the text one shell word, so paths with spaces work. The text itself must not contain a
// single quote.
std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Runs the stand-in generator into `folder`.
std::string WriteGame(const std::string& folder, const std::string& options = "") {
  // The options stay unquoted so that the shell splits them into separate arguments; the folder is
  // quoted because it must remain one.
  const std::string command = Quote(std::string(VELARIK_BIN_DIR) + "/velarik-standin") + " " + Quote(folder) + " " +
                              options + " > /dev/null 2>&1";
  // A failed generator is recorded but doesn't stop the caller, which still gets the folder name
  // and will then fail on the absent files.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return folder;
}

// A fresh installation below the running test's folder.
std::string MakeGame(const std::string& options = "") { return WriteGame(MakeTestFolder() + "/game", options); }

// Reduces a whole decoded image to one number for the GOLDEN table. The multiplication is meant to
// wrap modulo 2^64, which is well defined for unsigned integers.
uint64_t Fingerprint(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a 64
  for (uint8_t b : bytes) hash = (hash ^ b) * 0x100000001B3ull;
  return hash;
}

// Both parts are needed to name a file: ids 0 to 45 and 59 exist in two variants, each with its
// own picture and fingerprint.
struct JamFile {
  int id;
  GraphicsVariant variant;
};

// Every JAM id the program reads or writes, in the variants the game has it in. 46-49 are other
// names (other letter case) of 100, 105-107.
std::vector<JamFile> AllJams() {
  std::vector<JamFile> files;
  for (int id : {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 59}) {
    files.push_back({id, VARIANT_SOFTWARE});
    files.push_back({id, VARIANT_HARDWARE});
  }
  // These ids are listed in the software variant only. Together with the 47 ids above in two
  // variants that makes 113 entries.
  for (int id : {46, 47, 48, 49, 50, 51, 52, 53, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110})
    files.push_back({id, VARIANT_SOFTWARE});
  return files;
}

// Serves as the key into GOLDEN as well as the label in failure messages, so a change of format
// must be made in the table too. Id 59 gives "59s" and "59h". The entries 46s and 100s hold the
// same fingerprint, since both names reach one file.
std::string Name(const JamFile& f) { return std::to_string(f.id) + (f.variant == VARIANT_SOFTWARE ? "s" : "h"); }

// Decodes a file into a complete bitmap 256 pixels wide. JamKnownShape supplies the row and image
// counts, and these fix the buffer size that JamRead relies on. Failures are recorded without
// stopping, so the caller may receive an image that is blank or half filled.
std::vector<uint8_t> ReadJam(const std::string& game, const JamFile& f) {
  JamShape shape;
  EXPECT_TRUE(JamKnownShape(f.id, f.variant, shape)) << Name(f);
  std::vector<uint8_t> image(DibSize(256, shape.rows, f.variant));
  EXPECT_TRUE(JamRead(game, f.id, f.variant, shape.rows, shape.images, image.data())) << Name(f);
  return image;
}

// Reads a software file and undoes its scrambling in place, since ParseSoftwareJam works on plain
// bytes. Hardware files must not go through here: their tests parse the bytes as stored.
std::vector<uint8_t> Descrambled(const std::string& path) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
  JamScramble(bytes.data(), bytes.size());
  return bytes;
}

// Fingerprints of the decoded sheets (header, palette and pixels): a change in the stand-in's
// pictures or in the decoders shows here. Regenerate by running the test and copying the values it
// reports, after checking the pictures (velarik-cli jam to-bmp) look right.
const std::map<std::string, uint64_t> GOLDEN = {
    {"0s", 0xB300D98461079954ull},
    {"0h", 0xF0A6B9553DBDECE4ull},
    {"1s", 0x02C4DC751F3481A7ull},
    {"1h", 0xBB338D7A371DC0C0ull},
    {"2s", 0xD5179300F63C8E93ull},
    {"2h", 0xFB6AA80FEF000054ull},
    {"3s", 0x1477EE0C9E77D32Cull},
    {"3h", 0xAA6E5E529CD09480ull},
    {"4s", 0xAA687F2152F95F4Bull},
    {"4h", 0xD12722CB00DE5F20ull},
    {"5s", 0x37330A265066D55Full},
    {"5h", 0xE0F6532B547BF08Cull},
    {"6s", 0xF6A1774F4C5FF7ACull},
    {"6h", 0x0170862282D1E0E0ull},
    {"7s", 0xB426FD562ABE7137ull},
    {"7h", 0x650A993234B72F34ull},
    {"8s", 0x1116BDBC9F0AC547ull},
    {"8h", 0xBAACFD40C05A0FFCull},
    {"9s", 0x42FEE4ACD47C0126ull},
    {"9h", 0x76E00DCFA14F5A78ull},
    {"10s", 0xEA40B753D87ED983ull},
    {"10h", 0x13CEEAE3674437B0ull},
    {"11s", 0xDDBC901116AB907Full},
    {"11h", 0xE21B8AF28202F2EBull},
    {"12s", 0xFCA0DE65494C4031ull},
    {"12h", 0xFA3B71B064F250E5ull},
    {"13s", 0xDCF3A594D57ACF3Bull},
    {"13h", 0x7E3D173734CAD20Dull},
    {"14s", 0xACA75854D2DE987Dull},
    {"14h", 0x06E549DFBC6AFC59ull},
    {"15s", 0x107B7D0DC4848CD5ull},
    {"15h", 0x5830380B2F5CC1E1ull},
    {"16s", 0xC3E8B25D4CF36A2Dull},
    {"16h", 0xB11B07F23D9C90F1ull},
    {"17s", 0xA07D302A283F564Dull},
    {"17h", 0x7552F7BB12D6D929ull},
    {"18s", 0xB4FB1B6E9383732Dull},
    {"18h", 0x98C03C6CB5F1FD61ull},
    {"19s", 0x4B502934A7AA364Cull},
    {"19h", 0xE4BB34818662E169ull},
    {"20s", 0xABC856888122E7E1ull},
    {"20h", 0x1EB40A44FCEE2921ull},
    {"21s", 0x52D993010A74C28Cull},
    {"21h", 0x80CEE2C92D3FCEF1ull},
    {"22s", 0xC155515558719911ull},
    {"22h", 0xB9F9840DF055EF81ull},
    {"23s", 0xF2339288603F409Full},
    {"23h", 0x2CDE12944CD0A84Dull},
    {"24s", 0xAF6CC7F03A3829DDull},
    {"24h", 0x5FC08EBE77DE04E1ull},
    {"25s", 0xADF826E4DEF2B08Aull},
    {"25h", 0x8481C9405432D119ull},
    {"26s", 0xD63AD9DFF2980739ull},
    {"26h", 0xFF20125443E7E771ull},
    {"27s", 0xAA36648554C21289ull},
    {"27h", 0x55D59B3BF8E27A24ull},
    {"28s", 0x102257F05D703CF0ull},
    {"28h", 0xDCCDED2613E43D00ull},
    {"29s", 0x6984FE54670B24B3ull},
    {"29h", 0x89D9FB9C171376CDull},
    {"30s", 0x6C45C84998F57A7Dull},
    {"30h", 0xDDEAAFFA7E05F8C1ull},
    {"31s", 0x70EDE74A381943D3ull},
    {"31h", 0x008BD4AA337392B5ull},
    {"32s", 0x251800B18A4B0A3Dull},
    {"32h", 0xFA52E3A1B98F2BA9ull},
    {"33s", 0xBD43270B68EB6F19ull},
    {"33h", 0x333122C434FAFE89ull},
    {"34s", 0xFEA1965BF23E198Dull},
    {"34h", 0xFF4C645104B164B1ull},
    {"35s", 0xA0AC9B892BD2D507ull},
    {"35h", 0xDA9779FA302A0434ull},
    {"36s", 0x941EA35798037263ull},
    {"36h", 0x760FAF73CF01B9E4ull},
    {"37s", 0xC38A999DA0E50037ull},
    {"37h", 0x25CCFCFDCCA68A34ull},
    {"38s", 0x7CA957D15D3DF983ull},
    {"38h", 0xD3F98D4028236604ull},
    {"39s", 0x160A0F02913624C7ull},
    {"39h", 0x47AA1FD7621587B4ull},
    {"40s", 0x21FE0682C3E9B927ull},
    {"40h", 0xCE4ED688D29A06F4ull},
    {"41s", 0xF72AD9184F774EA7ull},
    {"41h", 0xD0102846B23321A4ull},
    {"42s", 0x1188C06DE59AFD6Bull},
    {"42h", 0x160E745F629F57C4ull},
    {"43s", 0xB6C5694528B57EDFull},
    {"43h", 0x6359EA51B11261B4ull},
    {"44s", 0xB1E3F28D50578D3Bull},
    {"44h", 0xA2099491767606D4ull},
    {"45s", 0xB444166E712C6913ull},
    {"45h", 0x73CC87E58CE6F424ull},
    {"59s", 0xAB22969D78C86F23ull},
    {"59h", 0x17A323A4943952BFull},
    {"46s", 0x154794E1F5E64A7Cull},
    {"47s", 0x7E285F68DEAC9236ull},
    {"48s", 0x1B01A5FEC03B6CCFull},
    {"49s", 0xFE4560029248A562ull},
    {"50s", 0xA5949D8E6E8AE025ull},
    {"51s", 0xCBEFB4D3CF379CC4ull},
    {"52s", 0x8FBE4D7833531898ull},
    {"53s", 0xF7A8F24465D080D5ull},
    {"100s", 0x154794E1F5E64A7Cull},
    {"101s", 0x26B7342C414714D2ull},
    {"102s", 0x7B607B7A1F52CEF4ull},
    {"103s", 0x121DCC4D541EC921ull},
    {"104s", 0x3AB820C1600EB8F4ull},
    {"105s", 0x7E285F68DEAC9236ull},
    {"106s", 0x1B01A5FEC03B6CCFull},
    {"107s", 0xFE4560029248A562ull},
    {"108s", 0x1B910147DA06F5E5ull},
    {"109s", 0xFA479013E2448A02ull},
    {"110s", 0xB98075A47914ABE3ull},
    {"550", 0xDE11B3E26F59EE4Bull},
    {"551", 0x869A3FAEB8CA52C5ull},
    {"552", 0xFF2726146CD0F58Dull},
    {"553", 0x33B39FAE8C1DAE25ull},
    {"554", 0x4C9A5E5E4B279E69ull},
    {"555", 0x11F956BCB7AE396Aull},
    {"556", 0xEFBA3D2112567B5Dull},
    {"557", 0x8D81A5D6316DFAEAull},
};

// Generates the installation once and shares it through a static pointer, so tests using this
// fixture must not change its files. Tests that write or need special options build their own with
// MakeGame.
class StandinJams : public ::testing::Test {
 protected:
  // One installation for the suite's read-only tests; each test program runs in a process of its
  // own, possibly beside the others, hence the process number in the folder's name.
  static void SetUpTestSuite() {
    game = new std::string(std::string(VELARIK_TEST_TMP) + "/StandinJams-" + std::to_string(getpid()));
    // Clears what an earlier process with the same number may have left. A folder that doesn't
    // exist is no error for remove_all.
    std::filesystem::remove_all(*game);
    WriteGame(*game);
  }
  static void TearDownTestSuite() {
    // The folder has to go first, because its path is held in the string deleted next.
    std::filesystem::remove_all(*game);
    delete game;
    game = nullptr;
  }
  static std::string* game;
};
std::string* StandinJams::game = nullptr;

}  // namespace

// Decodes every JAM and tyre bitmap and compares its fingerprint with GOLDEN. Each result is also
// collected as a ready table line, so that one failing run gives the complete new table.
TEST_F(StandinJams, DecodedSheetsMatchTheirFingerprints) {
  std::string report;
  for (const JamFile& f : AllJams()) {
    const uint64_t print = Fingerprint(ReadJam(*game, f));
    // The longest line, for a key such as "110s", has 37 characters with its newline, so 64 is
    // enough. The %016 keeps leading zeros, as in 0x0170862282D1E0E0.
    char line[64];
    std::snprintf(line, sizeof line, "    {\"%s\", 0x%016llXull},\n", Name(f).c_str(), static_cast<unsigned long long>(print));
    report += line;
    const auto golden = GOLDEN.find(Name(f));
    // A key absent from the table counts as a mismatch. Being an EXPECT, it lets the loop go on
    // and complete the report.
    EXPECT_TRUE(golden != GOLDEN.end() && golden->second == print) << Name(f);
  }
  for (int id = JAM_ID_TECHJAM_FIRST; id <= JAM_ID_TECHJAM_LAST; ++id) {
    // The bitmaps come in two sizes: ids below 554 are loaded as 640x480, the others as 320x200.
    // Their keys in GOLDEN are the bare number without a variant letter.
    const int w = id < 554 ? 640 : 320, h = id < 554 ? 480 : 200;
    std::vector<uint8_t> image(DibSize(w, h, VARIANT_HARDWARE));
    ASSERT_TRUE(LoadBitmapFile(TechJamBitmapPath(*game, id), w, h, VARIANT_HARDWARE, image.data())) << id;
    const uint64_t print = Fingerprint(image);
    char line[64];
    std::snprintf(line, sizeof line, "    {\"%d\", 0x%016llXull},\n", id, static_cast<unsigned long long>(print));
    report += line;
    const auto golden = GOLDEN.find(std::to_string(id));
    EXPECT_TRUE(golden != GOLDEN.end() && golden->second == print) << id;
  }
  if (HasFailure()) std::printf("Fingerprints now:\n%s", report.c_str());
}

// Guards the test data more than the parser: if the generator began to write uniform files, the
// other tests would still pass but cover far fewer layouts. The limits are minimum counts over all
// software files.
TEST_F(StandinJams, SoftwareDirectoriesAreVaried) {
  std::set<int> tableSizes;
  int withTable = 0, withoutTable = 0, filesWithEmptySpace = 0, filesWithTrailingBytes = 0;
  for (const JamFile& f : AllJams()) {
    if (f.variant != VARIANT_SOFTWARE) continue;
    const std::vector<uint8_t> bytes = Descrambled(JamPath(*game, f.id, VARIANT_SOFTWARE));
    SoftwareJamLayout layout;
    ASSERT_TRUE(ParseSoftwareJam(bytes.data(), bytes.size(), layout)) << Name(f);
    // Adds up the rectangle areas. Overlaps and parts beyond the sheet are counted too, so the sum
    // can only be too large: a sum below 256 * rows proves that some pixels lie outside every
    // rectangle, while a larger one proves nothing.
    long covered = 0;
    for (const JamEntry& e : layout.entries) {
      (e.tableCount ? withTable : withoutTable)++;
      if (e.tableCount) tableSizes.insert(e.tableCount);
      covered += static_cast<long>(e.width) * e.height;
    }
    // The comparison adds 1 or 0, so this counts files and not pixels.
    filesWithEmptySpace += covered < 256L * layout.rows;
    // The pixel data ends at pixelOffset + 256 * rows; a longer file carries bytes that a reader
    // has to ignore.
    filesWithTrailingBytes += bytes.size() > layout.pixelOffset + 256 * static_cast<size_t>(layout.rows);
  }
  EXPECT_GT(withTable, 50);
  EXPECT_GT(withoutTable, 20);
  EXPECT_TRUE(tableSizes.count(256)) << "a full table";
  EXPECT_GE(tableSizes.size(), 25u) << "tables of many sizes";
  // A set is kept in ascending order, so its first element is the smallest table.
  EXPECT_LT(*tableSizes.begin(), 8);
  EXPECT_GE(filesWithEmptySpace, 20) << "pixels outside every rectangle";
  EXPECT_GE(filesWithTrailingBytes, 10);
}

// The same guard for hardware files. It also checks that the image count in each directory agrees
// with JamKnownShape, which the other tests use to size and read the sheets.
TEST_F(StandinJams, HardwareDirectoriesAreVaried) {
  std::set<int> controls;
  int scanBeforeControl = 0, scanAfterControl = 0;
  for (const JamFile& f : AllJams()) {
    if (f.variant != VARIANT_HARDWARE) continue;
    std::vector<uint8_t> bytes;
    // Hardware files are parsed exactly as read, without the descrambling step of the software
    // ones.
    ASSERT_TRUE(ReadWholeFile(JamPath(*game, f.id, VARIANT_HARDWARE), bytes));
    HardwareJamLayout layout;
    ASSERT_TRUE(ParseHardwareJam(bytes.data(), bytes.size(), layout)) << Name(f);
    JamShape shape;
    JamKnownShape(f.id, VARIANT_HARDWARE, shape);
    EXPECT_EQ(layout.count, shape.images);
    controls.insert(layout.firstControl);
    for (const HardwareJamRecord& r : layout.records) (r.k >= 5 ? scanBeforeControl : scanAfterControl)++;
  }
  // Both 0 and 128 mean that no control is implied, as in Rle16Decode, so both spellings have to
  // occur in the files.
  EXPECT_TRUE(controls.count(0) && controls.count(128)) << "every control stored";
  // `controls` is a set, so this asks for two different implied values, not just two files that
  // have one.
  EXPECT_GE(std::count_if(controls.begin(), controls.end(), [](int f) { return f > 128; }), 2) << "implied first controls";
  EXPECT_GT(scanBeforeControl, 10);
  EXPECT_GT(scanAfterControl, 10);
}

// JamReadFile is given a path and no variant; it has to recognise the format from the file and
// report which one it found.
TEST_F(StandinJams, JamReadFileTellsTheVariants) {
  for (const JamFile& f : AllJams()) {
    JamShape shape;
    JamKnownShape(f.id, f.variant, shape);
    // Sized for hardware in either case, because the variant is unknown to the reader and the
    // 24-bit sheet is the larger one. At 176 rows it takes 135208 bytes against 46120 for
    // software.
    std::vector<uint8_t> image(DibSize(256, shape.rows, VARIANT_HARDWARE));
    EXPECT_EQ(JamReadFile(JamPath(*game, f.id, f.variant), shape.rows, image.data()),
              f.variant == VARIANT_SOFTWARE ? JAM_READ_SOFTWARE : JAM_READ_HARDWARE)
        << Name(f);
  }
}

// Puts a new computed picture into each file, reads it back and compares every pixel. Hardware
// sheets must return complete; software sheets must return the picture inside the directory's
// rectangles and 0 elsewhere. It needs an installation of its own because it overwrites all the
// files.
TEST(StandinJamsWrite, WriteThenReadGivesTheImageInsideEveryRectangle) {
  const std::string game = MakeGame();
  for (const JamFile& f : AllJams()) {
    // 46-49 rewrite the files of 100 and 105-107 through their names in another letter case.
    JamShape shape;
    ASSERT_TRUE(JamKnownShape(f.id, f.variant, shape));
    const std::string path = JamPath(game, f.id, f.variant);
    std::vector<uint8_t> image(DibSize(256, shape.rows, f.variant));
    // JamWrite receives a complete bitmap, so the header comes first; for software it includes the
    // game palette.
    WriteDibHeader(image.data(), 256, shape.rows, f.variant);
    uint8_t* pixels = DibPixels(image.data());
    // One flag per pixel, indexed from the top row down, unlike the bitmap, whose rows run
    // bottom-up. Hardware starts as all true since no rectangles limit it; software starts as all
    // false and is marked below.
    std::vector<bool> inside(256 * static_cast<size_t>(shape.rows), f.variant == VARIANT_HARDWARE);
    if (f.variant == VARIANT_SOFTWARE) {
      // The rectangles are taken from the file before JamWrite replaces it. The comparison
      // therefore also requires that writing keeps the existing directory: moved rectangles would
      // show as zeros in the wrong places.
      const std::vector<uint8_t> bytes = Descrambled(path);
      SoftwareJamLayout layout;
      ASSERT_TRUE(ParseSoftwareJam(bytes.data(), bytes.size(), layout));
      // Rectangles may reach past the sheet, hence the clipping to the row count and to 256.
      // Without it a wide rectangle would mark pixels of the next row, and a tall one would index
      // past the end of `inside`.
      for (const JamEntry& e : layout.entries)
        for (int y = e.y; y < std::min(e.y + e.height, shape.rows); ++y)
          for (int x = e.x; x < std::min(e.x + e.width, 256); ++x) inside[static_cast<size_t>(y) * 256 + x] = true;
      // Rows are stored bottom-up, so row y goes to rows - 1 - y. The value changes by 5 per
      // column and 3 per row, modulo 256, which exposes a shifted row or column; the id makes the
      // files differ from one another.
      for (int y = 0; y < shape.rows; ++y)
        for (int x = 0; x < 256; ++x) pixels[(shape.rows - 1 - y) * 256 + x] = static_cast<uint8_t>(x * 5 + y * 3 + f.id);
    } else {
      // A row is 3 * 256 = 768 bytes, already a multiple of four, so there is no padding to skip.
      for (int y = 0; y < shape.rows; ++y)
        for (int x = 0; x < 256; ++x) {
          uint8_t* at = pixels + (shape.rows - 1 - y) * 768 + 3 * x;
          // Each channel keeps its low 3 or 2 bits zero, because the file stores 5-6-5 words and
          // anything finer would not come back. For x = 37 blue is (37 & 31) << 3 = 40.
          at[0] = static_cast<uint8_t>((x & 31) << 3);  // colours a 5-6-5 word holds exactly
          at[1] = static_cast<uint8_t>(((y + f.id) & 63) << 2);
          at[2] = static_cast<uint8_t>(((x / 8 + y / 16) & 31) << 3);
        }
    }
    ASSERT_TRUE(JamWrite(image.data(), shape.rows, shape.images, game, f.id, f.variant)) << Name(f);
    std::vector<uint8_t> back(image.size());
    ASSERT_TRUE(JamRead(game, f.id, f.variant, shape.rows, shape.images, back.data())) << Name(f);
    const size_t bytesPerPixel = f.variant == VARIANT_SOFTWARE ? 1 : 3;
    const uint8_t* got = DibPixels(back.data());
    for (int y = 0; y < shape.rows; ++y)
      for (int x = 0; x < 256; ++x) {
        // Turns top-down coordinates into a byte offset in the bottom-up image, while `inside` is
        // looked up with y unchanged. In a hardware sheet of 176 rows, x = 2 and y = 0 give (175 *
        // 256 + 2) * 3 = 134406.
        const size_t at = ((shape.rows - 1 - y) * 256 + x) * bytesPerPixel;
        for (size_t k = 0; k < bytesPerPixel; ++k)
          ASSERT_EQ(got[at + k], inside[static_cast<size_t>(y) * 256 + x] ? pixels[at + k] : 0)
              << Name(f) << " at " << x << "," << y;
      }
  }
}

// A bare id applies to both variants, while a prefix such as software: limits it to one. The
// option --jam-missing is given twice and both uses must take effect.
TEST(StandinJamsOptions, MissingDamagedPreparedAndNone) {
  const std::string game = MakeGame("--jam-missing 5 --jam-damaged hardware:59 --jam-missing software:50 --crew-textures prepared");
  EXPECT_FALSE(FileExists(JamPath(game, 5, VARIANT_SOFTWARE)));
  EXPECT_FALSE(FileExists(JamPath(game, 5, VARIANT_HARDWARE)));
  // A neighbouring id shows that only the named files were left out.
  EXPECT_TRUE(FileExists(JamPath(game, 4, VARIANT_SOFTWARE)));
  EXPECT_FALSE(FileExists(JamPath(game, 50, VARIANT_SOFTWARE)));
  // Holds 176 hardware rows, 135208 bytes, and is reused for the smaller software reads below; the
  // 190-row one takes 49704.
  std::vector<uint8_t> image(DibSize(256, 176, VARIANT_HARDWARE));
  EXPECT_FALSE(JamRead(game, 59, VARIANT_HARDWARE, 176, 11, image.data())) << "damaged";
  // Damage to the hardware file must leave the software file with the same id readable.
  EXPECT_TRUE(JamRead(game, 59, VARIANT_SOFTWARE, 176, 11, image.data()));
  // Prepared crew textures end with the checksum trailer of the bytes before it.
  std::vector<uint8_t> crew;
  ASSERT_TRUE(ReadWholeFile(JamPath(game, 104, VARIANT_SOFTWARE), crew));
  // Two 16-bit checksums over the same bytes: a plain sum, and one that is rotated left by 3 bits
  // before each addition and so depends on the order of the bytes too.
  uint16_t sum = 0, rotating = 0;
  // Leaves out the last four bytes, which are the stored checksums themselves.
  for (size_t i = 0; i + 4 < crew.size(); ++i) {
    sum = static_cast<uint16_t>(sum + crew[i]);
    // The shift is done in int and can pass 16 bits; the cast drops the excess. From 0x8001 the
    // rotation gives 0x4000C, cut to 0x000C before the byte is added.
    rotating = static_cast<uint16_t>(((rotating << 3) | (rotating >> 13)) + crew[i]);
  }
  // The trailer holds the plain sum and then the rotating one, each low byte first.
  EXPECT_EQ(crew[crew.size() - 4] | crew[crew.size() - 3] << 8, sum);
  EXPECT_EQ(crew[crew.size() - 2] | crew[crew.size() - 1] << 8, rotating);
  EXPECT_TRUE(JamRead(game, 104, VARIANT_SOFTWARE, 190, 2, image.data())) << "the trailer lies past the pixels";
  const std::string bare = MakeGame("--jams none");
  EXPECT_FALSE(FolderExists(bare + "\\ZRVJAMS"));
}

// The GOLDEN fingerprints depend on this: if the generator's output varied between runs, no fixed
// value could match. A few ids are compared as raw file bytes, so the scrambling and layout must
// repeat as well, not only the pictures.
TEST(StandinJamsOptions, TheSameOptionsGiveTheSameFiles) {
  const std::string first = MakeGame();
  // Lies beside the first folder and not inside it, so neither run touches the other's files.
  const std::string second = first + "-again";
  ASSERT_EQ(std::system((Quote(std::string(VELARIK_BIN_DIR) + "/velarik-standin") + " " + Quote(second) + " > /dev/null").c_str()), 0);
  for (int id : {0, 11, 27, 59, 100}) {
    std::vector<uint8_t> a, b;
    ASSERT_TRUE(ReadWholeFile(JamPath(first, id, VARIANT_SOFTWARE), a));
    ASSERT_TRUE(ReadWholeFile(JamPath(second, id, VARIANT_SOFTWARE), b));
    EXPECT_TRUE(a == b) << id;
  }
}
