#pragma once
// Numbers of undo and redo: the Edition menu's commands (their strings are the toolbar buttons'
// tooltips), the menu texts, the messages and the names of the steps. Plain #defines: velarik.rc
// reads this file too.

#define IDM_EDIT_UNDO 48800
#define IDM_EDIT_REDO 48801

#define IDS_UNDO_MENU_FORMAT 48802       // "&Annuler %s\tCtrl+Z"
#define IDS_REDO_MENU_FORMAT 48803       // "&Rétablir %s\tCtrl+Y"
#define IDS_UNDO_MENU_NOTHING 48804      // "&Annuler\tCtrl+Z"
#define IDS_REDO_MENU_NOTHING 48805      // "&Rétablir\tCtrl+Y"
#define IDS_UNDO_STEP_TOO_LARGE 48806
#define IDS_UNDO_RESTORE_FAILED 48807
#define IDS_SETTINGS_KEY_UNDO_BUDGET 48808  // "AnnulationMo": the history's memory, in megabytes
#define IDS_UNDO_TOOLTIP_FORMAT 48809    // "Annuler %s"
#define IDS_REDO_TOOLTIP_FORMAT 48810    // "Rétablir %s"

// Names of the steps ("Annuler <name>").
#define IDS_STEP_PAGE_CHANGE 48820       // a change on a page, by the page's name
#define IDS_STEP_IMPORT_GAME 48821
#define IDS_STEP_CARSET_INFO 48822
#define IDS_STEP_REMOVE_CAR 48823        // variant, team
#define IDS_STEP_LOAD_CAR 48824
#define IDS_STEP_GENERATE_CAR 48825
#define IDS_STEP_NUMBERS_CAR 48826       // team
#define IDS_STEP_TEAM_DATA_FILE 48827
#define IDS_STEP_TEAMS_IMPORT 48828
#define IDS_STEP_TEAM_FIELD 48829        // team
#define IDS_STEP_DRIVER_FIELD 48830      // team
#define IDS_STEP_PERFORMANCE 48831       // team
#define IDS_STEP_SEASON 48832
#define IDS_STEP_POINTS 48833
#define IDS_STEP_LEVEL_NAMES 48834
#define IDS_STEP_PAGE_CHANGE_TEAM 48835  // a change on a page for a team: page, team
#define IDS_STEP_VARIANT_SOFTWARE 48836
#define IDS_STEP_VARIANT_HARDWARE 48837
#define IDS_STEP_NUMBER_PLACEMENT 48838  // team
