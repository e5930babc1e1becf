#include "platform/settings_file.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/file_system.h"
#include "text/text_encoding.h"

// The rules below are those of the system's profile functions as Wine (our test platform) applies
// them, checked byte for byte by the differential test of the Windows build:
// - the file is ANSI (Windows-1252) unless it starts with a UTF-8 or UTF-16 byte-order mark, and
//   is written back in the same form;
// - lines end at CR or LF; spaces (and ^Z, the old end-of-file mark) around a line are ignored,
//   blank lines are dropped when the file is rewritten;
// - "[name]" (up to the last ']') starts a section; lines before the first one belong to a
//   section without a name; "key=value" is a key, a line without '=' a key without a value;
// - names are compared without regard to the case of ASCII letters (accented letters must match
//   exactly, as on Wine); the first matching section and key win;
// - a write that changes nothing leaves the file untouched; otherwise the whole file is
//   rewritten with CR LF line ends, a new key at the end of its section, a new section at the
//   end of the file.
// What the rewrite would change in meaning stays as it was: a "[]" line (a section without a
// name, whose keys no look-up finds) is written again, and a first line whose trimmed form would
// read as a byte-order mark (and turn the file into UTF-8 or UTF-16) is written untrimmed.
//
// A file is parsed once and looked up in memory while its version (file_system.h) stays the same:
// reading the 187 keys of one file reads it once.
namespace {

using Text = std::u16string;

enum TextForm { FORM_ANSI, FORM_UTF8, FORM_UTF16LE, FORM_UTF16BE };

struct ProfileKey {
  Text name;
  std::optional<Text> value;  // none for a line without '='
  Text line;                  // the line as read, untrimmed (empty for a new key)
};

struct ProfileSection {
  Text name;  // empty for the lines before the first section
  std::vector<ProfileKey> keys;
  bool headed = false;  // a "[...]" line starts it (false only for the lines before the first)
  Text line;            // the header line as read, untrimmed
};

struct Profile {
  TextForm form = FORM_ANSI;
  std::vector<ProfileSection> sections;
};

constexpr size_t INT_TEXT_CAPACITY = 30;  // the system reads numbers through a 30-character buffer

bool IsProfileSpace(char16_t c) { return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x1A; }

Text TrimmedLeft(const Text& s) {
  size_t start = 0;
  while (start < s.size() && IsProfileSpace(s[start])) ++start;
  return s.substr(start);
}

Text Trimmed(const Text& s) {
  Text out = TrimmedLeft(s);
  while (!out.empty() && IsProfileSpace(out.back())) out.pop_back();
  return out;
}

char16_t AsciiUpper(char16_t c) { return (c >= 'a' && c <= 'z') ? static_cast<char16_t>(c - 32) : c; }

bool SameName(const Text& a, const Text& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

Text DecodeUtf16(const std::vector<uint8_t>& bytes, size_t start, bool bigEndian) {
  Text text;
  for (size_t i = start; i + 1 < bytes.size(); i += 2)
    text +=
        static_cast<char16_t>(bigEndian ? (bytes[i] << 8) | bytes[i + 1] : bytes[i] | (bytes[i + 1] << 8));
  return text;
}

Text Decode(const std::vector<uint8_t>& bytes, TextForm& form) {
  const auto starts = [&](std::initializer_list<uint8_t> mark) {
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
  };
  const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (starts({0xEF, 0xBB, 0xBF})) {
    form = FORM_UTF8;
    return Utf8ToUtf16(all.substr(3));
  }
  if (starts({0xFF, 0xFE})) {
    form = FORM_UTF16LE;
    return DecodeUtf16(bytes, 2, false);
  }
  if (starts({0xFE, 0xFF})) {
    form = FORM_UTF16BE;
    return DecodeUtf16(bytes, 2, true);
  }
  form = FORM_ANSI;
  return Cp1252ToUtf16(all);
}

std::string Encode(const Text& text, TextForm form) {
  switch (form) {
    case FORM_UTF8:
      return "\xEF\xBB\xBF" + Utf16ToUtf8(text);
    case FORM_UTF16LE:
    case FORM_UTF16BE: {
      std::string out = form == FORM_UTF16LE ? "\xFF\xFE" : "\xFE\xFF";
      for (char16_t c : text) {
        const char low = static_cast<char>(c & 0xFF), high = static_cast<char>(c >> 8);
        out += form == FORM_UTF16LE ? low : high;
        out += form == FORM_UTF16LE ? high : low;
      }
      return out;
    }
    case FORM_ANSI:
      break;
  }
  return Utf16ToCp1252(text);
}

// One trimmed, non-empty line (`raw` before trimming) into the profile.
void ParseLine(const Text& line, const Text& raw, Profile& profile) {
  if (line[0] == '[') {
    const size_t close = line.find_last_of(u']');
    if (close != Text::npos && close > 0) {
      profile.sections.push_back(ProfileSection{Trimmed(line.substr(1, close - 1)), {}, true, raw});
      return;
    }
  }
  ProfileKey key;
  key.line = raw;
  const size_t equals = line.find(u'=');
  if (equals == Text::npos) {
    key.name = line;
  } else {
    key.name = Trimmed(line.substr(0, equals));
    key.value = TrimmedLeft(line.substr(equals + 1));
  }
  profile.sections.back().keys.push_back(std::move(key));
}

Profile Parse(const std::vector<uint8_t>& bytes) {
  Profile profile;
  profile.sections.push_back(ProfileSection{});
  const Text text = Decode(bytes, profile.form);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    const Text raw = text.substr(start, end - start);
    const Text line = Trimmed(raw);
    if (!line.empty()) ParseLine(line, raw, profile);
    start = end + 1;
  }
  return profile;
}

bool StartsWithByteOrderMark(const std::string& bytes) {
  for (const char* mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"})
    if (bytes.rfind(mark, 0) == 0) return true;
  return false;
}

std::string Serialise(const Profile& profile, bool firstLineAsRead = false) {
  Text text;
  bool first = true;
  const auto put = [&](const Text& canonical, const Text& raw) {
    text += (first && firstLineAsRead && !raw.empty() ? raw : canonical) + u"\r\n";
    first = false;
  };
  for (const ProfileSection& section : profile.sections) {
    if (section.headed || !section.name.empty()) put(u"[" + section.name + u"]", section.line);
    for (const ProfileKey& key : section.keys) put(key.value ? key.name + u"=" + *key.value : key.name, key.line);
  }
  const std::string bytes = Encode(text, profile.form);
  if (profile.form == FORM_ANSI && StartsWithByteOrderMark(bytes)) {
    if (!firstLineAsRead) return Serialise(profile, true);
    // Even as read, the first line starts like a byte-order mark: the file read as ANSI only
    // because blank lines stood before it, so one blank line stands before it again.
    return "\r\n" + bytes;
  }
  return bytes;
}

ProfileSection* FindSection(Profile& profile, const Text& name) {
  const Text wanted = Trimmed(name);
  for (ProfileSection& section : profile.sections)
    if (SameName(section.name, wanted)) return &section;
  return nullptr;
}

ProfileKey* FindKey(ProfileSection& section, const Text& name) {
  const Text wanted = Trimmed(name);
  for (ProfileKey& key : section.keys)
    if (SameName(key.name, wanted)) return &key;
  return nullptr;
}

// Parsed files, each with the version it was read at.
struct ParsedFile {
  FileVersion version;
  Profile profile;
};

std::mutex& ParsedFilesLock() {
  static std::mutex lock;
  return lock;
}

std::map<std::string, ParsedFile>& ParsedFiles() {
  static std::map<std::string, ParsedFile> files;
  return files;
}

constexpr size_t PARSED_FILES_KEPT = 16;  // the settings file and the team data files of a session

// The stored value of a key, or none when the file, section, key or value is missing.
std::optional<Text> StoredValue(const std::string& path, const std::string& section, const std::string& key) {
  FileVersion version;
  if (!FileVersionOf(path, version)) return std::nullopt;
  std::lock_guard<std::mutex> guard(ParsedFilesLock());
  auto& files = ParsedFiles();
  auto at = files.find(path);
  if (at == files.end() || !(at->second.version == version)) {
    std::vector<uint8_t> bytes;
    FileVersion read;
    // The version is taken again after the read: a file changed meanwhile is not kept.
    if (!ReadWholeFile(path, bytes)) return std::nullopt;
    const bool steady = FileVersionOf(path, read) && read == version && read.size == bytes.size();
    if (files.size() >= PARSED_FILES_KEPT && at == files.end()) files.clear();
    at = files.insert_or_assign(path, ParsedFile{steady ? version : FileVersion{}, Parse(bytes)}).first;
  }
  Profile& profile = at->second.profile;
  ProfileSection* found = FindSection(profile, Cp1252ToUtf16(section));
  ProfileKey* entry = found ? FindKey(*found, Cp1252ToUtf16(key)) : nullptr;
  if (!entry) return std::nullopt;
  return entry->value;
}

void ForgetParsedFile(const std::string& path) {
  std::lock_guard<std::mutex> guard(ParsedFilesLock());
  ParsedFiles().erase(path);
}

// The value as the system copies it into a buffer of `capacity` characters (0: unlimited): one
// pair of matching quotes removed, cut to fit. A quoted value that just fits loses its last
// character with the closing quote, as the system's copy does.
Text CopiedValue(const Text& value, size_t capacity) {
  Text text = value;
  bool quoted = false;
  if (text.size() >= 2 && (text[0] == '"' || text[0] == '\'') && text.back() == text[0]) {
    text.erase(0, 1);
    quoted = true;
  }
  const size_t room = capacity == 0 ? text.size() : capacity - 1;
  const bool fits = capacity == 0 || capacity >= text.size();
  if (text.size() > room) text.resize(room);
  if (quoted && fits && !text.empty()) text.pop_back();
  return text;
}

// The system's number reading: spaces and control characters skipped, one sign, a "0b", "0o" or
// "0x" base prefix (lower case only), digits up to the first other character, 32-bit wrap-around.
int ParseProfileNumber(const Text& text) {
  size_t i = 0;
  while (i < text.size() && text[i] <= ' ') ++i;
  bool minus = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
  unsigned base = 10;
  if (i + 1 < text.size() && text[i] == '0') {
    const char16_t mark = text[i + 1];
    base = mark == 'b' ? 2 : mark == 'o' ? 8 : mark == 'x' ? 16 : 10;
    if (base != 10) i += 2;
  }
  uint32_t total = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    const unsigned digit = (c >= '0' && c <= '9')   ? c - '0'
                           : (c >= 'A' && c <= 'Z') ? c - 'A' + 10
                           : (c >= 'a' && c <= 'z') ? c - 'a' + 10
                                                    : 99;
    if (digit >= base) break;
    total = total * base + digit;
  }
  return static_cast<int>(minus ? 0u - total : total);
}

}  // namespace

