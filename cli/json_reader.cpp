/*
 * Turns JSON text into a tree of JsonValue by recursive descent, with a single cursor shared by
 * the parsing functions. ParseJson sets the cursor up, ParseValue picks a parser by the first
 * character, and ParseContainer calls ParseValue again for what is nested. Each parser moves the
 * cursor past what it has read and returns false at the first fault, which travels up unchanged to
 * ParseJson. A failed parse can leave a partly filled tree, so the result counts only when
 * ParseJson returns true.
 */
#include "json_reader.h"

#include <utility>

namespace {

// Integers beyond this are refused instead of overflowing.
constexpr int64_t JSON_NUMBER_LIMIT = 1000000000000000LL;

// `at` must never pass text.size(): substr would throw and the subtraction in ReadHex4 would wrap.
// The text is only viewed, so it has to outlive the cursor.
struct JsonCursor {
  std::string_view text;
  size_t at = 0;
  std::string problem;

  // Keeps the first reason, which is the one nearest the fault. The position counts bytes from the
  // start of the text, a byte-order mark included.
  bool Fail(const char* why) {
    if (problem.empty()) problem = std::string(why) + " at byte " + std::to_string(at);
    return false;
  }
  bool AtEnd() const { return at >= text.size(); }
  // The '\0' given at the end matches no JSON token, so callers can compare without testing for
  // the end first.
  char Peek() const { return AtEnd() ? '\0' : text[at]; }
  void SkipSpace() {
    while (!AtEnd() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
  }
  bool Literal(std::string_view word) {
    // Near the end substr returns a shorter piece, so a cut-off "tru" simply compares unequal.
    if (text.substr(at, word.size()) != word) return Fail("unexpected text");
    at += word.size();
    return true;
  }
};

// Declared ahead because ParseContainer and ParseValue call each other.
bool ParseValue(JsonCursor& c, JsonValue& out, int depth);

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

bool ReadHex4(JsonCursor& c, unsigned& value) {
  if (c.text.size() - c.at < 4) return c.Fail("short \\u escape");
  value = 0;
  for (int i = 0; i < 4; ++i) {
    const int digit = HexDigit(c.text[c.at + static_cast<size_t>(i)]);
    if (digit < 0) return c.Fail("bad \\u escape");
    value = value * 16 + static_cast<unsigned>(digit);
  }
  c.at += 4;
  return true;
}

// For example, 0xE9 becomes the bytes C3 A9. Surrogates do not arrive here, since ParseEscape
// joins or refuses them.
void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool ParseEscape(JsonCursor& c, std::string& out) {
  if (c.AtEnd()) return c.Fail("unfinished escape");
  const char ch = c.text[c.at++];
  switch (ch) {
    case '"': case '\\': case '/': out += ch; return true;
    case 'b': out += '\b'; return true;
    case 'f': out += '\f'; return true;
    case 'n': out += '\n'; return true;
    case 'r': out += '\r'; return true;
    case 't': out += '\t'; return true;
    case 'u': break;
    default: return c.Fail("unknown escape");
  }
  unsigned code = 0;
  if (!ReadHex4(c, code)) return false;
  if (code >= 0xDC00 && code <= 0xDFFF) return c.Fail("lone low surrogate");
  if (code >= 0xD800 && code <= 0xDBFF) {
    unsigned low = 0;
    if (c.text.substr(c.at, 2) != "\\u") return c.Fail("lone high surrogate");
    c.at += 2;
    if (!ReadHex4(c, low)) return false;
    if (low < 0xDC00 || low > 0xDFFF) return c.Fail("bad surrogate pair");
    // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
  }
  AppendUtf8(out, code);
  return true;
}

bool ParseString(JsonCursor& c, std::string& out) {
  ++c.at;  // the opening quote
  out.clear();
  while (!c.AtEnd()) {
    const char ch = c.text[c.at++];
    if (ch == '"') return true;
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 text
    // would be refused as control characters.
    if (static_cast<unsigned char>(ch) < 0x20) return c.Fail("control character in a string");
    if (ch == '\\') {
      if (!ParseEscape(c, out)) return false;
    } else {
      out += ch;
    }
  }
  return c.Fail("unfinished string");
}

bool ParseNumber(JsonCursor& c, JsonValue& out) {
  bool negative = false;
  if (c.Peek() == '-') {
    negative = true;
    ++c.at;
  }
  if (c.AtEnd() || c.Peek() < '0' || c.Peek() > '9') return c.Fail("bad number");
  // "0" and "-0" pass, "01" does not.
  if (c.Peek() == '0' && c.at + 1 < c.text.size() && c.text[c.at + 1] >= '0' && c.text[c.at + 1] <= '9')
    return c.Fail("leading zero");
  int64_t value = 0;
  while (!c.AtEnd() && c.Peek() >= '0' && c.Peek() <= '9') {
    value = value * 10 + (c.Peek() - '0');
    // Tested after each digit, so `value` is at most 10^15 before the next multiplication and
    // cannot overflow int64_t. The limit itself is accepted.
    if (value > JSON_NUMBER_LIMIT) return c.Fail("number too large");
    ++c.at;
  }
  if (c.Peek() == '.' || c.Peek() == 'e' || c.Peek() == 'E') return c.Fail("only whole numbers are taken");
  out.kind = JSON_NUMBER;
  out.number = negative ? -value : value;
  return true;
}

// An object member's key and its ':'.
bool ParseKey(JsonCursor& c, JsonValue& out) {
  c.SkipSpace();
  if (c.Peek() != '"') return c.Fail("expected a key");
  std::string key;
  if (!ParseString(c, key)) return false;
  c.SkipSpace();
  if (c.Peek() != ':') return c.Fail("expected :");
  ++c.at;
  out.keys.push_back(std::move(key));
  return true;
}

// An array's elements or an object's members (each a key, ':' and a value), separated by commas,
// up to the closing bracket.
bool ParseContainer(JsonCursor& c, JsonValue& out, int depth, bool isObject) {
  const char close = isObject ? '}' : ']';
  ++c.at;
  out.kind = isObject ? JSON_OBJECT : JSON_ARRAY;
  c.SkipSpace();
  if (c.Peek() == close) {
    ++c.at;
    return true;
  }
  for (;;) {
    if (isObject && !ParseKey(c, out)) return false;
    // Follows the key just added, so that keys[i] belongs to items[i]. The reference passed on
    // stays valid, because nested parsing grows only the new item's own lists.
    out.items.emplace_back();
    if (!ParseValue(c, out.items.back(), depth + 1)) return false;
    c.SkipSpace();
    if (c.Peek() == ',') {
      // Another element must follow, so "[1,]" fails when ParseValue meets the bracket.
      ++c.at;
      continue;
    }
    if (c.Peek() == close) {
      ++c.at;
      return true;
    }
    return c.Fail(isObject ? "expected , or }" : "expected , or ]");
  }
}

bool ParseValue(JsonCursor& c, JsonValue& out, int depth) {
  // The outermost value has depth 0. The limit bounds the recursion, and with it the stack that
  // hostile nesting could use up.
  if (depth > JSON_MAX_DEPTH) return c.Fail("nested too deeply");
  c.SkipSpace();
  if (c.AtEnd()) return c.Fail("expected a value");
  switch (c.Peek()) {
    case '{': return ParseContainer(c, out, depth, true);
    case '[': return ParseContainer(c, out, depth, false);
    case '"': out.kind = JSON_STRING; return ParseString(c, out.text);
    case 't': out.kind = JSON_BOOL; out.flag = true; return c.Literal("true");
    case 'f': out.kind = JSON_BOOL; out.flag = false; return c.Literal("false");
    case 'n': out.kind = JSON_NULL; return c.Literal("null");
    default: return ParseNumber(c, out);
  }
}

}  // namespace

bool ParseJson(std::string_view text, JsonValue& out, std::string& problem) {
  JsonCursor c{text, 0, {}};
  // A byte-order mark from an editor is not part of the value.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") c.at = 3;
  out = JsonValue{};
  bool ok = ParseValue(c, out, 0);
  if (ok) {
    c.SkipSpace();
    if (!c.AtEnd()) ok = c.Fail("text after the value");
  }
  problem = ok ? std::string() : c.problem;
  return ok;
}

// The pointer leads into `object` and is valid only while that value lives unchanged. Null also
// comes back when `object` is not an object at all.
const JsonValue* JsonField(const JsonValue& object, std::string_view key) {
  if (object.kind != JSON_OBJECT) return nullptr;
  const JsonValue* found = nullptr;
  for (size_t i = 0; i < object.keys.size() && i < object.items.size(); ++i)
    if (object.keys[i] == key) found = &object.items[i];
  return found;
}
