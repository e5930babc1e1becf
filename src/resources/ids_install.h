#pragma once
// Numbers of what makes the program fit the installation the user has: the learned scramble
// constants, the crew masks brought from files, the installation diagnosis and the checks before
// the executable is patched. Plain #defines: velarik.rc may read this file too.

// Settings file keys (section "Configuration").
#define IDS_SETTINGS_KEY_JAM_FOLDER 48000      // "JamFolder"
#define IDS_SETTINGS_KEY_JAM_START 48001       // "JamStart"
#define IDS_SETTINGS_KEY_JAM_MULTIPLIER 48002  // "JamMultiplier"

// No scramble constants explain the game's Software JAM files (%s: one of them).
#define IDS_JAM_SCRAMBLE_UNEXPLAINED 48010

// Before an export patches ZRV.EXE: its tables (%s: their names) do not look like the game's.
#define IDS_EXE_TABLES_UNLIKE_REFUSED 48020   // the command line refuses (without --force)
#define IDS_EXE_TABLES_UNLIKE_ASK 48021       // the GUI asks
#define IDS_TABLE_NAME_SEPARATOR 48022        // ", "

// The team and driver tables, for the user.
#define IDS_TABLE_DRIVER_NAMES 48030
#define IDS_TABLE_TEAM_NAMES 48031
#define IDS_TABLE_ENGINE_NAMES 48032
#define IDS_TABLE_CAR_NUMBERS 48033
#define IDS_TABLE_DRIVER_CODES 48034
#define IDS_TABLE_POWER_QUALIFYING 48035
#define IDS_TABLE_POWER_RACE 48036
#define IDS_TABLE_PERFORMANCE 48037
#define IDS_TABLE_ABILITY 48038
#define IDS_TABLE_FAILURE 48039
#define IDS_TABLE_TYRES 48040
#define IDS_TABLE_PIT_CREW_COLOURS 48041
#define IDS_TABLE_PIT_ORDER 48042

// The installation diagnosis: reasons (one %s each), verdicts, features, report lines.
#define IDS_DOCTOR_MISSING 48060
#define IDS_DOCTOR_UNREADABLE 48061
#define IDS_DOCTOR_WRONG_SIZE 48062
#define IDS_DOCTOR_NO_EXE 48063
#define IDS_DOCTOR_TABLES_UNLIKE 48064
#define IDS_DOCTOR_UNWRITABLE 48065
#define IDS_DOCTOR_NO_MASK 48066
#define IDS_DOCTOR_NO_SAVE 48067
#define IDS_DOCTOR_JOURNAL_UNREADABLE 48068
#define IDS_DOCTOR_NO_SPACE 48069
#define IDS_DOCTOR_UNEXPLAINED 48070
#define IDS_DOCTOR_NO_TREADS 48071
#define IDS_DOCTOR_VERDICT_OK 48090
#define IDS_DOCTOR_VERDICT_WARNING 48091
#define IDS_DOCTOR_VERDICT_FAILED 48092
#define IDS_DOCTOR_IMPORT 48100
#define IDS_DOCTOR_EXPORT_DATA 48101
#define IDS_DOCTOR_EXPORT_CARS_SOFTWARE 48102
#define IDS_DOCTOR_EXPORT_CARS_HARDWARE 48103
#define IDS_DOCTOR_EXPORT_HELMETS_SOFTWARE 48104
#define IDS_DOCTOR_EXPORT_HELMETS_HARDWARE 48105
#define IDS_DOCTOR_EXPORT_COCKPITS_SOFTWARE 48106
#define IDS_DOCTOR_EXPORT_COCKPITS_HARDWARE 48107
#define IDS_DOCTOR_EXPORT_CREW_SOFTWARE 48108
#define IDS_DOCTOR_EXPORT_CREW_HARDWARE 48109
#define IDS_DOCTOR_EXPORT_STANDS_SOFTWARE 48110
#define IDS_DOCTOR_EXPORT_STANDS_HARDWARE 48111
#define IDS_DOCTOR_EXPORT_TYRES_SOFTWARE 48112
#define IDS_DOCTOR_EXPORT_TYRES_HARDWARE 48113
#define IDS_DOCTOR_EXPORT_RAIN 48114
#define IDS_DOCTOR_EXPORT_MENUS 48115
#define IDS_DOCTOR_EXPORT_SEASON 48116
#define IDS_DOCTOR_PAGE_TEAMS 48117
#define IDS_DOCTOR_PAGE_CARS 48118
#define IDS_DOCTOR_PAGE_HELMETS 48119
#define IDS_DOCTOR_PAGE_COCKPITS 48120
#define IDS_DOCTOR_PAGE_STANDS 48121
#define IDS_DOCTOR_PAGE_CREW 48122
#define IDS_DOCTOR_PAGE_TYRES 48123
#define IDS_DOCTOR_PAGE_MENUS 48124
#define IDS_DOCTOR_PAGE_MISC 48125
#define IDS_DOCTOR_CREW_PREPARATION 48126
#define IDS_DOCTOR_ARCHIVE 48127
#define IDS_DOCTOR_SEASON 48128
#define IDS_DOCTOR_RESTORE 48129
#define IDS_DOCTOR_DISK 48130
#define IDS_DOCTOR_LINE_FOLDER 48140
#define IDS_DOCTOR_LINE_EXE 48141
#define IDS_DOCTOR_LINE_NO_EXE 48142
#define IDS_DOCTOR_LINE_TABLE 48143
#define IDS_DOCTOR_TABLE_LIKE 48144
#define IDS_DOCTOR_TABLE_UNLIKE 48145
#define IDS_DOCTOR_TABLE_UNREADABLE 48146
#define IDS_DOCTOR_LINE_SAVE 48147
#define IDS_DOCTOR_SAVE_VALID 48148
#define IDS_DOCTOR_SAVE_MISSING 48149
#define IDS_DOCTOR_SAVE_DAMAGED 48150
#define IDS_DOCTOR_LINE_SCRAMBLE 48151
#define IDS_DOCTOR_SCRAMBLE_BUILT_IN 48152
#define IDS_DOCTOR_SCRAMBLE_LEARNED 48153
#define IDS_DOCTOR_LINE_FILES 48154
#define IDS_DOCTOR_LINE_FILE 48155
#define IDS_DOCTOR_LINE_CREW 48156
#define IDS_DOCTOR_CREW_PREPARED 48157
#define IDS_DOCTOR_CREW_KNOWN 48158
#define IDS_DOCTOR_CREW_NO_MASK 48159
#define IDS_DOCTOR_CREW_MISSING 48160
#define IDS_DOCTOR_LINE_DISK 48161
#define IDS_DOCTOR_LINE_DISK_UNKNOWN 48162
#define IDS_DOCTOR_LINE_WRITABLE 48163
#define IDS_DOCTOR_LINE_UNWRITABLE 48164
#define IDS_DOCTOR_LINE_JOURNAL 48165
#define IDS_DOCTOR_LINE_JOURNAL_UNREADABLE 48166
#define IDS_DOCTOR_LINE_NO_JOURNAL 48167
#define IDS_DOCTOR_LINE_VERDICT 48168
#define IDS_DOCTOR_LINE_VERDICT_REASON 48169
#define IDS_DOCTOR_EXE_TABLES 48170
#define IDS_DOCTOR_SAVE_TABLES 48171

