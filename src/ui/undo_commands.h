#pragma once
// Undo and redo in the shell: the one history of the running program's car set, the changes the
// pages mark, the Edition menu's commands and their state in the menu and the toolbar.
#include <windows.h>

#include <string>

#include "document/undo_history.h"
#include "graphics/graphics_variant.h"
#include "resources/ids_undo.h"

// A change of the document left for the main window to look at once the page that marked it has
// finished its own work (some pages mark first and store afterwards).
constexpr UINT MSG_SETTLE_DOCUMENT_CHANGE = 48850;
// A page that shows one of several views (a variant) answers the first with its view (1 and up,
// through DWLP_MSGRESULT) and shows the view of wParam on the second: an undone step comes back
// as the user saw it. Pages without views ignore both.
constexpr UINT MSG_QUERY_PAGE_VIEW = 48851;
constexpr UINT MSG_SHOW_PAGE_VIEW = 48852;

// The variant a MSG_SHOW_PAGE_VIEW asks for, when it is one and not `shown` already.
bool AskedVariant(WPARAM view, int shown, GraphicsVariant& variant);

UndoHistory& DocumentHistory();

// The document was just opened, made new or saved: the history starts again from it.
void ResetDocumentHistory();

// Records what the current page just changed as a step named `stepName` (empty: named after the
// page and its team). Changes with the same non-zero `mergeKey` in a row are one step; a change
// typed into an edit field takes the field as its key when none is given. A mark that finds
// nothing changed still marks the document changed: the page says the user acted on it.
void RecordPageChange(const std::string& stepName, int mergeKey);

// Records a change that a page marked before it stored it (see MSG_SETTLE_DOCUMENT_CHANGE), so
// that the history and the changed mark hold everything done so far.
void SettleDocumentChange();

// Step names of a team ("les pilotes de Orso Corse") and of a team's picture in one variant
// ("Enlever la voiture Software de Orso Corse"): the format's %s are the variant and the team.
std::string TeamStepName(unsigned format, int team);
std::string PlainStepName(unsigned name);
std::string SlotStepName(unsigned format, int variant, int team);

// The Edition menu's commands: each shows the page and team the step concerns.
void UndoDocumentStep(HWND mainWindow);
void RedoDocumentStep(HWND mainWindow);

// The Edition menu's texts (naming the steps) and greyed states, and the toolbar's two buttons.
void RefreshUndoCommands();

// The tooltip of the toolbar's Undo or Redo button naming its step ("Annuler Enlever la voiture
// Software de Orso Corse"); empty for another command or when there is no step.
std::wstring UndoButtonTip(int command);

// Ctrl+Z typed in an edit field: the field's own undo, not the car set's.
bool IsFieldUndoKey(const MSG& message);
