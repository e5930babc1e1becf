#pragma once
// Putting the game back as it was before an export, with the user's answers: a place changed
// since the export is restored only when the user confirms it.
#include <windows.h>

#include "transfer/export_journal.h"

// Restores the journal into the configured game folder, asking about each place changed since
// the export, then says how it went. True when nothing failed.
bool RestoreJournalWithPrompts(HWND owner, ExportJournal& journal);
