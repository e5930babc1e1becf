#include "ui/help_manual.h"

#include "platform/file_system.h"
#include "resources/ids_shell.h"
#include "ui/app_globals.h"
#include "ui/page_host.h"
#include "ui/start_up.h"
#include "ui/ui_prompts.h"
#include "ui/user_dialogs.h"
#include "ui/wide_text.h"

namespace {

// The manual's folder beside the program, and its first page.
constexpr const char* MANUAL_FOLDER = "help\\";
constexpr const char* MANUAL_CONTENTS = "index.html";
// The status page that greets the user at start-up is described with the first steps.
constexpr const char* MANUAL_STATUS_PAGE = "demarrage.html";

// One page per tab, in the tabs' order (PageTabIndex).
constexpr const char* MANUAL_TAB_PAGES[PAGE_TAB_COUNT] = {
    "equipes.html",  "performance.html",  "voitures.html", "casques.html", "menu-pilotes.html",
    "cockpit.html",  "mecaniciens.html",  "stands.html",   "pneus.html",   "divers.html",
};

}  // namespace

const char* ManualPageForTab(int tab) {
  if (tab < 0 || tab >= PAGE_TAB_COUNT) return MANUAL_CONTENTS;
  return MANUAL_TAB_PAGES[tab];
}

const char* ManualPageForMainWindow() {
  const HWND status = AsWindow(App().statusPage);
  if (status && IsWindow(status) && IsWindowVisible(status)) return MANUAL_STATUS_PAGE;
  return ManualPageForTab(ShownPageTab());
}

std::string ManualPagePath(const char* page) {
  const std::string& program = RunningProgramFile();
  const size_t cut = program.find_last_of('\\');
  const std::string folder = cut == std::string::npos ? std::string() : program.substr(0, cut + 1);
  return folder + MANUAL_FOLDER + page;
}

bool OpenManualPage(HWND owner, const char* page) {
  const std::string path = ManualPagePath(page);
  if (!FileExists(path)) {
    ShowFileError(owner, IDS_MANUAL_MISSING, path);
    return false;
  }
  if (!PromptOpenDocument(owner, WideFromCp1252(path).c_str())) {
    ShowFileError(owner, IDS_MANUAL_NOT_OPENED, path);
    return false;
  }
  return true;
}
