// Which game's scramble key a Software JAM path takes: the folder before its Software texture
// folder, compared as the game's file system compares names (any case, either slash, trailing
// separators ignored); the built-in key for a path outside any game.
#include <gtest/gtest.h>

#include <string>

#include "graphics/jam_scramble.h"
#include "graphics/jam_scramble_game.h"

namespace {

const JamScrambleKey FIRST{0x11111111u, 0x01000193u};
const JamScrambleKey SECOND{0x22222223u, 0x9E3779B1u};

GameJamScramble Learned(const JamScrambleKey& key) {
  GameJamScramble s;
  s.key = key;
  s.learned = true;
  return s;
}

}  // namespace

TEST(JamScramblePath, APathTakesTheKeyOfTheGameThatHoldsIt) {
  ForgetGameJamScrambles();
  UseGameJamScramble("C:\\Games\\Zrv", Learned(FIRST));
  UseGameJamScramble("/srv/zrv2/", Learned(SECOND));
  const struct {
    const char* path;
    JamScrambleKey key;
  } cases[] = {
      {"C:\\Games\\Zrv\\ZRVJAMS\\Liveries\\WILLIA98.JAM", FIRST},
      {"c:/games/ZRV/zrvjams/liveries/willia98.jam", FIRST},
      {"C:\\Games\\Zrv\\\\ZRVJAMS\\main\\Pc-extr1.JAM", FIRST},  // a doubled separator is a trailing one
      {"/srv/zrv2\\ZRVJAMS\\GenJam\\Podgen04.JAM", SECOND},
      {"/SRV/ZRV2/ZrvJams/x.jam", SECOND},
      {"/srv/zrv2/ZRVJAMS/copy/C:\\Games\\Zrv\\ZRVJAMS\\x.JAM", JAM_SCRAMBLE_BUILT_IN},  // the last one decides
      {"C:\\Games\\Zrv2\\ZRVJAMS\\x.JAM", JAM_SCRAMBLE_BUILT_IN},  // another folder, never learned: no files
      {"C:\\Games\\Zrv\\ZRVJAMSH\\Liveries\\WILLIA98.JAM", JAM_SCRAMBLE_BUILT_IN},  // Hardware folder
      {"\\ZRVJAMS\\x.JAM", JAM_SCRAMBLE_BUILT_IN},                                  // no game folder before it
      {"C:\\Games\\Zrv\\x.JAM", JAM_SCRAMBLE_BUILT_IN},
      {"", JAM_SCRAMBLE_BUILT_IN},
  };
  for (const auto& c : cases) EXPECT_EQ(JamScrambleKeyForPath(c.path), c.key) << c.path;
  // A key changed for the folder (as a relearning does) is the one the next read takes.
  UseGameJamScramble("c:/games/zrv\\", Learned(SECOND));
  EXPECT_EQ(JamScrambleKeyForPath("C:\\Games\\Zrv\\ZRVJAMS\\Liveries\\WILLIA98.JAM"), SECOND);
  ForgetGameJamScrambles();
  EXPECT_EQ(JamScrambleKeyForPath("/srv/zrv2/ZRVJAMS/x.jam"), JAM_SCRAMBLE_BUILT_IN);
  ForgetGameJamScrambles();
}