std::string ReadProfileString(const std::string& path, const std::string& section, const std::string& key,
                              const std::string& defaultValue) {
  const std::optional<Text> value = StoredValue(path, section, key);
  if (value) return Utf16ToCp1252(CopiedValue(*value, 0));
  // The system drops trailing blanks from the default.
  std::string fallback = defaultValue;
  while (!fallback.empty() && fallback.back() == ' ') fallback.pop_back();
  return fallback;
}

int ReadProfileInt(const std::string& path, const std::string& section, const std::string& key,
                   int defaultValue) {
  const std::optional<Text> value = StoredValue(path, section, key);
  if (!value) return defaultValue;
  const Text text = CopiedValue(*value, INT_TEXT_CAPACITY);
  if (text.empty()) return defaultValue;
  return ParseProfileNumber(text);
}

bool WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) {
    // Only a file that is not there starts empty; one that cannot be read is never overwritten.
    if (FileExists(path) || FolderExists(path)) return false;
    bytes.clear();
  }
  Profile profile = Parse(bytes);
  const Text sectionName = Cp1252ToUtf16(section);
  ProfileSection* target = FindSection(profile, sectionName);
  if (!target) {
    profile.sections.push_back(ProfileSection{TrimmedLeft(sectionName), {}, false, {}});
    target = &profile.sections.back();
  }
  const Text keyName = Cp1252ToUtf16(key);
  ProfileKey* entry = FindKey(*target, keyName);
  if (!entry) {
    target->keys.push_back(ProfileKey{TrimmedLeft(keyName), std::nullopt, {}});
    entry = &target->keys.back();
  }
  const Text newValue = TrimmedLeft(Cp1252ToUtf16(value));
  if (entry->value && *entry->value == newValue) return true;  // nothing to change, nothing written
  entry->value = newValue;
  entry->line.clear();  // written anew
  const std::string text = Serialise(profile);
  ForgetParsedFile(path);
  const bool written = ReplaceFileSafely(path, text.data(), text.size());
  ForgetParsedFile(path);  // a read meanwhile may have kept the old content
  return written;
}
