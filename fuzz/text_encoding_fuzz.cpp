// Fuzzing the text encodings: any bytes as Windows-1252, UTF-8 or UTF-16 convert without fault;
// Windows-1252 text survives the trip through UTF-8 and UTF-16 unchanged (but for the five
// code points the code page leaves undefined, which come back as themselves or '?'), and the
// case mappings keep the length.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "text/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Any bytes as UTF-8 and as UTF-16 words.
  const std::string ansi = Utf8ToCp1252(bytes);
  std::u16string words(size / 2, u'\0');
  if (!words.empty()) std::memcpy(words.data(), data, 2 * words.size());
  Utf16ToCp1252(words);
  Utf16ToUtf8(words);
  Utf8ToUtf16(bytes);
  // Windows-1252 through the other forms and back.
  const std::string utf8 = Cp1252ToUtf8(bytes);
  const std::string back = Utf8ToCp1252(utf8);
  const std::string back16 = Utf16ToCp1252(Cp1252ToUtf16(bytes));
  Check(back.size() == bytes.size() && back16 == back);
  for (size_t i = 0; i < size; ++i) Check(back[i] == bytes[i] || back[i] == '?');
  Check(Cp1252Upper(bytes).size() == size);
  // The byte-wise case mappings do not depend on the input: every byte value once per run, not
  // every byte of every input.
  static const bool caseMappingsAgree = [] {
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      if (Cp1252ToUpper(Cp1252ToLower(c)) != Cp1252ToUpper(c)) return false;
    }
    return true;
  }();
  Check(caseMappingsAgree);
  return 0;
}
