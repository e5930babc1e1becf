#pragma once
// How long operations of the portable core report progress. The Win32 progress window implements
// it; the command-line tool prints counters; a null reporter (all members empty) reports nothing.
//
// Texts are named by control numbers of the progress window's template (its hidden action
// templates and item names), so that translating the template translates the progress texts.

struct ProgressReporter {
  void* context = nullptr;
  // The file being worked on: the template control's text, or with 0 the path's file name.
  void (*setFile)(void* context, const char* path, unsigned templateControl) = nullptr;
  // The action line: the template control's text formatted with the item control's text.
  void (*setAction)(void* context, unsigned templateControl, unsigned itemControl) = nullptr;
  // The item counter, n of total in the current group.
  void (*setCounter)(void* context, int n, int total) = nullptr;
  // Advances the overall bar.
  void (*step)(void* context, int delta) = nullptr;
};

inline void ReportFile(const ProgressReporter* r, const char* path, unsigned templateControl) {
  if (r && r->setFile) r->setFile(r->context, path, templateControl);
}
inline void ReportAction(const ProgressReporter* r, unsigned templateControl, unsigned itemControl) {
  if (r && r->setAction) r->setAction(r->context, templateControl, itemControl);
}
inline void ReportCounter(const ProgressReporter* r, int n, int total) {
  if (r && r->setCounter) r->setCounter(r->context, n, total);
}
inline void ReportStep(const ProgressReporter* r, int delta) {
  if (r && r->step) r->step(r->context, delta);
}
