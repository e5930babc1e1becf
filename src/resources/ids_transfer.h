// The transfer dialog (import from and export to the game) and the restore of an export.
#pragma once
// Numbers of the transfer dialogs (controls, strings). Plain #defines: velarik.rc reads this file too.

// The transfer dialog, in both roles.
#define IDD_TRANSFER 1018

// Item boxes: first box of each run (team t = 0..10, tyre set k = 0..1).
#define IDC_TRANSFER_CAR_SOFTWARE 100         // 100 + t
#define IDC_TRANSFER_CAR_HARDWARE 200         // 200 + t
#define IDC_TRANSFER_HELMETS_SOFTWARE 111
#define IDC_TRANSFER_HELMETS_HARDWARE 211
#define IDC_TRANSFER_TYRE_SOFTWARE 112        // 112 + k
#define IDC_TRANSFER_TYRE_HARDWARE 212        // 212 + k
#define IDC_TRANSFER_COCKPIT_SOFTWARE 300     // 300 + t
#define IDC_TRANSFER_COCKPIT_HARDWARE 350     // 350 + t
#define IDC_TRANSFER_PIT_CREW_SOFTWARE 370    // 370 + t
#define IDC_TRANSFER_PIT_CREW_HARDWARE 320    // 320 + t
#define IDC_TRANSFER_DRIVER_MENU 250          // 250 + t
#define IDC_TRANSFER_PIT_STAND_SOFTWARE 114
#define IDC_TRANSFER_PIT_STAND_HARDWARE 214
#define IDC_TRANSFER_RAIN_TYRE 312            // 312 + k

// Data groups ("Noms équipes/pilotes").
#define IDC_TRANSFER_DATA_TEAM_NAMES 800
#define IDC_TRANSFER_DATA_CAR_PERFORMANCE 801
#define IDC_TRANSFER_DATA_CAR_NUMBERS 802
#define IDC_TRANSFER_DATA_DRIVER_NAMES 803
#define IDC_TRANSFER_DATA_DRIVER_PERFORMANCE 804
#define IDC_TRANSFER_DATA_DRIVER_CODES 805
#define IDC_TRANSFER_DATA_TYRES 806
#define IDC_TRANSFER_DATA_CREW_COLOURS 807
#define IDC_TRANSFER_DATA_PIT_ORDER 808
#define IDC_TRANSFER_DATA_NUMBER_PLACEMENT 809
#define IDC_TRANSFER_DATA_SEASON 810

// Quick selection ("Sélection rapide..."), three-state.
#define IDC_TRANSFER_QUICK_FIRST 7000
#define IDC_TRANSFER_QUICK_LAST 7007

// Labels: team names 600..610, "Casques" 611, tyre-set names 612/613, "Stand" 614, column heads.
#define IDC_TRANSFER_TEAM_LABEL 600
#define IDC_TRANSFER_HELMETS_LABEL 611
#define IDC_TRANSFER_TYRE_LABEL 612
#define IDC_TRANSFER_STAND_LABEL 614
#define IDC_TRANSFER_CAR_HEAD 501
#define IDC_TRANSFER_COCKPIT_HEAD 700
#define IDC_TRANSFER_CREW_HEAD 701
#define IDC_TRANSFER_GRAPHICS_GROUP 502
#define IDC_TRANSFER_DATA_GROUP 503
#define IDC_TRANSFER_QUICK_GROUP 504

// Hidden texts read at run time.
#define IDC_TRANSFER_EXPORT_CAPTION 10000     // "Exporter les données dans les fichier de Zarvora ..."
#define IDC_TRANSFER_EXPORT_CONFIRM 10001     // "EXPORTER"
#define IDC_TRANSFER_TEXT_SOFTWARE 10002      // "S"
#define IDC_TRANSFER_TEXT_HARDWARE 10003      // "H"
#define IDC_TRANSFER_TEXT_TYRE_SOFTWARE 10004 // "S / H"
#define IDC_TRANSFER_TEXT_RAIN 10005          // "T"

// Messages of the transfer.
#define IDS_ARCHIVE_WRITE_FAILED 1082         // "Erreur en modifiant le Fichier ZRVART5.BIN!"
#define IDS_NOTHING_TO_EXPORT 1091            // "Rien à Exporter!"

