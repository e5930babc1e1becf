// velarik-cli doctor on stand-in installations with what a real one may differ in.
#include <gtest/gtest.h>

#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "platform/file_system.h"
#include "transfer_fixture.h"

namespace {

std::string Doctor(const std::string& game, int expectedExit, bool json = true) {
  std::string output;
  EXPECT_EQ(RunBuiltProgram("velarik-cli", "doctor " + Quoted(game) + (json ? " --json" : ""), &output), expectedExit)
      << output;
  return output;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct DoctorCli : TransferTest {};

TEST_F(DoctorCli, TheDefaultStandInHasEverything) {
  UseStandin();
  const std::string json = Doctor(game, 0);
  EXPECT_TRUE(Has(json, "\"ok\":true")) << json;
  EXPECT_FALSE(Has(json, "\"verdict\":\"failed\"")) << json;
  EXPECT_FALSE(Has(json, "\"verdict\":\"warning\"")) << json;
  EXPECT_TRUE(Has(json, "\"scramble\":{\"start\":1831565813,\"multiplier\":739982445,\"source\":\"built-in\"")) << json;
  EXPECT_TRUE(Has(json, "\"build\":\"v1.13\"")) << json;
  EXPECT_FALSE(Has(json, "\"looksRight\":false")) << json;
  EXPECT_FALSE(Has(json, "\"rightSize\":false")) << json;
  EXPECT_TRUE(Has(json, "\"writable\":true")) << json;
  // A second run without --json covers the readable form, whose wording is French where the JSON
  // has fixed English keys.
  const std::string text = Doctor(game, 0, false);
  EXPECT_TRUE(Has(text, "[OK] Importer du jeu")) << text;
  EXPECT_TRUE(Has(text, "(intégrée au programme)")) << text;
}

TEST_F(DoctorCli, OtherConstantsAreReportedAsLearned) {
  UseStandin("--scramble 0x2468ACE1,0x5851F42D");
  const std::string json = Doctor(game, 0);
  // The report gives the constants in decimal: 0x2468ACE1 is 610839777 and 0x5851F42D is
  // 1481765933.
  EXPECT_TRUE(Has(json, "\"scramble\":{\"start\":610839777,\"multiplier\":1481765933,\"source\":\"learned\",\"explained\":true}"))
      << json;
  EXPECT_FALSE(Has(json, "\"verdict\":\"failed\"")) << json;
  EXPECT_FALSE(Has(json, "\"rightSize\":false")) << json;
}

TEST_F(DoctorCli, ADamagedJamFailsTheFeaturesThatNeedIt) {
  UseStandin("--jam-damaged software:36");
  const std::string json = Doctor(game, 1);
  EXPECT_TRUE(Has(json, "\"ok\":false")) << json;
  // The expected text stops inside the reason, without its closing quote, so whatever follows
  // "fichier illisible" is free to vary.
  for (const char* feature : {"import", "export cockpits software", "page cockpits"})
    EXPECT_TRUE(Has(json, std::string("{\"name\":\"") + feature + "\",\"verdict\":\"failed\",\"reason\":\"fichier illisible")) << feature;
  // Here the closing brace comes right after the verdict, so a feature that is ok must carry no
  // reason. One bad Software file may not spill over to Hardware cockpits or to other exports.
  for (const char* feature : {"export cockpits hardware", "export cars software", "export data", "crew preparation"})
    EXPECT_TRUE(Has(json, std::string("{\"name\":\"") + feature + "\",\"verdict\":\"ok\"}")) << feature;
  EXPECT_TRUE(Has(json, "Pa_ferra.JAM\",\"kind\":\"jam software\",\"id\":36,\"present\":true,\"readable\":false")) << json;
}

TEST_F(DoctorCli, AForeignExecutableFailsWhatPatchesIt) {
  UseStandin("--exe foreign");
  const std::string json = Doctor(game, 1);
  EXPECT_TRUE(Has(json, "{\"name\":\"export data\",\"verdict\":\"failed\",\"reason\":\"tables de ZRV.EXE différentes")) << json;
  EXPECT_TRUE(Has(json, "{\"name\":\"export cars software\",\"verdict\":\"ok\"}")) << json;
  EXPECT_TRUE(Has(json, "{\"name\":\"team names\",\"offset\":")) << json;
  EXPECT_TRUE(Has(json, "\"looksRight\":false")) << json;
}

TEST_F(DoctorCli, NoExecutableAndAMissingFileAreTold) {
  // Two separate faults in one run: the missing JAM must fail the Hardware stands and the deleted
  // executable the teams page, each with its own reason.
  UseStandin("--jam-missing hardware:59");
  ASSERT_TRUE(DeleteFileAt(game + "/ZRV.EXE"));
  const std::string json = Doctor(game, 1);
  EXPECT_TRUE(Has(json, "\"exe\":{\"usable\":false")) << json;
  EXPECT_TRUE(Has(json, "{\"name\":\"export stands hardware\",\"verdict\":\"failed\",\"reason\":\"fichier absent")) << json;
  EXPECT_TRUE(Has(json, "{\"name\":\"page teams\",\"verdict\":\"failed\",\"reason\":\"ZRV.EXE absent")) << json;
}

TEST_F(DoctorCli, ATextureNoMaskFitsIsAWarningThatSaysWhatToDo) {
  UseStandin();
  // Another texture than the one the built-in mask was made for: the stand-in's with one pixel changed.
  const int id = JAM_ID_GENERIC_CREW_FIRST + 2;
  JamShape shape;
  ASSERT_TRUE(JamKnownShape(id, VARIANT_SOFTWARE, shape));
  std::vector<uint8_t> sheet(DibSize(256, shape.rows, VARIANT_SOFTWARE));
  ASSERT_TRUE(JamRead(game, id, VARIANT_SOFTWARE, shape.rows, shape.images, sheet.data()));
  // Byte 256 * 10 + 20 = 2580 is column 20 of the eleventh stored row. XOR with 1 changes it
  // whatever its value was, so the sheet is sure to differ.
  DibPixels(sheet.data())[256 * 10 + 20] ^= 1;
  ASSERT_TRUE(JamWrite(sheet.data(), shape.rows, shape.images, game, id, VARIANT_SOFTWARE));
  const std::string json = Doctor(game, 0);
  // The four backslashes in the source are two in the report, which is how JSON writes a single
  // one.
  EXPECT_TRUE(Has(json, "{\"name\":\"crew preparation\",\"verdict\":\"warning\",\"reason\":\"textures sans masque : main\\\\PC-EXTR3")) << json;
  EXPECT_TRUE(Has(json, "{\"jamId\":102,\"state\":\"no mask\"}")) << json;
}

}  // namespace
