/*
 * Looks up the program's texts by number in a constant table, which the STR macro builds from
 * strings.inc. The order checked at compile time is what lets the lookup use a binary search; an
 * unknown number ends as an empty view.
 */
#include "resources/string_table.h"

#include <algorithm>
#include <iterator>

#include "text/text_encoding.h"

namespace {

struct StringEntry {
  unsigned id;
  std::string_view text;
};

#define STR(id, text) {id, text},
constexpr StringEntry STRING_TABLE[] = {
#include "resources/strings.inc"
};
#undef STR

constexpr bool IsSortedById() {
  // Equal neighbours fail too: lower_bound would stop at the first of them and the second could
  // not be reached.
  for (size_t i = 1; i < std::size(STRING_TABLE); ++i)
    if (STRING_TABLE[i - 1].id >= STRING_TABLE[i].id) return false;
  return true;
}
static_assert(IsSortedById(), "strings.inc must be sorted by number, without repeats");

const StringEntry* FindString(unsigned id) {
  auto it = std::lower_bound(std::begin(STRING_TABLE), std::end(STRING_TABLE), id,
                             [](const StringEntry& e, unsigned v) { return e.id < v; });
  return (it != std::end(STRING_TABLE) && it->id == id) ? it : nullptr;
}

}  // namespace

std::string_view StringText(unsigned id) {
  const StringEntry* e = FindString(id);
  return e ? e->text : std::string_view{};
}

bool HasString(unsigned id) { return FindString(id) != nullptr; }

std::string AnsiString(unsigned id) { return Utf8ToCp1252(StringText(id)); }
