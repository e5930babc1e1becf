#pragma once
// The export journal: before an export writes its first byte, a folder beside the game (one per
// export, named by date and time) receives the original content of every range of the executable
// and the save-state file the export will change, and a copy of every other file it will rewrite
// or create (or the note that the file did not exist), all in one data file, flushed, before the
// manifest, which is written last through a
// temporary file, so a journal either lists everything or is no journal at all. When the export
// ends, the manifest is rewritten with a fingerprint of what the export left in each place, so
// that a later restore can tell the export's own content from a change made since.
//
// While the export runs, a progress file beside the manifest records, flushed, each step as it
// begins and the fingerprints of the places a step has finished with. An export that is killed
// leaves a manifest without its end; the progress file then says which places hold the export's
// own content (finished steps), which ones the step in progress was writing (the export's own
// too, whatever part of it was written: no other writer of ours ran meanwhile, the game lock saw
// to it), and which ones it never reached (they must still hold their originals).
#include <cstdint>
#include <string>
#include <vector>

#include "transfer/export_footprint.h"

struct JournalEntry {
  std::string relativePath;  // below the game folder, in the game's form
  bool wholeFile = false;
  uint64_t offset = 0, size = 0;  // ranges
  bool existed = true;            // whole files: the file existed before the export
  uint64_t before = 0;            // fingerprint of the original content
  bool afterKnown = false;
  bool afterExists = true;        // whole files: the file existed after the export
  uint64_t after = 0;             // fingerprint of what the export left
  uint64_t dataOffset = 0;        // the original content: where it is in the journal's data file
  uint64_t dataSize = 0;          // and how long (0 for an absent file)
  int firstStep = 0, lastStep = 0;  // the export steps that change the place
  bool inProgress = false;        // an interrupted export's step was writing it (from the progress file)
};

struct ExportJournal {
  std::string folder;      // the journal's own folder
  std::string name;        // its name (date and time)
  std::string gameFolder;  // the game folder it was made for
  bool finished = false;   // the export ended (successfully or not) and recorded its results
  bool succeeded = false;
  bool restored = false;
  int lastStepBegun = -1;  // an unfinished journal: the last step its export began
  std::vector<JournalEntry> entries;
};

// The journal's fingerprint of bytes (64 bits, FNV-1a over words).
uint64_t JournalFingerprint(const uint8_t* data, size_t size);

// The folder that holds the journals of a game folder: the game folder's path followed by
// ".journal" (string 6400), beside it. When that folder is not there and cannot be made (the
// folder above the game takes no new files, or something else holds the name), the journals go to
// the user's own settings folder instead (UserSettingsFolder), under "Journaux", in a folder whose
// name is the game folder's path made into one name plus a fingerprint of that path, so it is
// known to belong to that game and to no other. Once either folder exists it stays the one, so a
// restore, the list, the lock and pruning always find the journals where the exports left them.
std::string JournalRoot(const std::string& gameFolder);
// The same decision with the user's folder given (empty: none); for tests.
std::string JournalRootFor(const std::string& gameFolder, const std::string& userFolder);
// The user-folder place of a game's journals (whether or not it is in use).
std::string UserJournalRoot(const std::string& gameFolder, const std::string& userFolder);

// Writes the journal of `footprint` for `gameFolder`, named by `stamp` ("2026-12-18_17-32-10"; a
// suffix is added when that name is taken). False, with nothing changed in the game, when any
// original cannot be read or the journal cannot be written completely; a half-written journal
// folder is removed.
bool WriteExportJournal(const std::string& gameFolder, const std::vector<FootprintEntry>& footprint,
                        const std::string& stamp, ExportJournal& journal);

// The local date and time as a journal name.
std::string JournalStampNow();

// Records what the export left in each place and whether it succeeded, and rewrites the manifest.
// False when the manifest cannot be rewritten: the export must then be reported as failed (the
// journal stays unfinished, and its progress file still lets a restore tell the export's content).
bool FinishExportJournal(ExportJournal& journal, bool succeeded);

// The progress of a running export: a step begins (before its first write) and ends (the
// fingerprints of the places no later step changes). No-ops for a step without places. False when
// the progress file cannot be written: the export must stop before writing.
bool BeginJournalStep(ExportJournal& journal, int step);
bool EndJournalStep(ExportJournal& journal, int step);

