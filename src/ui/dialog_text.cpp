#include "ui/dialog_text.h"

#include <cwchar>
#include <cwctype>
#include <vector>

#include "ui/app_globals.h"

std::wstring WindowTextOf(HWND window, size_t capacity) {
  std::vector<wchar_t> buffer(capacity + 1, L'\0');
  GetWindowTextW(window, buffer.data(), static_cast<int>(capacity + 1));
  return buffer.data();
}

std::wstring DialogItemText(HWND dialog, int control, size_t capacity) {
  return WindowTextOf(GetDlgItem(dialog, control), capacity);
}

namespace {

// Length of the %d field starting at format[at] ('%'), or 0 when it is no %d field.
size_t IntegerFieldLength(const std::wstring& format, size_t at) {
  size_t i = at + 1;
  while (i < format.size() && wcschr(L"-+ 0#", format[i])) ++i;
  while (i < format.size() && iswdigit(format[i])) ++i;
  if (i < format.size() && format[i] == L'.') {
    ++i;
    while (i < format.size() && iswdigit(format[i])) ++i;
  }
  return i < format.size() && format[i] == L'd' ? i - at + 1 : 0;
}

}  // namespace

std::wstring FormatNumbers(const std::wstring& format, std::initializer_list<int> values) {
  std::wstring out;
  const int* next = values.begin();
  for (size_t i = 0; i < format.size();) {
    if (format[i] != L'%') {
      out += format[i++];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == L'%') {
      out += L'%';
      i += 2;
      continue;
    }
    const size_t length = IntegerFieldLength(format, i);
    if (length == 0 || next == values.end()) {
      out += format[i++];
      continue;
    }
    // One field at a time through the C library, which knows every flag and width rule; the
    // piece handed to it holds exactly one conversion, so it cannot read a missing argument.
    wchar_t piece[64];
    const std::wstring field = format.substr(i, length);
    if (length < 16 && swprintf(piece, 64, field.c_str(), *next) >= 0) out += piece;
    ++next;
    i += length;
  }
  return out;
}

std::wstring FormatWithText(const std::wstring& format, const std::wstring& text) {
  std::wstring out;
  bool placed = false;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == L'%' && i + 1 < format.size()) {
      if (format[i + 1] == L'%') {
        out += L'%';
        ++i;
        continue;
      }
      if (format[i + 1] == L's' && !placed) {
        out += text;
        placed = true;
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

HINSTANCE ResourceInstance() {
  HINSTANCE instance = AppInstance();
  return instance ? instance : GetModuleHandleW(nullptr);
}
