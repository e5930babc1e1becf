// Our settings-file code against the system's profile functions: the same writes through
// WritePrivateProfileStringA and through WriteProfileString must leave the same bytes, and reads
// through GetPrivateProfileStringA / GetPrivateProfileIntA and ours must agree on the same files.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/settings_file.h"
#include "win_test_support.h"

namespace {

// A byte string with embedded zero bytes (UTF-16 files).
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
  // N counts the zero that closes the literal, hence N - 1. The length has to be passed: built
  // from the pointer alone, the string would end at the first embedded zero, after three bytes for
  // a UTF-16 file that begins FF FE 5B 00.
  return std::string(literal, N - 1);
}

// The arguments of one write, handed unchanged to both sides. The pointers are not owned; the
// table fills them with string literals, which live as long as the program.
struct Write {
  const char* section;
  const char* key;
  const char* value;
};

// One starting file and the writes applied to it in order, each on top of what the previous one
// left. An initial of nullopt and an empty string are different starts: no file at all, and a file
// of zero bytes.
struct WriteScenario {
  const char* name;
  std::optional<std::string> initial;  // none: the file does not exist
  std::vector<Write> writes;
  // Where the system's rewrite changes the file's meaning (it drops a "[]" line and the keys
  // under it come alive), ours keeps it: the file ours leaves, compared instead of the system's.
  std::optional<std::string> oursKeepsMeaning = std::nullopt;
};

// One lookup in one file. No expected result is stored, because the system's answer is the
// expectation. The defaultValue serves the text read only; the number read is given defaults of
// its own by the test.
struct ReadCase {
  std::optional<std::string> file;
  const char* section;
  const char* key;
  const char* defaultValue;
};

