#pragma once
// Scripted answers for the program's modal prompts, and a record of every prompt shown.
// While a ScriptedPrompts exists, no real message box or file dialog opens.
#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

struct RecordedPrompt {
  std::wstring kind;  // L"message", L"open", L"save", L"folder", L"document"
  std::wstring text;  // message text, or the dialog's title
  std::wstring caption;
  UINT flags = 0;
  std::wstring initialFolder;  // file dialogs: the folder they started in
  std::wstring defaultExtension;
};

struct ScriptedPrompts {
  ScriptedPrompts();
  ~ScriptedPrompts();
  ScriptedPrompts(const ScriptedPrompts&) = delete;
  ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

  // Queue answers, used in order. A prompt without a queued answer records itself and is answered
  // IDOK for a box with only OK, else IDCANCEL; a file or folder dialog without one is cancelled.
  void AnswerMessage(int button) { messageAnswers.push_back(button); }
  void AnswerFile(const std::wstring& path) { fileAnswers.push_back(path); }  // empty = cancel
  void AnswerFolder(const std::wstring& path) { folderAnswers.push_back(path); }

  std::vector<RecordedPrompt> prompts;
  std::vector<UINT> beeps;
  std::deque<int> messageAnswers;
  std::deque<std::wstring> fileAnswers;
  std::deque<std::wstring> folderAnswers;
  // Called with each message as it is shown, before its answer is given: what another program
  // does while the user reads (lets go of a file, say).
  std::function<void(const RecordedPrompt&)> onMessage;
  // Whether the system opens a document handed to it (recorded with its path as the text).
  bool documentsOpen = true;

  // Prompts of one kind, in order.
  std::vector<RecordedPrompt> Of(const std::wstring& kind) const;
};
