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

// The sections of the windows of their own, in ManualDialog's order.
struct ManualSection {
  const char* page;
  const char* anchor;
};
constexpr ManualSection MANUAL_DIALOG_SECTIONS[] = {
    {"outils.html", "dommage"},         {"outils.html", "aides"},         {"outils.html", "camera"},
    {"transferts.html", "importer"},    {"transferts.html", "exporter"},  {"transferts.html", "remettre"},
    {"demarrage.html", "configuration"}, {"outils.html", "diagnostic"},
};

// A browser reaches an anchor only through a URL: file:/// and the path with forward slashes.
std::wstring FileUrlOf(const std::string& path, const char* anchor) {
  std::wstring url = L"file:///" + WideFromCp1252(path) + L"#" + WideFromCp1252(anchor);
  for (wchar_t& c : url)
    if (c == L'\\') c = L'/';
  return url;
}

// Opens the page, at the anchor when there is one; a message naming the file when it cannot.
bool OpenManualAt(HWND owner, const char* page, const char* anchor) {
  const std::string path = ManualPagePath(page);
  if (!FileExists(path)) {
    ShowFileError(owner, IDS_MANUAL_MISSING, path);
    return false;
  }
  const std::wstring target = anchor ? FileUrlOf(path, anchor) : WideFromCp1252(path);
  if (!PromptOpenDocument(owner, target.c_str())) {
    ShowFileError(owner, IDS_MANUAL_NOT_OPENED, path);
    return false;
  }
  return true;
}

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

bool OpenManualPage(HWND owner, const char* page) { return OpenManualAt(owner, page, nullptr); }

std::string ManualSectionOf(ManualDialog dialog) {
  const ManualSection& section = MANUAL_DIALOG_SECTIONS[static_cast<int>(dialog)];
  return std::string(section.page) + "#" + section.anchor;
}

bool OpenManualSection(HWND owner, ManualDialog dialog) {
  const ManualSection& section = MANUAL_DIALOG_SECTIONS[static_cast<int>(dialog)];
  return OpenManualAt(owner, section.page, section.anchor);
}