// The restore of an export ("Outils" menu).
#define IDM_TOOLS_RESTORE_GAME 6021
#define IDD_RESTORE 1070
#define IDC_RESTORE_LIST 100
#define IDC_RESTORE_TEXT 101

#define IDS_JOURNAL_FOLDER_SUFFIX 6400        // ".journal"
#define IDS_JOURNAL_WRITE_FAILED 6401
#define IDS_EXPORT_FAILED_OFFER_RESTORE 6402
#define IDS_RESTORE_NO_JOURNAL 6403
#define IDS_RESTORE_CHANGED_FILE 6404
#define IDS_RESTORE_DONE 6405
#define IDS_RESTORE_FAILED 6406
#define IDS_RESTORE_CAPTION 6407
#define IDS_RESTORE_CONFIRM 6408
#define IDS_RESTORE_OLD_BACKUP 6409
#define IDS_RESTORE_JOURNAL_ITEM 6410

// An export's summary of the pictures it did not rewrite.
#define IDS_EXPORT_LEFT_ALONE 48620  // "Images déjà identiques dans le jeu, laissées telles quelles : %s"
// The export dialog's "Position numéro voitures" box, with the teams whose placement it writes.
#define IDS_EXPORT_PLACEMENT_TEAMS 48630  // "%s (%s)": the box's text, then the teams
#define IDS_EXPORT_PLACEMENT_ALL 48631    // "toutes"
#define IDS_EXPORT_PLACEMENT_NONE 48632   // "aucune"
// The way back: links, the game's write lock, interrupted exports, restores left incomplete.
#define IDS_PLACE_THROUGH_LINK 48200
#define IDS_JOURNAL_NOT_FINISHED 48201
#define IDS_GAME_LOCKED 48202
#define IDS_GAME_LOCK_FAILED 48203
#define IDS_UNFINISHED_EXPORT_OFFER 48204
#define IDS_UNFINISHED_EXPORT_NOTICE 48205
#define IDS_RESTORE_LEFT_FILE 48206
#define IDS_RESTORE_INCOMPLETE 48207
#define IDS_RESTORE_NEWER_FIRST 48208
#define IDS_RESTORE_UNDOING_NEWER 48209
#define IDS_RESTORE_NEWER_REFUSED 48210
#define IDS_RESTORE_OLD_CONFIRM 48211
#define IDS_RESTORE_OLD_DONE 48212
#define IDS_RESTORE_THROUGH_LINK 48213
#define IDS_JOURNALS_PRUNED 48214
#define IDS_TRAILER_REWRITTEN 48215
#define IDS_CLI_CANNOT_READ_FILE 48216
#define IDS_CLI_BAD_DATA_FILE 48217
#define IDS_RESTORE_FILE_IN_USE 48218
#define IDS_RESTORE_NEEDS_ROOM 48219
#define IDS_RESTORE_FILE_IN_USE_RETRY 48220
// The same summary in the dialog's words: what each picture is and whose (team, tyre set).
#define IDS_LEFT_ALONE_CAR 48640          // "Voiture"
#define IDS_LEFT_ALONE_COCKPIT 48641      // "Cockpit"
#define IDS_LEFT_ALONE_PIT_CREW 48642     // "Mécaniciens"
#define IDS_LEFT_ALONE_DRIVER_MENU 48643  // "Menu pilote"
#define IDS_LEFT_ALONE_HELMETS 48644      // "Casques"
#define IDS_LEFT_ALONE_TYRES 48645        // "Pneus"
#define IDS_LEFT_ALONE_RAIN_TYRES 48646   // "Pneus pluie"
#define IDS_LEFT_ALONE_PIT_STAND 48647    // "Stand"
#define IDS_LEFT_ALONE_SOFTWARE 48648     // "Software"
#define IDS_LEFT_ALONE_HARDWARE 48649     // "Hardware"
#define IDS_LEFT_ALONE_LINE 48650         // "%s : %s": whose, then its pictures
#define IDS_EXPORT_LEFT_ALONE_LIST 48651  // "Ces images sont déjà identiques dans le jeu ; ...:\n\n%s"
// The journals' place in the user's own folder, when none can be made beside the game.
#define IDS_JOURNAL_USER_FOLDER 48240  // "Journaux"
