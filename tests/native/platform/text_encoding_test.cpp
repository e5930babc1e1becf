#include "text/text_encoding.h"

#include <gtest/gtest.h>

TEST(TextEncoding, Windows1252RoundTripsEveryByteThroughUtf8AndUtf16) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
  EXPECT_EQ(Utf16ToCp1252(Cp1252ToUtf16(all)), all);
}

TEST(TextEncoding, HighControlBytesAreTheirWindowsCharacters) {
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // €
  EXPECT_EQ(Cp1252ToUtf8("\x9F"), "\xC5\xB8");      // Ÿ
  EXPECT_EQ(Cp1252ToUtf8("\xE9"), "\xC3\xA9");      // é
  EXPECT_EQ(Cp1252ToUtf16("\x81"), std::u16string(1, u'\x81'));  // one of the five unassigned bytes
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC"), "\x80");
  EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\x80"), "?");  // 一 has no Windows-1252 form
}

TEST(TextEncoding, MalformedUtf8BecomesReplacementCharacters) {
  struct Case {
    const char* utf8;
    const char* cp1252;
  };
  const Case cases[] = {
      {"a\xC3", "a?"},                  // cut sequence
      {"\xC3(", "?("},                  // bad continuation: only the lead byte is lost
      {"\xC0\xAF", "??"},               // overlong "/"
      {"\xE0\x81\x9C", "???"},          // overlong backslash in three bytes
      {"\xC1\x9C", "??"},               // overlong backslash in two bytes
      {"\xED\xA0\x80", "???"},          // a surrogate
      {"\xF4\x90\x80\x80", "????"},     // past U+10FFFF
      {"\xF8\x88\x80\x80\x80", "?????"},
      {"\xF0\x9F\x98\x80!", "?!"},      // a valid four-byte character
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
}

TEST(TextEncoding, LoneSurrogatesNeverMakeInvalidUtf8) {
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'\xDC00', u'a'}), "\xEF\xBF\xBD" "a");
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToCp1252(std::u16string(1, u'\xD800')), "?");
}

TEST(TextEncoding, CaseFoldingCoversTheAccentedLetters) {
  EXPECT_EQ(Cp1252Upper("fran\xE7" "ais.str"), "FRAN\xC7" "AIS.STR");
  EXPECT_EQ(Cp1252Upper("\x9A\x9C\x9E\xFF"), "\x8A\x8C\x8E\x9F");  // š œ ž ÿ
  EXPECT_EQ(Cp1252Upper("\xF7\xDF\xB5"), "\xF7\xDF\xB5");          // ÷ ß µ have no capitals here
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const char upper = Cp1252ToUpper(c);
    if (upper != c) {
      EXPECT_EQ(Cp1252ToLower(upper), c) << b;
    }
  }
}
