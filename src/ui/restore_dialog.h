#pragma once
// Putting the game back as it was before an export, with the user's answers: a place changed
// since the export is restored only when the user confirms it.
#include <windows.h>

#include "transfer/export_journal.h"

// Restores the journal into the configured game folder under the game's lock, asking once about
// each file changed since the export (a refused file is left whole), then says how it went: the
// files left are named. True when the journal was wholly undone.
bool RestoreJournalWithPrompts(HWND owner, ExportJournal& journal);

// At start-up: an export of the configured game that stopped before its end (a kill, a power
// cut) is named and its restore offered. True when there was one.
bool OfferRestoreOfUnfinishedExports(HWND owner);
