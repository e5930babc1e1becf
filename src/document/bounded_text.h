#pragma once
// Text going into the car set's fixed fields. Every field has a capacity that includes its NUL;
// text that does not fit is cut, never written past the field.
#include <cstddef>
#include <string>
#include <string_view>

// Copies at most capacity - 1 bytes of `text` into `field`, terminates it and zero-fills the rest
// of the field (so a field's bytes never depend on what it held before). True when the whole text
// fitted. A capacity of 0 writes nothing and gives false.
bool CopyBoundedText(char* field, size_t capacity, std::string_view text);

template <size_t N>
bool CopyBoundedText(char (&field)[N], std::string_view text) {
  return CopyBoundedText(field, N, text);
}

// Length of the text in a field, never reading past its capacity (an unterminated field counts
// as full).
size_t BoundedTextLength(const char* field, size_t capacity);

// Fills the first "%s" or "%d" of a format from the string table with `value`, leaving the rest
// of the format as it is. The formats are translatable texts, so they are not handed to printf:
// a translated format with a different placeholder gives a wrong text, never a crash.
std::string FillPlaceholder(std::string_view format, std::string_view value);
