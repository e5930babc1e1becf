// Recognising the executable's build by its signature, and the save-state file by its trailer and
// size.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/file_checksum.h"
#include "game/game_exe.h"
#include "game/game_layout.h"
#include "game_fixture.h"

namespace {

// These are positions in the file, 6392 bytes apart. Either of them lies several megabytes in, so
// the files built here are mostly zeros.
constexpr uint32_t V100_SIGNATURE = 0x809DDC;
constexpr uint32_t V113_SIGNATURE = 0x80B6D4;
// 28 bytes, of which the first 27 are compared. It must stay above SIGNATURE_CASES, which copies
// it during static initialisation in the order of definition.
const std::string SIGNATURE = "\xA9Mara Vilde & Tomas Quillant";

struct StandinExeCase {
  const char* name;
  const char* options;
  GameExeStatus expected;
};

const StandinExeCase STANDIN_EXE_CASES[] = {
    {"Build0", "--build 0", EXE_V100},
    {"Build1", "--build 1", EXE_V113},
    {"NoSignature", "--exe unknown", EXE_UNKNOWN_VERSION},
    {"Missing", "--exe missing", EXE_NOT_FOUND},
    {"Short", "--exe short", EXE_UNKNOWN_VERSION},  // cut inside the tables, long before the signature
    {"ShortBuild0", "--build 0 --exe short", EXE_UNKNOWN_VERSION},
};

class StandinExe : public ::testing::TestWithParam<StandinExeCase> {};

TEST_P(StandinExe, IsIdentifiedAsItsBuild) {
  const std::string folder = MakeStandin(GetParam().options);
  EXPECT_EQ(IdentifyGameExe(folder), GetParam().expected);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Identify, StandinExe, ::testing::ValuesIn(STANDIN_EXE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// An executable of `size` bytes, zero but for the signature text at `offset`.
void WriteExe(const std::string& folder, size_t size, uint32_t offset, const std::string& signature) {
  std::vector<uint8_t> bytes(size, 0);
  // The text is cut off at the end of the file, so a size smaller than the offset plus 28 gives a
  // partial signature and not a write past the buffer.
  for (size_t i = 0; i < signature.size() && offset + i < size; ++i) bytes[offset + i] = static_cast<uint8_t>(signature[i]);
  WriteWholeFile(folder + "/ZRV.EXE", bytes);
}

struct SignatureCase {
  const char* name;
  // Chosen apart from the offset, so that the length rule can be tested with the whole signature
  // present.
  size_t size;
  uint32_t offset;
  std::string signature;
  GameExeStatus expected;
};

// The text is taken by value, so the shared SIGNATURE stays as it is for the other cases.
std::string WithByte(std::string text, size_t index, char c) {
  text[index] = c;
  return text;
}

// A file of offset + 28 bytes already holds the whole signature and is still refused. Index 26 is
// the last byte compared, so a change at index 27 goes unnoticed and one at 26 does not.
const SignatureCase SIGNATURE_CASES[] = {
    // The file must be longer than the offset + 28: 29 bytes past it, not 28.
    {"ExactlyOffsetPlus28IsTooShort", V100_SIGNATURE + 28, V100_SIGNATURE, SIGNATURE, EXE_UNKNOWN_VERSION},
    {"OffsetPlus29IsLongEnough", V100_SIGNATURE + 29, V100_SIGNATURE, SIGNATURE, EXE_V100},
    {"Build1AtItsOffset", V113_SIGNATURE + 29, V113_SIGNATURE, SIGNATURE, EXE_V113},
    {"Build1TooShortByOne", V113_SIGNATURE + 28, V113_SIGNATURE, SIGNATURE, EXE_UNKNOWN_VERSION},
    {"LastByteIsNotCompared", V100_SIGNATURE + 100, V100_SIGNATURE, WithByte(SIGNATURE, 27, 'x'), EXE_V100},
    {"TwentySeventhByteIsCompared", V100_SIGNATURE + 100, V100_SIGNATURE, WithByte(SIGNATURE, 26, 'x'), EXE_UNKNOWN_VERSION},
    {"FirstByteIsCompared", V100_SIGNATURE + 100, V100_SIGNATURE, WithByte(SIGNATURE, 0, ' '), EXE_UNKNOWN_VERSION},
    {"OneByteOffIsNotRecognised", V100_SIGNATURE + 100, V100_SIGNATURE + 1, SIGNATURE, EXE_UNKNOWN_VERSION},
    {"EmptyFile", 0, 0, "", EXE_UNKNOWN_VERSION},
};

class Signature : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(Signature, DecidesTheBuild) {
  const SignatureCase& c = GetParam();
  const std::string folder = MakeTestFolder();
  WriteExe(folder, c.size, c.offset, c.signature);
  EXPECT_EQ(IdentifyGameExe(folder), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Identify, Signature, ::testing::ValuesIn(SIGNATURE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Identify, ASignatureAtBothOffsetsIsBuild0) {
  const std::string folder = MakeTestFolder();
  // The size is reckoned from the higher offset, so both copies fit and both length checks are
  // met. The result then depends only on which build is tried first.
  std::vector<uint8_t> bytes(V113_SIGNATURE + 64, 0);
  std::copy(SIGNATURE.begin(), SIGNATURE.end(), bytes.begin() + V100_SIGNATURE);
  std::copy(SIGNATURE.begin(), SIGNATURE.end(), bytes.begin() + V113_SIGNATURE);
  WriteWholeFile(folder + "/ZRV.EXE", bytes);
  EXPECT_EQ(IdentifyGameExe(folder), EXE_V100);
}

TEST(Identify, TheExecutableIsFoundWithoutRegardToCase) {
  const std::string folder = MakeTestFolder();
  WriteExe(folder, V100_SIGNATURE + 29, V100_SIGNATURE, SIGNATURE);
  // Written under the usual name and then renamed, so the content is known to be good and only the
  // spelling differs.
  std::filesystem::rename(folder + "/ZRV.EXE", folder + "/zrv.exe");
  EXPECT_EQ(IdentifyGameExe(folder), EXE_V100);
}

TEST(Identify, NoFolderOrAFolderNamedLikeTheExecutableIsNotFound) {
  const std::string folder = MakeTestFolder();
  EXPECT_EQ(IdentifyGameExe(""), EXE_NOT_FOUND);
  EXPECT_EQ(IdentifyGameExe(folder + "/nowhere"), EXE_NOT_FOUND);
  // The name matches but it is a directory, which must count as no executable rather than as an
  // unknown version.
  std::filesystem::create_directory(folder + "/ZRV.EXE");
  EXPECT_EQ(IdentifyGameExe(folder), EXE_NOT_FOUND);
}

// --- Save-state file -------------------------------------------------------------------------

struct StandinSaveCase {
  const char* name;
  const char* options;
  SaveGameStatus expected;
};

// A wrong size with a sound trailer counts as missing, not damaged; damaged is kept for a trailer
// that does not match.
const StandinSaveCase STANDIN_SAVE_CASES[] = {
    {"Layout0", "--save-layout 0", SAVE_V100},
    {"Layout1", "--save-layout 1", SAVE_V113},
    {"Missing", "--save missing", SAVE_MISSING},
    {"Damaged", "--save damaged", SAVE_DAMAGED},
    {"Damaged0", "--save-layout 0 --save damaged", SAVE_DAMAGED},
    {"WrongSize", "--save wrong-size", SAVE_MISSING},
    {"WrongSize0", "--save-layout 0 --save wrong-size", SAVE_MISSING},
};

class StandinSave : public ::testing::TestWithParam<StandinSaveCase> {};

TEST_P(StandinSave, HasItsStatus) {
  const std::string folder = MakeStandin(GetParam().options);
  EXPECT_EQ(CheckSaveGameFile(folder), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Identify, StandinSave, ::testing::ValuesIn(STANDIN_SAVE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A save-state file of `size` bytes with a correct trailer, or a wrong one.
void WriteSave(const std::string& folder, size_t size, bool correctTrailer) {
  // The trailer is computed here: the program itself never seals a save-state file of a size the
  // game does not write.
  std::vector<uint8_t> bytes(size, 0x11);
  // Below four bytes the subtraction in the next line would wrap round to a huge length. A failed
  // ASSERT leaves only this helper, not the test that called it.
  ASSERT_GE(size, 4u);
  // The sums cover everything except the four bytes that will hold them.
  const ChecksumTrailer trailer = ChecksumOf(bytes.data(), size - 4);
  // The plain sum comes first and the rotating one second, both with the low byte first.
  bytes[size - 4] = static_cast<uint8_t>(trailer.byteSum);
  bytes[size - 3] = static_cast<uint8_t>(trailer.byteSum >> 8);
  bytes[size - 2] = static_cast<uint8_t>(trailer.rotating);
  bytes[size - 1] = static_cast<uint8_t>(trailer.rotating >> 8);
  // Flipping one bit of the last byte spoils the rotating sum alone. The byte sum still matches,
  // so a reader that checked just that one would miss the damage.
  if (!correctTrailer) bytes.back() ^= 1;
  WriteWholeFile(folder + "/F1GSTATE.SAV", bytes);
}

TEST(Identify, TheSaveStateLayoutComesFromTheSize) {
  const std::string folder = MakeTestFolder();
  WriteSave(folder, 88138, true);
  EXPECT_EQ(CheckSaveGameFile(folder), SAVE_V100);
  // Written over the first file in the same folder, so the second answer must come from reading
  // the file again.
  WriteSave(folder, 88334, true);
  EXPECT_EQ(CheckSaveGameFile(folder), SAVE_V113);
}

TEST(Identify, ACorrectTrailerOnAnotherSizeCountsAsMissing) {
  const std::string folder = MakeTestFolder();
  // These are the sizes one byte to either side of both layouts. Size 4 is a trailer with nothing
  // before it, whose sums are taken over no bytes at all.
  for (size_t size : {88139u, 88137u, 88333u, 88335u, 4u}) {
    WriteSave(folder, size, true);
    EXPECT_EQ(CheckSaveGameFile(folder), SAVE_MISSING) << size;
  }
}

TEST(Identify, AWrongTrailerIsDamagedWhateverTheSize) {
  const std::string folder = MakeTestFolder();
  // The trailer is judged before the size: 1000 bytes with a wrong trailer are damaged, while
  // another size with a correct trailer counts as missing.
  for (size_t size : {88138u, 88334u, 1000u}) {
    WriteSave(folder, size, false);
    EXPECT_EQ(CheckSaveGameFile(folder), SAVE_DAMAGED) << size;
  }
}

TEST(Identify, ASaveStateFileTooShortForATrailerIsDamaged) {
  const std::string folder = MakeTestFolder();
  // Two bytes cannot hold the four-byte trailer, so the file must be reported as damaged without
  // reading in front of its start.
  WriteWholeFile(folder + "/F1GSTATE.SAV", std::vector<uint8_t>{1, 2});
  EXPECT_EQ(CheckSaveGameFile(folder), SAVE_DAMAGED);
  // With no game folder there is no file to judge, so the answer is missing and not damaged.
  EXPECT_EQ(CheckSaveGameFile(""), SAVE_MISSING);
}

// --- Paths and sizes -----------------------------------------------------------------------------

TEST(GameFiles, PathsFollowTheGameFormats) {
  // The paths are joined with a backslash whatever system the tests run on.
  EXPECT_EQ(GameExePath("C:\\Jeux\\Zarvora"), "C:\\Jeux\\Zarvora\\ZRV.EXE");
  EXPECT_EQ(GameSavePath("C:\\Jeux\\Zarvora"), "C:\\Jeux\\Zarvora\\F1GSTATE.SAV");
}

TEST(GameFiles, MakeGameExePathRefusesAPathThatWouldBeCut) {
  GameApp game;
  char buffer[PATH_CAPACITY];
  // 251 characters + "\ZRV.EXE" = 259: fits; one more would need 260 and a cut.
  const std::string fits(251, 'a');
  // The folder is set directly, as the path is only put together here and no file is opened.
  std::strcpy(game.app.gameFolder, fits.c_str());
  ASSERT_TRUE(MakeGameExePath(game.app, buffer));
  EXPECT_EQ(std::string(buffer), fits + "\\ZRV.EXE");
  const std::string tooLong(252, 'a');
  std::strcpy(game.app.gameFolder, tooLong.c_str());
  // The buffer still holds the path from the call above. A refusal has to empty it, so a caller
  // that overlooks the result does not go on with an old or shortened path.
  EXPECT_FALSE(MakeGameExePath(game.app, buffer));
  EXPECT_STREQ(buffer, "");
}

TEST(GameFiles, GetFileSizeGivesTheLengthOrZero) {
  const std::string folder = MakeTestFolder();
  WriteWholeFile(folder + "/f.bin", std::vector<uint8_t>(1234, 7));
  EXPECT_EQ(GetFileSize(folder + "/f.bin"), 1234u);
  // A missing file gives 0 just as an empty one does, so the size alone cannot tell the two apart.
  EXPECT_EQ(GetFileSize(folder + "/none.bin"), 0u);
}

}  // namespace
