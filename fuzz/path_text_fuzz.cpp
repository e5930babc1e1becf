// Fuzzing the path form and the run marks: any bytes as a path, a temporary file's name or a
// working folder's marker read without fault; every UTF-16 name goes to the path form and comes
// back unchanged, and a path read and written again reads the same.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/run_mark.h"
#include "text/path_text.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Any bytes as a path: what it names survives being written in the form again.
  const std::u16string named = PathToUtf16(bytes);
  Check(PathToUtf16(Utf16ToPath(named)) == named);
  PathToUtf8(bytes);
  Utf8ToPath(bytes);
  // Any words as a Windows name: exactly the same name back, lone surrogates too.
  std::u16string words(size / 2, u'\0');
  if (!words.empty()) std::memcpy(words.data(), data, 2 * words.size());
  Check(PathToUtf16(Utf16ToPath(words)) == words);
  // Any bytes as a temporary file's name and as a marker; a name read gives its own mark back.
  RunMark mark;
  if (ReadTemporaryFileName(bytes, mark)) {
    RunMark again;
    Check(ReadTemporaryFileName(TemporaryFileName("Vel", mark, 1), again));
    Check(again.process == mark.process && again.started == mark.started);
  }
  ReadRunMarkText(bytes, mark);
  return 0;
}
