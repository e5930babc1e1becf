// Crew masks brought by the user: exported as an editable bitmap, painted, imported back, kept
// with the settings, and used for the texture they were made for and no other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/file_checksum.h"
#include "graphics/bitmap_file.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "livery/crew_mask_files.h"
#include "livery/crew_masks.h"
#include "livery/crew_textures.h"
#include "platform/file_system.h"
#include "test_support.h"

namespace {

constexpr int TEXTURE = JAM_ID_GENERIC_CREW_FIRST + 2;  // main\PC-EXTR3

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// velarik-cli copied into the test's folder: its settings file, and so its mask folder, are the test's own.
struct CrewMaskCli : ::testing::Test {
  std::string folder, cli, game;
  void SetUp() override {
    folder = MakeTestFolder();
    cli = folder + "/velarik-cli";
    std::filesystem::copy_file(std::string(VELARIK_BIN_DIR) + "/velarik-cli", cli);
    game = MakeGame("game");
  }
  std::string MakeGame(const std::string& name) {
    const std::string g = folder + "/" + name;
    EXPECT_EQ(RunBuiltProgram("velarik-standin", Quoted(g)), 0);
    return g;
  }
  int Run(const std::string& arguments, std::string* output = nullptr) {
    const std::string log = folder + "/cli.log";
    const int status = std::system((Quoted(cli) + " " + arguments + " > " + Quoted(log) + " 2>&1").c_str());
    if (output) {
      const std::vector<uint8_t> bytes = ReadWholeFile(log);
      output->assign(bytes.begin(), bytes.end());
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The texture with pixel `at` changed: another texture than the stand-in's, as a real game's is.
  void ChangeTexture(const std::string& g, size_t at) {
    JamShape shape;
    ASSERT_TRUE(JamKnownShape(TEXTURE, VARIANT_SOFTWARE, shape));
    std::vector<uint8_t> sheet(DibSize(256, shape.rows, VARIANT_SOFTWARE));
    ASSERT_TRUE(JamRead(g, TEXTURE, VARIANT_SOFTWARE, shape.rows, shape.images, sheet.data()));
    DibPixels(sheet.data())[at] ^= 1;
    ASSERT_TRUE(JamWrite(sheet.data(), shape.rows, shape.images, g, TEXTURE, VARIANT_SOFTWARE));
  }
  std::vector<uint8_t> Sheet(const std::string& g) {
    JamShape shape;
    JamKnownShape(TEXTURE, VARIANT_SOFTWARE, shape);
    std::vector<uint8_t> sheet(DibSize(256, shape.rows, VARIANT_SOFTWARE));
    EXPECT_TRUE(JamRead(g, TEXTURE, VARIANT_SOFTWARE, shape.rows, shape.images, sheet.data()));
    return sheet;
  }
};

// A pixel inside the texture's first image, away from the outfit: the changed texture stays a
// crew texture, but no longer the one the built-in mask was made for.
constexpr size_t CHANGED_PIXEL = 256 * 10 + 20;

TEST_F(CrewMaskCli, AMaskPaintedOnTheExportedTexturePreparesItAndNothingElse) {
  ChangeTexture(game, CHANGED_PIXEL);
  std::string out;
  ASSERT_EQ(Run("crew prepare " + Quoted(game) + " --dry-run --json", &out), 0) << out;
  EXPECT_NE(out.find("{\"jamId\":102,\"name\":\"main\\\\PC-EXTR3\",\"state\":\"unknown\"}"), std::string::npos) << out;
  ASSERT_EQ(Run("crew prepare " + Quoted(game) + " --dry-run", &out), 0) << out;
  EXPECT_NE(out.find("faites-leur un masque"), std::string::npos) << "what the user can do: " << out;

  // Exported without a fitting mask: the texture's own pixels only.
  const std::string picture = folder + "/mask.bmp";
  ASSERT_EQ(Run("crew mask export " + Quoted(game) + " 102 " + Quoted(picture), &out), 0) << out;
  const std::vector<uint8_t> original = Sheet(game);
  const size_t n = original.size() - DibSize(256, 1, VARIANT_SOFTWARE) + 256;
  std::vector<uint8_t> painted(original.size());
  ASSERT_TRUE(LoadBitmapFile(picture, 256, static_cast<int>(n / 256), VARIANT_SOFTWARE, painted.data()));
  EXPECT_EQ(std::vector<uint8_t>(DibPixels(painted.data()), DibPixels(painted.data()) + n),
            std::vector<uint8_t>(DibPixels(original.data()), DibPixels(original.data()) + n));

  // The user paints the outfit's parts with the rule values (here where the built-in mask has them).
  const CrewMask* builtIn = FindCrewMask(TEXTURE);
  ASSERT_NE(builtIn, nullptr);
  ASSERT_EQ(builtIn->size, n);
  size_t ruled = 0;
  for (size_t i = 0; i < n; ++i)
    if (IsCrewMaskRule(builtIn->bytes[i])) {
      DibPixels(painted.data())[i] = builtIn->bytes[i];
      ++ruled;
    }
  ASSERT_GT(ruled, 100u);
  ASSERT_TRUE(SaveBitmapFile(picture, painted.data(), 256, static_cast<int>(n / 256)));

  ASSERT_EQ(Run("crew mask import " + Quoted(game) + " 102 " + Quoted(picture) + " --dry-run --json", &out), 0) << out;
  EXPECT_NE(out.find("\"kept\":false"), std::string::npos) << out;
  EXPECT_FALSE(FileExists(CrewMaskFilePath(folder + "/MASQUES", TEXTURE))) << "a dry run keeps nothing";
  ASSERT_EQ(Run("crew mask import " + Quoted(game) + " 102 " + Quoted(picture), &out), 0) << out;
  EXPECT_NE(out.find("Règle 254 : "), std::string::npos) << out;
  EXPECT_NE(out.find("Masque gardé"), std::string::npos) << out;
  EXPECT_TRUE(FileExists(CrewMaskFilePath(folder + "/MASQUES", TEXTURE)));

  // Exported again, the picture shows the mask just kept.
  const std::string again = folder + "/again.bmp";
  ASSERT_EQ(Run("crew mask export " + Quoted(game) + " 102 " + Quoted(again), &out), 0) << out;
  EXPECT_EQ(ReadWholeFile(again), ReadWholeFile(picture));

  // Another game whose texture differs elsewhere: the mask is not for it.
  const std::string other = MakeGame("other");
  ChangeTexture(other, CHANGED_PIXEL + 1);
  ASSERT_EQ(Run("crew prepare " + Quoted(other) + " --json", &out), 0) << out;
  EXPECT_FALSE(VerifyFileChecksum(JamPath(other, TEXTURE, VARIANT_SOFTWARE))) << "left untouched";
  EXPECT_NE(out.find("{\"jamId\":102,\"name\":\"main\\\\PC-EXTR3\",\"state\":\"unknown\"}"), std::string::npos) << out;

  // The game it was made for: prepared with it, exactly as the rules say.
  ASSERT_EQ(Run("crew prepare " + Quoted(game) + " --json", &out), 0) << out;
  EXPECT_TRUE(VerifyFileChecksum(JamPath(game, TEXTURE, VARIANT_SOFTWARE))) << out;
  std::vector<uint8_t> expected = original;
  ApplyCrewMask(DibPixels(expected.data()), builtIn->bytes, n);
  EXPECT_TRUE(Sheet(game) == expected);
  EXPECT_FALSE(Sheet(game) == original) << "the rules changed the outfit";
}

TEST_F(CrewMaskCli, PicturesOfTheWrongSizeOrWithForeignValuesAreRefused) {
  std::string out;
  const std::string picture = folder + "/mask.bmp";
  ASSERT_EQ(Run("crew mask export " + Quoted(game) + " 102 " + Quoted(picture), &out), 0) << out;
  std::vector<uint8_t> bmp = ReadWholeFile(picture);
  const size_t pixels = bmp.size() - 256 * 64;  // well inside the pixel rows
  // A value that is no rule where the texture has something else.
  bmp[pixels] = bmp[pixels] == 17 ? 18 : 17;
  WriteWholeFile(picture, bmp);
  EXPECT_EQ(Run("crew mask import " + Quoted(game) + " 102 " + Quoted(picture), &out), 1) << out;
  EXPECT_NE(out.find("n'est ni celui de la texture ni une valeur de règle"), std::string::npos) << out;

  std::vector<uint8_t> small(DibSize(256, 10, VARIANT_SOFTWARE));
  WriteDibHeader(small.data(), 256, 10, VARIANT_SOFTWARE);
  ASSERT_TRUE(SaveBitmapFile(picture, small.data(), 256, 10));
  EXPECT_EQ(Run("crew mask import " + Quoted(game) + " 102 " + Quoted(picture), &out), 1) << out;
  EXPECT_NE(out.find("n'est pas une image 8 bits de la taille de la texture"), std::string::npos) << out;
  EXPECT_EQ(Run("crew mask import " + Quoted(game) + " 99 " + Quoted(picture), &out), 2) << out;
  EXPECT_FALSE(FileExists(CrewMaskFilePath(folder + "/MASQUES", TEXTURE)));
}

}  // namespace