// Turns bytes into printable text, so that a failed comparison shows line ends, control characters
// and accented bytes instead of hiding them. A line "k=é" in Windows-1252 with its CR LF comes out
// as k=\xE9\r\n, all in visible characters.
std::string Escaped(const std::string& bytes) {
  std::string out;
  // The byte must be unsigned: E9 is then 233 and falls in the hex branch as two digits. As a
  // negative signed char it would be widened to FFFFFFE9 when formatted, and cut off by the small
  // buffer.
  for (unsigned char c : bytes) {
    char hex[8];
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 32 || c > 126) {
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string FileText(const std::string& path) {
  std::vector<uint8_t> bytes;
  // A file that can't be read gets a text of its own, so it differs from an empty file, while two
  // missing files still compare equal.
  if (!ReadWholeFile(path, bytes)) return "<no file>";
  return std::string(bytes.begin(), bytes.end());
}

// Puts the file in the state a case starts from; without a text that means no file, which is why
// the deletion comes first and is not conditional. The ASSERT inside needs a void function, and
// when it fails it leaves only this helper: the calling test goes on, already marked as failed.
void PutFile(const std::string& path, const std::optional<std::string>& text) {
  DeleteFileAt(path);
  if (text) {
    ASSERT_TRUE(WriteNewFile(path, text->data(), text->size()));
  }
}

// The accented letter is written as its single Windows-1252 byte, so the content does not depend
// on the encoding of this source file. The escape ends by itself at the p, which is no hex digit;
// before a letter from a to f the literal would have to be split.
const std::string CONFIG = "[Configuration]\r\nZRVR\xE9p=C:\\Jeux\\Zarvora\\\r\nDisclaimer=113\r\n";

// The table is built on the first call, from a running test, when CONFIG at namespace scope has
// already been constructed. To add a scenario, give the start and the writes; the system supplies
// the expected bytes. Only the empty section name scenario brings its own expectation: foo=1 under
// "[]" is not taken for a key of Sec, so a new [Sec] with foo=2 is added after it.
const std::vector<WriteScenario>& WriteScenarios() {
  static const std::vector<WriteScenario> scenarios = {
      {"new file", std::nullopt, {{"Configuration", "Disclaimer", "114"}}},
      {"empty file", std::string(), {{"Configuration", "Disclaimer", "114"}}},
      {"blank lines only", std::string("\r\n\r\n"), {{"Sec", "k", "v"}}},
      {"new key in a new file, then a second section",
       std::nullopt,
       {{"Configuration", "Disclaimer", "114"}, {"Directorys", "Ouvrir un Car Set", "C:\\Sets\\"}}},
      {"new section after a file without a final line end",
       std::string("[Sec]\r\nkey=old"),
       {{"Other", "k", "v"}}},
      {"new section after blank lines", std::string("[Sec]\r\nkey=old\r\n\r\n\r\n"), {{"Other", "k", "v"}}},
      {"existing key replaced", CONFIG, {{"Configuration", "Disclaimer", "115"}}},
      {"key case differs", CONFIG, {{"Configuration", "DISCLAIMER", "2"}}},
      {"section case differs", CONFIG, {{"CONFIGURATION", "disclaimer", "3"}}},
      {"accented key case differs (Wine folds only ASCII)", CONFIG, {{"Configuration", "ZRVR\xC9P", "D:\\"}}},
      {"accented game folder", std::nullopt, {{"Configuration", "ZRVR\xE9p", "C:\\Jeux\\Zarvora\\"}}},
      {"Windows-1252 specials", std::nullopt, {{"Sec", "k", "\x80\x81\x8D\x9F\xFF"}}},
      {"same value: nothing rewritten",
       std::string("[Sec]\r\nkey=old \r\n\r\n[B]\r\nx=1\r\n"),
       {{"SEC", "Key", "old"}}},
      {"same value after leading spaces",
       std::string("[Sec]\r\nkey=old\r\n\r\n[B]\r\n"),
       {{"Sec", "key", "   old"}}},
      {"quoted value differs from the bare one",
       std::string("[Sec]\r\nkey=\"old\"\r\n\r\n"),
       {{"Sec", "key", "old"}}},
      {"values with quotes", std::nullopt, {{"Sec", "a", "\"q\""}, {"Sec", "b", "'x"}, {"Sec", "c", "\"\""}}},
      {"spaces around names and values",
       std::string("[Sec]\r\nfoo=1\r\n"),
       {{"  Sec  ", "  foo  ", "  spaced  "}, {" New ", "  k  ", " v "}, {"Sec", " sp ", "x"}}},
      {"spaces in the file",
       std::string("  [ Sec ]  \r\n  key  =  old  \r\n\t k2\t=\tv\t\r\n"),
       {{"Sec", "key", "new"}}},
      {"key without equals sign gets a value",
       std::string("[Sec]\r\nkey\r\nfoo=1\r\n"),
       {{"Sec", "key", "new"}}},
      {"key without equals sign kept",
       std::string("[Sec]\r\nkey\r\nfoo=1\r\n;comment\r\n"),
       {{"Sec", "bar", "new"}}},
      {"empty value", std::string("[Sec]\r\nfoo=1\r\nbar=\r\n"), {{"Sec", "foo", ""}, {"Sec", "bar", ""}}},
      {"empty value over a key without equals sign",
       std::string("[Sec]\r\nkey\r\n\r\n"),
       {{"Sec", "key", ""}}},
      {"lines before the first section",
       std::string("top=1\r\njunk line\r\n[Sec]\r\nfoo=1\r\n"),
       {{"Sec", "foo", "2"}}},
      {"broken section header", std::string("[Sec\r\nfoo=1\r\n"), {{"Sec", "foo", "2"}}},
      {"header with text after it",
       std::string("[Sec] tail\r\nfoo=1\r\n[A]]\r\n"),
       {{"A]", "k", "v"}, {"Sec", "foo", "3"}}},
      {"empty section name", std::string("[]\r\nfoo=1\r\n"), {{"Sec", "foo", "2"}},
       std::string("[]\r\nfoo=1\r\n[Sec]\r\nfoo=2\r\n")},
      {"duplicate sections and keys",
       std::string("[Sec]\r\nfoo=1\r\nfoo=9\r\n[sec]\r\nfoo=2\r\n"),
       {{"Sec", "foo", "3"}}},
      {"new key goes to the end of its section",
       std::string("[Sec]\r\nkey=old\r\n\r\n[B]\r\nx=1\r\n"),
       {{"Sec", "new", "v"}, {"B", "new", "w"}}},
      {"LF and CR line ends", std::string("[Sec]\nfoo=1\rbar=2\n\n"), {{"Sec", "foo", "2"}}},
      {"control-Z and tabs",
       std::string("[Sec]\r\n\x1Az=1\x1A\r\n\tk\t=\tv\t\r\n\v\fw=2\r\n"),
       {{"Sec", "z", "5"}}},
      {"no-break spaces are not spaces",
       std::string("[Sec]\r\n\xA0nb\xA0=\xA0v\xA0\r\n"),
       {{"Sec", "nb", "1"}}},
      {"UTF-8 file with a byte-order mark",
       std::string("\xEF\xBB\xBF[Sec]\r\nfoo=\xC3\xA9\r\n"),
       {{"Sec", "bar", "\xE9t\xE9"}}},
      {"UTF-16 file with a byte-order mark",
       Bytes("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0"),
       {{"S", "k", "w\xE9"}}},
      {"dialog folders",
       CONFIG,
       {{"Directorys", "Ouvrir un Car Set", "C:\\Sets\\"},
        {"Directorys", "Importer un Bitmap", "D:\\Images\\"},
        {"directorys", "OUVRIR UN CAR SET", "E:\\"}}},
  };
  return scenarios;
}

// Every row goes through both the text read and the number read, so the rows meant for text also
// check what a number read makes of words, and the number rows also check the text returned. In
// the row with control characters the literal is split before the 8, because \x028 would be read
// as one escape and the digit would be lost.
const std::vector<ReadCase>& ReadCases() {
  static const std::vector<ReadCase> cases = {
      {std::nullopt, "Configuration", "Disclaimer", "DEF"},
      {std::nullopt, "Configuration", "Disclaimer", "DEF   "},
      {std::nullopt, "Configuration", "Disclaimer", "  \"quoted\"  "},
      {CONFIG, "Configuration", "ZRVR\xE9p", "%$"},
      {CONFIG, "configuration", "zrvr\xE9p", "%$"},
      {CONFIG, "Configuration", "ZRVR\xC9P", "%$"},
      {CONFIG, "Configuration", "Missing", "%$"},
      {CONFIG, "Missing", "Disclaimer", "%$"},
      {CONFIG, "Configuration", "Disclaimer", ""},
      {std::string("[Sec]\r\nkey =  val  \r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\nkey=v\r\n"), "  Sec  ", "  key  ", "DEF"},
      {std::string("[Sec]\r\nkey=\"val\"\r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\nkey=' val '\r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\nkey= \" val \" \r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\nkey=\"val\r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\nkey=\"val'\r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\nkey=\"\r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\nkey=\"\"\r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\nkey=\"va\"l\"\r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\nkey\r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\nkey=\r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\nkey=   \r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\nk=e=y\r\n"), "Sec", "k", "DEF"},
      {std::string("[Sec]\r\nkey = = v\r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\n=v\r\n"), "Sec", "", "DEF"},
      {std::string("[Sec]\r\n;key=v\r\n"), "Sec", ";key", "DEF"},
      {std::string("[Sec]\r\nkey=v;comment\r\n"), "Sec", "key", "DEF"},
      {std::string("[ Sec ]\r\nkey=v\r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec] junk\r\nkey=v\r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec\r\nkey=v\r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]]\r\nkey=v\r\n"), "Sec]", "key", "DEF"},
      {std::string("[Sec]\r\n[Other]\r\nkey=v\r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\n  [Other]  \r\nkey=v\r\n"), "Other", "key", "DEF"},
      {std::string("[Sec]\r\nkey=1\r\nkey=2\r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\nkey=1\r\n[sec]\r\nk2=3\r\n"), "Sec", "k2", "DEF"},
      {std::string("top=1\r\n[Sec]\r\nkey=v\r\n"), "", "top", "DEF"},
      {std::string("[\xC9t\xE9]\r\nk=x\r\n"), "\xE9T\xC9", "K", "DEF"},
      {std::string("[\xC9t\xE9]\r\nk=x\r\n"), "\xC9t\xE9", "K", "DEF"},
      {std::string("[Sec]\nkey=v\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\rkey=v\r"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\nkey=v\tx\t\r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\nkey=\xA0v\xA0\r\n"), "Sec", "key", "DEF"},
      {std::string("[Sec]\r\n\x1Akey=v\x1A\r\n"), "Sec", "key", "DEF"},
      {std::string("\xEF\xBB\xBF[Sec]\r\nkey=\xC3\xA9\xE2\x82\xAC\xE4\xB8\x80\r\n"), "Sec", "key", "DEF"},
      {Bytes("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\xE9\0\r\0\n\0"), "S", "k", "DEF"},
      {Bytes("\xFE\xFF\0[\0S\0]\0\r\0\n\0k\0=\0\xE9\0\r\0\n"), "s", "K", "DEF"},
      // Numbers.
      {std::string("[N]\r\nk=  -12abc\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=+7\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=abc\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=-\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=--5\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=- 5\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=1 2\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=017\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=0x1f\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=0X1f\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=0x\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=0b101\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=0o17\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=2147483648\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=-2147483649\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=4294967297\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=\"-3\"\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=\" 5\"\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=''\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=000000000000000000000000000012\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=\"0000000000000000000000000012\"\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=\"00000000000000000000000000012\"\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=\"000000000000000000000000000012\"\r\n"), "N", "k", ""},
      {std::string("[N]\r\nk=\x01\x02"
                   "8\r\n"),
       "N", "k", ""},
      {std::string("[Configuration]\r\nDisclaimer=2\r\n"), "Configuration", "Disclaimer", ""},
  };
  return cases;
}

// The reference answer for a text read. The call returns the number of characters copied without
// the terminating zero, and the string is built from that count, so an empty value gives an empty
// string.
std::string SystemRead(const std::string& path, const ReadCase& c) {
  // The filler is not zero, so a count larger than what was really written would show up as #
  // characters in the comparison. The size is far above any value in the table; a longer one would
  // be cut by the system and would no longer be a fair reference.
  std::vector<char> buffer(4096, '#');
  const DWORD n = GetPrivateProfileStringA(c.section, c.key, c.defaultValue, buffer.data(),
                                           static_cast<DWORD>(buffer.size()), path.c_str());
  return std::string(buffer.data(), n);
}

}  // namespace

// Gives the same writes to the system and to our code on two files that start out identical, and
// compares the results after each write, so a difference is reported at the write that caused it
// and not only at the end of the scenario.
TEST(SettingsFileAgainstSystem, WritesLeaveTheSameBytes) {
  const std::string dir = MakeTestFolderAnsi();
  int number = 0;
  for (const WriteScenario& scenario : WriteScenarios()) {
    SCOPED_TRACE(scenario.name);
    // A fresh pair of names per scenario, so that no cached copy of an earlier file can play a part.
    const std::string theirs = dir + "\\system" + std::to_string(number) + ".ini";
    const std::string ours = dir + "\\ours" + std::to_string(number) + ".ini";
    ++number;
    // Both files get the same start from the same helper, so a later difference can come only from
    // the two writers.
    PutFile(theirs, scenario.initial);
    PutFile(ours, scenario.initial);
    for (const Write& w : scenario.writes) {
      SCOPED_TRACE(std::string(w.section) + " / " + w.key + " = " + w.value);
      // The system returns a BOOL, turned into a bool here so that the two results can be
      // compared. A refusal counts as agreement as long as both sides refuse.
      const bool systemOk = WritePrivateProfileStringA(w.section, w.key, w.value, theirs.c_str()) != FALSE;
      const bool ourOk = WriteProfileString(ours, w.section, w.key, w.value);
      EXPECT_EQ(ourOk, systemOk);
      // The fixed text is compared after every write of the scenario, not just the last. A
      // scenario that uses it should therefore have a single write, or writes that all leave that
      // same file.
      if (scenario.oursKeepsMeaning)
        EXPECT_EQ(Escaped(FileText(ours)), Escaped(*scenario.oursKeepsMeaning));
      else
        EXPECT_EQ(Escaped(FileText(ours)), Escaped(FileText(theirs)));
    }
  }
}

// Reads each case's file once as text and twice as a number, through both implementations. Nothing
// is written between the reads, so both sides look at the same bytes.
TEST(SettingsFileAgainstSystem, ReadsGiveTheSameTextAndNumbers) {
  const std::string dir = MakeTestFolderAnsi();
  int number = 0;
  for (const ReadCase& c : ReadCases()) {
    // Each case has a file name of its own, read0.ini, read1.ini and so on, so that nothing
    // remembered about an earlier file can answer for this one.
    const std::string path = dir + "\\read" + std::to_string(number++) + ".ini";
    SCOPED_TRACE(c.file ? Escaped(*c.file) : std::string("<no file>"));
    SCOPED_TRACE(std::string(c.section) + " / " + c.key + " default \"" + c.defaultValue + "\"");
    PutFile(path, c.file);
    EXPECT_EQ(Escaped(ReadProfileString(path, c.section, c.key, c.defaultValue)),
              Escaped(SystemRead(path, c)));
    // Two defaults tell a number found in the file from a fallback: a result that follows the
    // default from 77 to -5 was not read from the key. The negative one also checks that the sign
    // survives.
    for (int defaultNumber : {77, -5}) {
      // The system returns an unsigned number, so a default of -5 comes back as 4294967291; the
      // cast makes it -5 again before the comparison.
      EXPECT_EQ(ReadProfileInt(path, c.section, c.key, defaultNumber),
                static_cast<int>(GetPrivateProfileIntA(c.section, c.key, defaultNumber, path.c_str())));
    }
  }
}

// Crosses the two implementations: the system reads the file we wrote, and we read the file the
// system wrote. The accented key and the trailing backslash of the folder have to survive in both
// directions.
TEST(SettingsFileAgainstSystem, EachSideReadsWhatTheOtherWrote) {
  const std::string dir = MakeTestFolderAnsi();
  const std::string theirs = dir + "\\system.ini";
  const std::string ours = dir + "\\ours.ini";
  // The writes are asserted, not just expected: without the files both reads could only return the
  // default, and the failures below would say nothing about the formats.
  ASSERT_TRUE(
      WritePrivateProfileStringA("Configuration", "ZRVR\xE9p", "C:\\Jeux\\Zarvora\\", theirs.c_str()));
  ASSERT_TRUE(WriteProfileString(ours, "Configuration", "ZRVR\xE9p", "C:\\Jeux\\Zarvora\\"));
  std::string buffer(32768, '\0');  // the system says nothing of the size a value needs
  // The buffer's full size is passed to the call first, and the string is then shortened to the
  // count returned, which removes the unused zeros. The default "%$" differs from the folder, so a
  // key that is not found fails the comparison.
  buffer.resize(GetPrivateProfileStringA("Configuration", "ZRVR\xE9p", "%$", buffer.data(),
                                         static_cast<DWORD>(buffer.size()), ours.c_str()));
  EXPECT_EQ(buffer, "C:\\Jeux\\Zarvora\\");
  // The section is asked for in lower case although it was written with a capital, so this also
  // checks that our lookup ignores the case of section names in a file made by the system.
  EXPECT_EQ(ReadProfileString(theirs, "configuration", "ZRVR\xE9p", "%$"), "C:\\Jeux\\Zarvora\\");
}

// Nothing here creates the subfolder, so both writers must report failure rather than make it
// themselves. Each result is checked against false on its own; comparing them with each other
// would also pass if both succeeded.
TEST(SettingsFileAgainstSystem, AMissingFolderFailsOnBothSides) {
  const std::string path = MakeTestFolderAnsi() + "\\missing\\P.INI";
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", path.c_str()));
  EXPECT_FALSE(WriteProfileString(path, "S", "k", "v"));
}
