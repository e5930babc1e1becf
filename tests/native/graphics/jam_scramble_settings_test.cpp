// The learned scramble constants kept in the settings file with their game folder.
#include "graphics/jam_scramble_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file_system.h"
#include "platform/settings_file.h"
#include "test_support.h"

namespace {

std::string MakeGame(const std::string& folder, const std::string& options) {
  EXPECT_EQ(RunBuiltProgram("velarik-standin", "'" + folder + "' " + options), 0);
  ForgetGameJamScrambles();
  return folder;
}

TEST(JamScrambleSettings, LearnedConstantsAreKeptWithTheirFolderAndUsedAtTheNextStart) {
  const std::string root = MakeTestFolder();
  const std::string settings = root + "/Velarik.ini";
  const std::string game = MakeGame(root + "/game", "--scramble 0xCAFEF00D,0x41C64E6D");
  // The start value is odd on purpose: learning gives it back with its lowest bit set, so an even
  // one such as 4 would return as 5 and fail the exact comparison.
  const JamScrambleKey other{0xCAFEF00Du, 0x41C64E6Du};

  GameJamScramble s = ResolveGameJamScramble(settings, game);
  EXPECT_TRUE(s.learned);
  EXPECT_EQ(s.key, other);
  // Both values are stored as upper-case hexadecimal without a 0x prefix.
  EXPECT_EQ(ReadProfileString(settings, "Configuration", "JamStart", ""), "CAFEF00D");
  EXPECT_EQ(ReadProfileString(settings, "Configuration", "JamMultiplier", ""), "41C64E6D");
  JamScrambleKey kept;
  ASSERT_TRUE(ReadKeptJamScramble(settings, game, kept));
  EXPECT_EQ(kept, other);
  EXPECT_FALSE(ReadKeptJamScramble(settings, root + "/elsewhere", kept)) << "another game's folder";

  // The next start takes them from the settings (they still explain the files) and uses them.
  ForgetGameJamScrambles();
  s = ResolveGameJamScramble(settings, game);
  EXPECT_TRUE(s.learned);
  // This lookup is given no settings path, only the folder.
  EXPECT_EQ(GameJamScrambleFor(game).key, other);
}

TEST(JamScrambleSettings, KeptConstantsThatNoLongerFitAreLearnedAgain) {
  const std::string root = MakeTestFolder();
  const std::string settings = root + "/Velarik.ini";
  const std::string game = MakeGame(root + "/game", "--scramble 0x11111111,0x2545F491");
  // Plants a key that the game's files were not written with. Resolving has to test it against
  // them, learn the real one and replace the stored value too.
  ASSERT_TRUE(KeepJamScramble(settings, game, JamScrambleKey{0x33333333u, 0x5851F42Du}));
  const GameJamScramble s = ResolveGameJamScramble(settings, game);
  EXPECT_EQ(s.key, (JamScrambleKey{0x11111111u, 0x2545F491u}));
  EXPECT_EQ(ReadProfileString(settings, "Configuration", "JamStart", ""), "11111111");
}

TEST(JamScrambleSettings, TheBuiltInConstantsAreNeverWritten) {
  const std::string root = MakeTestFolder();
  const std::string settings = root + "/Velarik.ini";
  const std::string game = MakeGame(root + "/game", "");
  const GameJamScramble s = ResolveGameJamScramble(settings, game);
  EXPECT_FALSE(s.learned);
  // Nothing else here creates the settings file, so its absence shows that resolving wrote no
  // entry at all.
  EXPECT_FALSE(FileExists(settings));
}

}  // namespace
