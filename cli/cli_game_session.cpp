/*
 * Prepares what commands need before their work: the game folder with its identified files, and
 * text files read whole.
 */
#include "cli_game_session.h"

#include <cstring>
#include <vector>

#include "game/game_exe.h"
#include "platform/file_system.h"
#include "text/text_encoding.h"

bool OpenCliGameSession(const std::string& word, CliGameSession& session) {
  const std::string folder = CliPathArgument(word);
  if (folder.size() >= sizeof session.folder) return false;
  std::memcpy(session.folder, folder.c_str(), folder.size() + 1);
  // gameFolder points into the session itself, so a copied session would still refer to the
  // original's buffer.
  session.app.gameFolder = session.folder;
  session.app.exeStatus = IdentifyGameExe(folder);
  session.app.saveStatus = CheckSaveGameFile(folder);
  return true;
}

bool ReadCliTextFile(const std::string& word, std::string& text) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(CliPathArgument(word), bytes)) return false;
  text.assign(bytes.begin(), bytes.end());
  return true;
}
