// Where a game's export journals live: beside the game when that folder can be there, otherwise in
// the user's own settings folder (see export_journal.h).
#include <cctype>
#include <cstdio>

#include "platform/file_system.h"
#include "platform/program_settings.h"
#include "resources/ids_transfer.h"
#include "resources/string_table.h"
#include "transfer/export_journal.h"

namespace {

// Long game paths keep their last characters: the fingerprint tells them apart anyway, and the
// end of the path is the part a user recognises.
constexpr size_t NAME_PATH_LIMIT = 96;

std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

std::string ParentOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return ".";
  // "C:\Zarvora" has "C:\" above it, not "C:" (the drive's current folder).
  return path.substr(0, cut == 0 || path[cut - 1] == ':' ? cut + 1 : cut);
}

// The game folder's path as one file name: every separator, drive colon or other character a
// file name may not hold becomes '_', and a fingerprint of the whole path (without regard to
// case, as the game's drive has none) follows it.
std::string GameFolderAsName(const std::string& gameFolder) {
  std::string folded;
  for (char c : gameFolder) folded += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const uint64_t fingerprint =
      JournalFingerprint(reinterpret_cast<const uint8_t*>(folded.data()), folded.size());
  std::string name;
  for (char c : gameFolder) {
    const unsigned char u = static_cast<unsigned char>(c);
    name += (u < 0x20 || std::string("\\/:*?\"<>|").find(c) != std::string::npos) ? '_' : c;
  }
  if (name.size() > NAME_PATH_LIMIT) name.erase(0, name.size() - NAME_PATH_LIMIT);
  char hex[24];
  std::snprintf(hex, sizeof hex, "-%08x", static_cast<unsigned>(fingerprint ^ (fingerprint >> 32)));
  return name + hex;
}

}  // namespace

std::string UserJournalRoot(const std::string& gameFolder, const std::string& userFolder) {
  const std::string game = WithoutTrailingSeparators(gameFolder);
  return WithoutTrailingSeparators(userFolder) + "\\" + AnsiString(IDS_JOURNAL_USER_FOLDER) + "\\" +
         GameFolderAsName(game) + AnsiString(IDS_JOURNAL_FOLDER_SUFFIX);
}

std::string JournalRootFor(const std::string& gameFolder, const std::string& userFolder) {
  const std::string game = WithoutTrailingSeparators(gameFolder);
  const std::string beside = game + AnsiString(IDS_JOURNAL_FOLDER_SUFFIX);
  if (FolderExists(beside) || userFolder.empty()) return beside;
  const std::string own = UserJournalRoot(game, userFolder);
  if (FolderExists(own)) return own;
  if (!FileExists(beside) && FolderTakesNewFiles(ParentOf(game))) return beside;
  // The user's folder will hold the journals: its "Journaux" folder is made here so that the
  // writers need only make the game's own folder, as they do beside the game.
  const std::string journals = ParentOf(own);
  if (!FolderExists(journals) && !CreateFolderAt(journals)) return beside;
  return own;
}

std::string JournalRoot(const std::string& gameFolder) {
  const std::string game = WithoutTrailingSeparators(gameFolder);
  const std::string beside = game + AnsiString(IDS_JOURNAL_FOLDER_SUFFIX);
  // The common case asks nothing of the user's folder (which the lookup would create).
  if (FolderExists(beside)) return beside;
  return JournalRootFor(game, UserSettingsFolder());
}