// Removes a journal (its folder and its line in the list), for an export that changed nothing.
bool DeleteExportJournal(const ExportJournal& journal);

// The bytes a journal takes on the disk.
uint64_t JournalSizeOnDisk(const ExportJournal& journal);

// Removes the oldest journals beyond the `keep` most recent ones (never one whose export stopped
// before its end); gives their names.
std::vector<std::string> PruneExportJournals(const std::string& gameFolder, size_t keep);

// The journals of `journals` (oldest first) newer than `chosen` that are not restored and changed
// the game, newest first: they must be undone before `chosen`, or the game would mix states.
std::vector<size_t> NewerJournalsToUndo(const std::vector<ExportJournal>& journals, size_t chosen);

// The first place of `footprint` that passes through a symbolic link or reparse point inside the
// game folder, or empty.
std::string FirstLinkedPlace(const std::string& gameFolder, const std::vector<FootprintEntry>& footprint);

// Whether any place differs from its original (false: the export changed nothing).
bool JournalShowsChanges(const ExportJournal& journal);

// The journals of a game folder, oldest first (by name); folders without a readable manifest are
// left out.
std::vector<ExportJournal> ListExportJournals(const std::string& gameFolder);
bool LoadExportJournal(const std::string& folder, ExportJournal& journal);

// The manifest's text and its reader (the reader takes outside bytes: every field is checked).
std::string JournalManifestText(const ExportJournal& journal);
bool ParseJournalManifest(const std::string& text, ExportJournal& journal);

// --- Putting the game back ----------------------------------------------------------------------

enum RestoreEntryState : int {
  RESTORE_ALREADY_ORIGINAL,  // nothing to do
  RESTORE_EXPORTED,          // holds what the export left: restored
  RESTORE_CHANGED_SINCE,     // changed since the export: restored only when confirmed
  RESTORE_NOT_EXPORTS,       // the export left it as it was: what it holds now is not the export's
};

// One line per file: a file is restored, refused or failed as a whole.
struct RestoreReport {
  std::vector<std::string> restored;  // relative paths put back
  std::vector<std::string> refused;   // changed since the export, not confirmed: left whole as they are
  std::vector<std::string> failed;    // could not be put back
  std::vector<std::string> linked;    // among `failed`: reached through a link inside the game folder
  std::vector<std::string> trailerRewritten;  // save-state files whose checksum trailer was recomputed
  std::vector<std::string> inUse;     // among `failed`: held open by another program (the game?)
  uint64_t roomNeeded = 0;            // not 0: the drive lacks room; nothing was changed
};

// Asked once for each file changed since the export; true restores it anyway.
using RestoreConfirm = bool (*)(void* context, const std::string& relativePath);

// The state of one place now, for `gameFolder`.
RestoreEntryState ClassifyJournalEntry(const std::string& gameFolder, const ExportJournal& journal,
                                       const JournalEntry& entry);

// Puts back every file of the journal into `gameFolder`, file by file: a file with a place
// changed since the export is asked about once and, when refused, left whole. A save-state file
// restored over a change made since gets its checksum trailer recomputed. The files that free
// room go first, and when the drive lacks the room the rest needs, nothing is changed at all
// (report.roomNeeded says how much is needed). True when nothing
// failed (refused files are reported apart: callers treat them as a restore not done). A fully
// restored journal is marked as restored.
bool RestoreExportJournal(const std::string& gameFolder, ExportJournal& journal, RestoreConfirm confirm,
                          void* context, RestoreReport& report);

// --- ".old" copies left by the archive rebuild, the crew-texture preparation and the language
// files, outside any journal ---------------------------------------------------------------------

// Relative paths of the ".old" copies found in the game's folders that the program writes.
std::vector<std::string> ListOldBackups(const std::string& gameFolder);
// The file the copy belongs to is replaced by the copy (which stays). False on failure, and when
// the file lies behind a link inside the game folder.
bool RestoreOldBackup(const std::string& gameFolder, const std::string& relativeOldPath);
// The file a ".old" copy replaces (empty when the name is not one).
std::string OldBackupTarget(const std::string& relativeOldPath);
