/*
 * Stands in for the program's modal prompts: the constructor installs a table of plain functions,
 * each of which records its call in the live ScriptedPrompts; message, file and folder prompts
 * then take the answer at the front of their queue. The functions receive no context argument, so
 * they find that object through one file-level pointer. Only one ScriptedPrompts may therefore be
 * alive at a time, and the destructor removes the handlers before it clears the pointer they use.
 */
#include "scripted_prompts.h"

#include <cwchar>

#include "ui/ui_prompts.h"

namespace {

ScriptedPrompts* gActive = nullptr;

int OnMessageBox(HWND, const wchar_t* text, const wchar_t* caption, UINT flags) {
  gActive->prompts.push_back({L"message", text ? text : L"", caption ? caption : L"", flags, L"", L""});
  // Runs before the queue is looked at, so the callback may still queue the answer to this very
  // message.
  if (gActive->onMessage) gActive->onMessage(gActive->prompts.back());
  if (!gActive->messageAnswers.empty()) {
    const int answer = gActive->messageAnswers.front();
    gActive->messageAnswers.pop_front();
    return answer;
  }
  return (flags & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
}

void OnBeep(UINT type) { gActive->beeps.push_back(type); }

BOOL AnswerFileDialog(const wchar_t* kind, OPENFILENAMEW* ofn) {
  gActive->prompts.push_back({kind, ofn->lpstrTitle ? ofn->lpstrTitle : L"", L"", ofn->Flags,
                              ofn->lpstrInitialDir ? ofn->lpstrInitialDir : L"",
                              ofn->lpstrDefExt ? ofn->lpstrDefExt : L""});
  if (gActive->fileAnswers.empty()) return FALSE;
  const std::wstring path = gActive->fileAnswers.front();
  gActive->fileAnswers.pop_front();
  // The terminating zero must fit too: with nMaxFile at 260 the longest path accepted has 259
  // characters.
  if (path.empty() || path.size() + 1 > ofn->nMaxFile) return FALSE;
  wcscpy(ofn->lpstrFile, path.c_str());
  const size_t slash = path.find_last_of(L'\\');
  ofn->nFileOffset = static_cast<WORD>(slash == std::wstring::npos ? 0 : slash + 1);
  const size_t dot = path.find_last_of(L'.');
  // A dot in a folder name starts no extension: in C:\a.b\file the dot is at 4 and the name at 7,
  // so the offset is 11, the path's end.
  ofn->nFileExtension =
      static_cast<WORD>(dot == std::wstring::npos || dot < ofn->nFileOffset ? path.size() : dot + 1);
  return TRUE;
}

BOOL OnOpenFile(OPENFILENAMEW* ofn) { return AnswerFileDialog(L"open", ofn); }
BOOL OnSaveFile(OPENFILENAMEW* ofn) { return AnswerFileDialog(L"save", ofn); }

bool OnBrowseFolder(HWND, const wchar_t* title, std::wstring& folder) {
  gActive->prompts.push_back({L"folder", title ? title : L"", L"", 0, L"", L""});
  if (gActive->folderAnswers.empty()) return false;
  folder = gActive->folderAnswers.front();
  gActive->folderAnswers.pop_front();
  return !folder.empty();
}

bool OnOpenDocument(HWND, const wchar_t* path) {
  gActive->prompts.push_back({L"document", path ? path : L"", L"", 0, L"", L""});
  return gActive->documentsOpen;
}

}  // namespace

ScriptedPrompts::ScriptedPrompts() {
  gActive = this;
  UiPromptHandlers handlers;
  handlers.messageBox = OnMessageBox;
  handlers.beep = OnBeep;
  handlers.openFile = OnOpenFile;
  handlers.saveFile = OnSaveFile;
  handlers.browseFolder = OnBrowseFolder;
  handlers.openDocument = OnOpenDocument;
  SetUiPromptHandlers(&handlers);
}

ScriptedPrompts::~ScriptedPrompts() {
  SetUiPromptHandlers(nullptr);
  gActive = nullptr;
}

std::vector<RecordedPrompt> ScriptedPrompts::Of(const std::wstring& kind) const {
  std::vector<RecordedPrompt> out;
  for (const auto& p : prompts)
    if (p.kind == kind) out.push_back(p);
  return out;
}
