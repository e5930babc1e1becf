#pragma once
// Filling the display formats that the page templates carry as hidden texts ("%d BHP",
// "[%.2d] %s", "+%.2f%"). The formats are translatable, so they never reach printf as they are:
// each conversion is checked and given an argument of the type it names, a missing argument
// prints nothing, and a percent sign that starts no conversion (the final "%" of "~ %d%") is
// printed as it stands.
#include <initializer_list>
#include <string>
#include <string_view>

struct FormatArg {
  enum Kind { NUMBER, REAL, TEXT } kind;
  long long number = 0;
  double real = 0;
  std::string_view text;

  FormatArg(int value) : kind(NUMBER), number(value) {}
  FormatArg(unsigned value) : kind(NUMBER), number(value) {}
  FormatArg(long long value) : kind(NUMBER), number(value) {}
  FormatArg(double value) : kind(REAL), real(value) {}
  FormatArg(std::string_view value) : kind(TEXT), text(value) {}
  FormatArg(const char* value) : kind(TEXT), text(value) {}
  FormatArg(const std::string& value) : kind(TEXT), text(value) {}
};

// Conversions understood: %d %i %u %f %s with the flags "-+ 0#", a width and a precision of at
// most two digits each; "%%" prints one percent sign. Text is passed through byte for byte, so the
// result has the encoding of the format and the text arguments.
std::string FormatDisplayText(std::string_view format, std::initializer_list<FormatArg> args);
