// Fuzzing the export journal's manifest reader: any text is either refused, or read into entries
// whose paths stay below the game folder and whose sizes are bounded, and which write back to a
// manifest that reads the same.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "transfer/export_journal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ExportJournal journal;
  if (!ParseJournalManifest(text, journal)) return 0;
  for (const JournalEntry& entry : journal.entries) {
    Check(!entry.relativePath.empty());
    const std::string wrapped = "\\" + entry.relativePath + "\\";
    Check(wrapped.find("\\..\\") == std::string::npos && wrapped.find("/../") == std::string::npos);
    Check(entry.relativePath.find(':') == std::string::npos);
    Check(entry.relativePath[0] != '\\' && entry.relativePath[0] != '/');
    if (!entry.wholeFile) Check(entry.size > 0 && entry.size == entry.dataSize);
    if (entry.wholeFile && !entry.existed) Check(entry.dataSize == 0);
  }
  const std::string again = JournalManifestText(journal);
  ExportJournal reread;
  Check(ParseJournalManifest(again, reread));
  Check(JournalManifestText(reread) == again);
  return 0;
}
