// The settings-file rules pinned in bytes. The Windows build checks the same code against the
// system's own profile functions; these cases keep the rules visible in the native build too.
#include "platform/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace {

// Returns the file byte for byte, so the expected strings below also pin line endings, encoding
// and byte order mark.
std::string Text(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// A missing file is created with its section, and a section not yet present is added at the end
// with no blank line before it.
TEST(SettingsFile, WriteCreatesTheFileWithCrLfLines) {
  const std::string ini = MakeTestFolder() + "/P.INI";
  ASSERT_TRUE(WriteProfileString(ini, "Configuration", "Disclaimer", "114"));
  EXPECT_EQ(Text(ini), "[Configuration]\r\nDisclaimer=114\r\n");
  ASSERT_TRUE(WriteProfileString(ini, "Directorys", "Ouvrir un Car Set", "C:\\Sets\\"));
  EXPECT_EQ(Text(ini),
            "[Configuration]\r\nDisclaimer=114\r\n[Directorys]\r\nOuvrir un Car Set=C:\\Sets\\\r\n");
}

// The match takes the section into account: disclaimer=7 under [Other] stays. The key keeps the
// spelling already in the file, Disclaimer, although the caller passed it in lower case with
// spaces around it.
TEST(SettingsFile, WriteReplacesTheFirstMatchIgnoringAsciiCase) {
  const std::string ini = MakeTestFolder() + "/P.INI";
  WriteWholeFile(ini, std::string("[Configuration]\r\nDisclaimer=2\r\n\r\n[Other]\r\ndisclaimer=7\r\n"));
  ASSERT_TRUE(WriteProfileString(ini, "CONFIGURATION", " disclaimer ", "  113"));
  // The whole file is rewritten: the blank line goes, the value loses its leading spaces.
  EXPECT_EQ(Text(ini), "[Configuration]\r\nDisclaimer=113\r\n[Other]\r\ndisclaimer=7\r\n");
}

// The stored value is compared after trimming, so "113  " equals 113 and nothing is written. A
// rewrite would show here, since it would drop the blank line at the end.
TEST(SettingsFile, AnUnchangedValueLeavesTheFileAlone) {
  const std::string ini = MakeTestFolder() + "/P.INI";
  const std::string original = "; mine\r\n[Configuration]\r\nDisclaimer = 113  \r\n\r\n";
  WriteWholeFile(ini, original);
  ASSERT_TRUE(WriteProfileString(ini, "configuration", "DISCLAIMER", "113"));
  EXPECT_EQ(Text(ini), original);
}

// Case is ignored for ASCII letters only. zrvr\xE9p finds ZRVR\xE9p, but \xC9, the capital of
// \xE9, is a different byte and the lookup returns the default.
TEST(SettingsFile, AccentedNamesAreWindows1252AndMatchOnlyInTheirOwnCase) {
  const std::string ini = MakeTestFolder() + "/P.INI";
  ASSERT_TRUE(WriteProfileString(ini, "Configuration", "ZRVR\xE9p", "C:\\Jeux\\Zarvora\\"));
  EXPECT_EQ(Text(ini), "[Configuration]\r\nZRVR\xE9p=C:\\Jeux\\Zarvora\\\r\n");
  EXPECT_EQ(ReadProfileString(ini, "configuration", "zrvr\xE9p", "%$"), "C:\\Jeux\\Zarvora\\");
  EXPECT_EQ(ReadProfileString(ini, "Configuration", "ZRVR\xC9P", "%$"), "%$");
}

// Reading trims blanks around names and values, then removes one pair of matching quotes, which is
// how a value keeps outer spaces. A lone or mismatched quote stays as text.
TEST(SettingsFile, ReadTable) {
  struct Case {
    const char* file;
    const char* section;
    const char* key;
    const char* expected;
  };
  // A key with nothing after the equals sign has an empty value, whereas a key without the sign
  // gives the default. Only the first equals sign splits the line, so k=a=b yields a=b. Lines
  // before any header belong to the section with the empty name, and CR, LF or both end a line.
  const Case cases[] = {
      {"[S]\r\nk =  v  \r\n", "S", "k", "v"},
      {"[S]\r\nk=\"quoted \"\r\n", "S", "k", "quoted "},
      {"[S]\r\nk=' both '\r\n", "S", "k", " both "},
      {"[S]\r\nk=\"mixed'\r\n", "S", "k", "\"mixed'"},
      {"[S]\r\nk=\"\r\n", "S", "k", "\""},
      {"[S]\r\nk\r\n", "S", "k", "DEF"},  // a line without '=' has no value
      {"[S]\r\nk=\r\n", "S", "k", ""},
      {"[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
      {"  [ S ] tail\r\n\tk\t=\tv\r\n", "s", "K", "v"},
      {"[S\r\nk=v\r\n", "S", "k", "DEF"},  // not a section header
      {"top=1\r\n[S]\r\n", "", "top", "1"},
      {"[S]\r\nk=1\r\nk=2\r\n[s]\r\nj=3\r\n", "S", "j", "DEF"},  // only the first section counts
      {"[S]\nk=lf\n", "S", "k", "lf"},
      {"[S]\rk=cr\r", "S", "k", "cr"},
      {"\xEF\xBB\xBF[S]\r\nk=\xC3\xA9\xE4\xB8\x80\r\n", "S", "k",
       "\xE9?"},  // UTF-8 file, read as Windows-1252
  };
  const std::string dir = MakeTestFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteWholeFile(dir + "/t.ini", std::string(c.file));
    // The default is passed with two trailing spaces and expected without them: a default loses
    // its trailing blanks just as a value does.
    EXPECT_EQ(ReadProfileString(dir + "/t.ini", c.section, c.key, "DEF  "), c.expected);
  }
  EXPECT_EQ(ReadProfileString(dir + "/missing.ini", "S", "k", "DEF  "), "DEF");
}

// Text that is present but not a number gives 0; the default 77 is used when the value is empty
// once blanks and quotes are removed. Digits are read up to the first other character, so "1 2"
// gives 1.
TEST(SettingsFile, IntTable) {
  struct Case {
    const char* value;
    int expected;
  };
  // Large numbers wrap at 32 bits: 4294967297 is 2^32 + 1 and gives 1, and -2147483649 wraps round
  // to INT32_MAX. The prefixes 0x, 0b and 0o count in lower case, so 0X1f stops at the X and gives
  // 0, and a plain leading zero does not mean octal.
  const Case cases[] = {
      {"113", 113},
      {"  -12abc", -12},
      {"+7", 7},
      {"abc", 0},
      {"-", 0},
      {"--5", 0},
      {"1 2", 1},
      {"017", 17},
      {"0x1f", 31},
      {"0X1f", 0},
      {"0b101", 5},
      {"0o17", 15},
      {"\"-3\"", -3},
      {"2147483648", INT32_MIN},
      {"4294967297", 1},
      {"-2147483649", INT32_MAX},
      {"000000000000000000000000000012", 1},  // the system reads at most 29 characters
      {"", 77},
      {"''", 77},
      {"   ", 77},
  };
  const std::string dir = MakeTestFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    WriteWholeFile(dir + "/n.ini", std::string("[N]\r\nk=") + c.value + "\r\n");
    EXPECT_EQ(ReadProfileInt(dir + "/n.ini", "N", "k", 77), c.expected);
  }
  EXPECT_EQ(ReadProfileInt(dir + "/n.ini", "N", "missing", 77), 77);
  EXPECT_EQ(ReadProfileInt(dir + "/missing.ini", "N", "k", -4), -4);
}

// The mark decides the encoding on writing as well: the caller passes the single Windows-1252 byte
// \xE9 and the file receives its UTF-8 form \xC3\xA9.
TEST(SettingsFile, KeepsTheByteOrderMarkOfAUtf8File) {
  const std::string ini = MakeTestFolder() + "/u.ini";
  WriteWholeFile(ini, std::string("\xEF\xBB\xBF[S]\r\nk=v\r\n"));
  ASSERT_TRUE(WriteProfileString(ini, "S", "j", "\xE9"));
  EXPECT_EQ(Text(ini), "\xEF\xBB\xBF[S]\r\nk=v\r\nj=\xC3\xA9\r\n");
}

// A folder at the file's path makes the write fail and stays in place. A missing parent folder is
// a failure too, and is not created along the way.
TEST(SettingsFile, NeverOverwritesWhatItCannotRead) {
  const std::string dir = MakeTestFolder();
  std::filesystem::create_directories(dir + "/P.INI");
  EXPECT_FALSE(WriteProfileString(dir + "/P.INI", "S", "k", "v"));
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/P.INI"));
  EXPECT_FALSE(WriteProfileString(dir + "/missing/P.INI", "S", "k", "v"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/missing"));
}
