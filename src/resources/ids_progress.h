#pragma once
// Numbers of the progress area (resources, controls, commands, strings). Plain #defines: velarik.rc
// reads this file too.

// The "Veuillez Patienter..." window.
#define IDD_PROGRESS 1031

// Visible controls.
#define IDC_PROGRESS_ACTION 200       // action line, centred
#define IDC_PROGRESS_FILE_LABEL 101   // "FICHIER :"
#define IDC_PROGRESS_FILE 201         // the file being worked on
#define IDC_PROGRESS_ITEM_LABEL 102   // "ITEM :"
#define IDC_PROGRESS_COUNTER 202      // "000/000"
#define IDC_PROGRESS_BAR 30000
#define IDC_PROGRESS_ESCAPE_HINT 150  // "(Appuyer sur ESC pour annuler)", hidden by every user
#define IDC_PROGRESS_FRAME_TOP 111
#define IDC_PROGRESS_FRAME_BOTTOM 112

// Hidden texts read at run time: the counter format, the action templates and the item names, so
// that translating the template translates the progress texts.
#define IDC_PROGRESS_COUNTER_FORMAT 20000        // "%.3d/%.3d"
#define PROGRESS_TEMPLATE_EXPORT 30001           // "Exportation %s."
#define PROGRESS_TEMPLATE_COMPRESS 30004         // "Compression %s."
#define PROGRESS_NAME_MENU_ARCHIVE 1000          // "ZRVART5.BIN"
#define PROGRESS_TEXT_ARCHIVE_EXPAND 5000        // "Décompression Menu Pilote."
#define PROGRESS_ITEM_CARS_SOFTWARE 5001
#define PROGRESS_ITEM_CARS_HARDWARE 5002
#define PROGRESS_ITEM_HELMETS_SOFTWARE 5003
#define PROGRESS_ITEM_HELMETS_HARDWARE 5004
#define PROGRESS_ITEM_COCKPITS_SOFTWARE 5005
#define PROGRESS_ITEM_COCKPITS_HARDWARE 5006
#define PROGRESS_ITEM_PIT_CREW_SOFTWARE 5007
#define PROGRESS_ITEM_PIT_CREW_HARDWARE 5008
#define PROGRESS_ITEM_DRIVER_MENUS 5009
#define PROGRESS_ITEM_TYRES_SOFTWARE 5010
#define PROGRESS_ITEM_TYRES_HARDWARE 5011
#define PROGRESS_ITEM_PIT_STAND_SOFTWARE 5012
#define PROGRESS_ITEM_PIT_STAND_HARDWARE 5013
#define PROGRESS_ITEM_RAIN_TYRES 5014
#define PROGRESS_TEXT_CREW_PREPARATION 5015      // "Mise ajour des graphique de mécano."
