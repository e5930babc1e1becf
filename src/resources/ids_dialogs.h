#pragma once
// Numbers the shared user dialogs and file dialogs use (strings). Plain #defines.

#define IDS_DIALOGS_PROGRAM_NAME 101          // "Velarik-fr": captions, work-file prefix
#define IDS_DIALOGS_REPLACE_FILE 1045         // "Remplacer le Fichier Existant?"
#define IDS_DIALOGS_SAVE_CHANGES 1048         // "Sauvegarder les modifications apportées au Car Set?"
#define IDS_DIALOGS_SAVE_CHANGES_NAMED 1049   // "Sauvegarder les modifications apportées à %s?"

#define DIALOGS_MESSAGE_CAPACITY 259       // characters of a message text
#define DIALOGS_SAVE_CAPTION_LENGTH 15     // the save question's caption is cut to this
#define DIALOGS_REPLACE_CAPTION_LENGTH 7   // "Velarik"
#define DIALOGS_TITLE_KEY_LENGTH 63        // a file dialog's title as its settings key
#define DIALOGS_COPY_TEXT_CAPACITY 259
