/*
 * Copies, measures and fills text by explicit lengths, without relying on a NUL in the source or
 * on printf.
 */
#include "document/bounded_text.h"

#include <cstring>

bool CopyBoundedText(char* field, size_t capacity, std::string_view text) {
  if (capacity == 0) return false;
  size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
  if (n != 0) std::memcpy(field, text.data(), n);  // an empty view may have no data at all
  std::memset(field + n, 0, capacity - n);
  return n == text.size();
}

size_t BoundedTextLength(const char* field, size_t capacity) {
  const void* end = std::memchr(field, 0, capacity);
  return end ? static_cast<size_t>(static_cast<const char*>(end) - field) : capacity;
}

std::string FillPlaceholder(std::string_view format, std::string_view value) {
  // Stopping one short of the end keeps format[i + 1] valid when the last character is a lone
  // percent sign.
  for (size_t i = 0; i + 1 < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (format[i + 1] == 's' || format[i + 1] == 'd') {
      std::string text(format.substr(0, i));
      text += value;
      text += format.substr(i + 2);
      return text;
    }
    // Without this step "%%s" would match at its second percent sign.
    ++i;  // "%%" and other sequences are left untouched
  }
  return std::string(format);
}