// Crew masks brought from files.
#define IDS_CREW_MASK_FOLDER 48180          // "MASQUES": the folder of mask files beside the settings
#define IDS_CREW_MASK_FILE_PREFIX 48181     // "CREW_"
#define IDS_CREW_MASK_FILE_EXTENSION 48182  // ".MSK"
#define IDS_CREW_MASK_NO_TEXTURE 48183      // "%s": the texture that cannot be read
#define IDS_CREW_MASK_WRONG_SIZE 48184      // "%s": the picture that is not the texture's size
#define IDS_CREW_MASK_WRONG_VALUE 48185     // "%s": "x, y" of the pixel
#define IDS_CREW_MASK_KEPT 48186            // "%s": the mask file kept
#define IDS_CREW_MASK_NOT_KEPT 48187        // "%s": the mask file that could not be written
#define IDS_CREW_MASK_RULE_COUNT 48188      // "Règle %s : %s pixels choisis, %s changés"
#define IDS_CREW_MASK_ALREADY_PREPARED 48189 // the texture is prepared already: restore it first
#define IDS_CREW_MASK_EXPORTED 48190        // "%s": the picture written

// The crew masks dialog (Outils > Masques des mécaniciens...).
#define IDS_CREW_MASKS_EXPORT_TITLE 48191   // the save dialog's title
#define IDS_CREW_MASKS_IMPORT_TITLE 48192   // the open dialog's title
#define IDS_CREW_MASKS_BUILT_IN 48193       // the texture has the program's mask
#define IDS_CREW_MASKS_OWN 48194            // "%s": the user's mask file
#define IDS_CREW_MASKS_NONE 48195           // no mask fits: what to do
#define IDS_CREW_MASKS_NO_TEXTURE 48196     // the texture cannot be read
#define IDS_CREW_MASKS_ASK_KEEP 48197       // "%s": the counts per rule

// Menu commands, dialogs and controls.
#define IDM_TOOLS_DIAGNOSE 48000
#define IDM_TOOLS_CREW_MASKS 48001
#define IDD_DOCTOR 48000
#define IDD_CREW_MASKS 48001
#define IDC_DOCTOR_LIST 48010
#define IDC_DOCTOR_COPY 48011
#define IDC_CREW_MASKS_TEXTURE 48020
#define IDC_CREW_MASKS_STATE 48021
#define IDC_CREW_MASKS_EXPORT 48022
#define IDC_CREW_MASKS_IMPORT 48023
#define IDS_CREW_UNKNOWN_WHAT_TO_DO 48198   // after the message about unknown crew textures
