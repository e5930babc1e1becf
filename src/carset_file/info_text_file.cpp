/*
 * Turns a file's text into the CR LF form an edit control shows and back, where the added carriage
 * returns can push a shown text past INFO_TEXT_LIMIT and only then are taken out again.
 */
#include "carset_file/info_text_file.h"

#include <cstdint>
#include <vector>

#include "platform/file_system.h"
#include "resources/ids_info.h"

std::string InfoTextFromFileBytes(std::string_view bytes) {
  std::string text;
  // The limit counts bytes taken in, not characters produced, so "a\nb" uses 3 of it but gives 4.
  for (size_t i = 0; i < bytes.size() && bytes[i] != '\0' && i < INFO_TEXT_LIMIT; ++i) {
    const char c = bytes[i];
    if (c == '\n' && (i == 0 || bytes[i - 1] != '\r')) text += '\r';
    text += c;
  }
  return text;
}

bool ReadInfoTextFile(const std::string& path, std::string& shown) {
  FileHandle* file = OpenFile(path, FILE_READ);
  if (!file) return false;
  std::vector<uint8_t> bytes(INFO_TEXT_LIMIT, 0);
  size_t filled = 0;
  // A read may return fewer bytes than asked for, so reading goes on until 0.
  while (filled < bytes.size()) {
    const size_t got = ReadSome(file, bytes.data() + filled, bytes.size() - filled);
    if (got == 0) break;
    filled += got;
  }
  CloseFile(file);
  shown = InfoTextFromFileBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), filled));
  return true;
}

std::string StoredInfoText(std::string_view shown) {
  if (shown.size() <= INFO_TEXT_LIMIT) return std::string(shown);
  std::string joined;
  joined.reserve(shown.size());
  for (size_t i = 0; i < shown.size(); ++i)
    if (!(shown[i] == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n')) joined += shown[i];
  if (joined.size() > INFO_TEXT_LIMIT) joined.resize(INFO_TEXT_LIMIT);
  return joined;
}
