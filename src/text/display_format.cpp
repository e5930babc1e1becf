#include "text/display_format.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Conversion {
  std::string flags;
  int width = -1;
  int precision = -1;
  char type = 0;
  size_t length = 0;  // characters of the format it spans, the '%' included
};

int ReadSmallNumber(std::string_view format, size_t& i) {
  int value = 0, digits = 0;
  while (i < format.size() && digits < 2 && format[i] >= '0' && format[i] <= '9') {
    value = value * 10 + (format[i] - '0');
    ++i;
    ++digits;
  }
  return digits ? value : -1;
}

// A conversion starting at the '%' at `start`; type 0 when the text there is no conversion.
Conversion ParseConversion(std::string_view format, size_t start) {
  Conversion c;
  size_t i = start + 1;
  while (i < format.size() && std::strchr("-+ 0#", format[i]) && format[i] != '\0') c.flags += format[i++];
  c.width = ReadSmallNumber(format, i);
  if (i < format.size() && format[i] == '.') {
    ++i;
    c.precision = ReadSmallNumber(format, i);
    if (c.precision < 0) c.precision = 0;
  }
  if (i < format.size() && std::strchr("diufs", format[i]) && format[i] != '\0') {
    c.type = format[i];
    c.length = i + 1 - start;
  }
  return c;
}

std::string Printf(const std::string& printfFormat, auto value) {
  const int n = std::snprintf(nullptr, 0, printfFormat.c_str(), value);
  if (n <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(n) + 1);
  std::snprintf(buffer.data(), buffer.size(), printfFormat.c_str(), value);
  return std::string(buffer.data(), static_cast<size_t>(n));
}

std::string PrintfFormat(const Conversion& c, const char* lengthAndType) {
  std::string text(1, '%');
  text += c.flags;
  if (c.width >= 0) text += std::to_string(c.width);
  if (c.precision >= 0) {
    text += '.';
    text += std::to_string(c.precision);
  }
  text += lengthAndType;
  return text;
}

std::string ArgumentAsText(const FormatArg& arg) {
  switch (arg.kind) {
    case FormatArg::NUMBER: return std::to_string(arg.number);
    case FormatArg::REAL: return Printf("%g", arg.real);
    case FormatArg::TEXT: return std::string(arg.text);
  }
  return {};
}

std::string FormatText(const Conversion& c, const FormatArg& arg) {
  std::string text = ArgumentAsText(arg);
  if (c.precision >= 0 && text.size() > static_cast<size_t>(c.precision)) text.resize(static_cast<size_t>(c.precision));
  if (c.width > 0 && text.size() < static_cast<size_t>(c.width)) {
    const std::string pad(static_cast<size_t>(c.width) - text.size(), ' ');
    text = c.flags.find('-') != std::string::npos ? text + pad : pad + text;
  }
  return text;
}

std::string FormatOne(const Conversion& c, const FormatArg& arg) {
  long long number = 0;
  double real = 0;
  switch (arg.kind) {
    case FormatArg::NUMBER: number = arg.number; real = static_cast<double>(arg.number); break;
    case FormatArg::REAL: number = static_cast<long long>(arg.real); real = arg.real; break;
    case FormatArg::TEXT: break;  // a text given for a number prints as 0
  }
  switch (c.type) {
    case 'd':
    case 'i': return Printf(PrintfFormat(c, "lld"), number);
    case 'u': return Printf(PrintfFormat(c, "u"), static_cast<unsigned>(number));
    case 'f': return Printf(PrintfFormat(c, "f"), real);
    case 's': return FormatText(c, arg);
  }
  return {};
}

}  // namespace

std::string FormatDisplayText(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  const FormatArg* next = args.begin();
  for (size_t i = 0; i < format.size();) {
    if (format[i] != '%') {
      out += format[i++];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    const Conversion c = ParseConversion(format, i);
    if (c.type == 0) {
      out += format[i++];
      continue;
    }
    if (next != args.end()) out += FormatOne(c, *next++);
    i += c.length;
  }
  return out;
}
