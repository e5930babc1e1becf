#pragma once
// Numbers of the teams page (dialog 1013) and the performance page (dialog 1040): controls, the
// hidden format texts of their templates, and the strings they show. Plain #defines: velarik.rc
// reads this file too.

// --- Teams page (IDD_PAGE_TEAMS, 1013) ---------------------------------------------------------
#define IDC_TEAMS_TEAM_NAME 100
#define IDC_TEAMS_ENGINE_NAME 101
#define IDC_TEAMS_DRIVER_NAME_FIRST 102  // 102 first driver, 103 second
#define IDC_TEAMS_DRIVER_LIST_FIRST 400  // 400 first driver, 401 second: 22 entries, item data = car
#define IDC_TEAMS_NUMBER_LIST_FIRST 402  // 402 first car, 403 second: 100 entries, item data = number
#define IDC_TEAMS_S_FLAG_FIRST 600       // 600 first driver, 601 second: push-like check buttons "S"
#define IDC_TEAMS_POWER_QUALIFYING 700   // scroll bars; each value text is the bar's id + 1000
#define IDC_TEAMS_POWER_RACE 701
#define IDC_TEAMS_FAILURE 702
#define IDC_TEAMS_PERFORMANCE_QUALIFYING_1 703
#define IDC_TEAMS_PERFORMANCE_RACE_1 704
#define IDC_TEAMS_PERFORMANCE_QUALIFYING_2 705
#define IDC_TEAMS_PERFORMANCE_RACE_2 706
#define IDC_TEAMS_ABILITY_QUALIFYING_2 707
#define IDC_TEAMS_ABILITY_RACE_2 708
#define IDC_TEAMS_ABILITY_QUALIFYING_1 709
#define IDC_TEAMS_ABILITY_RACE_1 710
#define IDC_TEAMS_BAR_FIRST 700
#define IDC_TEAMS_BAR_LAST 710
#define IDC_TEAMS_VALUE_OFFSET 1000  // value text of bar nnn: 1nnn
#define IDC_TEAMS_IMPORT 900
#define IDC_TEAMS_EXPORT 901
#define IDC_TEAMS_SAVE 902  // "Enregistrer sous..."
#define IDC_TEAMS_LOAD 903  // "Charger"
#define IDC_TEAMS_TYRE_MAKER_FIRST 2000  // radios 2000 / 2001, labelled with the tyre-set names
#define IDC_TEAMS_FORMAT_POWER 10000     // hidden "%d BHP"
#define IDC_TEAMS_FORMAT_DRIVER 10001    // hidden "[%.2d] %s": car number, driver name
#define IDC_TEAMS_FORMAT_S_FLAG 10002    // hidden " (S)"
#define IDC_TEAMS_FORMAT_NUMBER 10003    // hidden "[%.2d]"

// --- Performance page (IDD_PAGE_PERFORMANCE, 1040) ---------------------------------------------
#define IDC_PERF_VIEW_FIRST 1000    // radios 1000..1003: engine power, reliability, qualifying, race
#define IDC_PERF_HEADER_FIRST 1100  // 1100 / 1102 left block's columns, 1101 / 1103 the right block's
#define IDC_PERF_ROW_LABEL_FIRST 600   // 600..621: row r's team or driver name
#define IDC_PERF_FIRST_COLUMN 400      // 400..421: even ids the left block, odd ids the right
#define IDC_PERF_SECOND_COLUMN 500     // 500..521
#define IDC_PERF_RELIABILITY_FIRST 15100  // 15100..15110: "~ n%" per team
#define IDC_PERF_RELIABILITY_HEADER 15120
#define IDC_PERF_RELIABILITY_FRAME 15121
#define IDC_PERF_CHOICE_FIRST 5000    // quick-edit choice radios 5000 / 5001
#define IDC_PERF_COPY_TO_QUALIFYING 5002  // "Qual. = Course"
#define IDC_PERF_COPY_TO_RACE 5003        // "Course = Qual."
#define IDC_PERF_STEP_FIRST 5100      // 5100..5102: minimum, average, maximum steps
#define IDC_PERF_DOWN_FIRST 5200      // 5200..5202: "-" of minimum, average, maximum
#define IDC_PERF_UP_FIRST 5300        // 5300..5302: "+"
#define IDC_PERF_RANK_FIRST 2100      // calculator row i: rank 2100 + i, label 2200 + i, gap 2300 + i
#define IDC_PERF_LABEL_FIRST 2200
#define IDC_PERF_GAP_FIRST 2300       // no gap control for row 0
#define IDC_PERF_CALC_QUALIFYING 2500
#define IDC_PERF_CALC_RACE 2501
#define IDC_PERF_CALC_LABELS 2502     // toggles driver names / car number and team
#define IDC_PERF_TEXT_ENGINE_QUALIFYING 10000  // hidden "Qualifying Engine BHP"
#define IDC_PERF_TEXT_ENGINE_RACE 10001        // hidden "Course"
#define IDC_PERF_TEXT_DRIVERS_QUALIFYING 10003 // hidden "Performance des pilotes Qualif."
#define IDC_PERF_TEXT_DRIVERS_RACE 10004       // hidden "Performance des pilotes course"
#define IDC_PERF_TEXT_VARIATION 10005          // hidden "Variation"
#define IDC_PERF_TEXT_CHOICE_QUALIFYING 10100  // hidden "Qualification"
#define IDC_PERF_TEXT_CHOICE_RACE 10101        // hidden "Course"
#define IDC_PERF_TEXT_CHOICE_PERFORMANCE 10102 // hidden "Performance"
#define IDC_PERF_TEXT_CHOICE_ABILITY 10103     // hidden "Variation habilité"
#define IDC_PERF_TEXT_CHOICE_RELIABILITY 10104 // hidden "Fiabilité"
#define IDC_PERF_TEXT_TEAMS 10105              // hidden "Equipes"
#define IDC_PERF_TEXT_DRIVERS 10106            // hidden "Pilotes"
#define IDC_PERF_FORMAT_EQUAL_RANK 20000       // hidden "= "
#define IDC_PERF_FORMAT_RANK 20001             // hidden "%d."
#define IDC_PERF_FORMAT_GAP 20002              // hidden "+%.2f%"
#define IDC_PERF_FORMAT_RELIABILITY 20003      // hidden "~ %d%"
#define IDC_PERF_FORMAT_TEAM_LABEL 20004       // hidden "[%.2d] - %s"

// --- Strings ------------------------------------------------------------------------------------
#define IDS_TEAMS_TEXT_EXTENSION 108     // "TXT"
#define IDS_TEAMS_EXPORT_DONE 1044       // "Fichier modifié avec Succes !"
#define IDS_TEAMS_GAME_READ_FAILED 1061  // "Erreur en lisant les données de Zarvora!"
#define IDS_TEAMS_GAME_WRITE_FAILED 1062 // "Erreur en modifiant les données de Zarvora!"
#define IDS_TEAMS_FILE_LOAD_FAILED 1067  // "Imposible de Charger le Fichier!"
#define IDS_TEAMS_FILE_SAVE_FAILED 1068  // "Imposible d'enregistrer le Fichier!"
#define IDS_TEAMS_LOAD_TITLE 1076        // "Charger données équipes/pilotes" (to be added to strings.inc)
#define IDS_TEAMS_SAVE_TITLE 1077        // "Enregistrer les données équipes/pilotes sous..." (to be added)
#define IDS_TEAMS_LOAD_FILTER 1078       // "Fichier données équipes (*.TXT,*.PER,*.ZRU)|*.TXT;*.PER;*.ZRU|"
#define IDS_TEAMS_SAVE_FILTER 1079       // "Fichier Performance et Texte (*.TXT)|*.TXT|"

// --- Team data text file: names it cannot hold -------------------------------------------------
#define IDS_TEAMS_COMMA_REFUSED 47000      // "Une virgule ne peut pas être enregistrée ... : %s."
#define IDS_TEAMS_FIELD_TEAM_NAME 47001    // "nom d'équipe « %s »" (the team's name given twice)
#define IDS_TEAMS_FIELD_ENGINE_NAME 47002  // "nom de moteur « %s » de l'équipe %s"
#define IDS_TEAMS_FIELD_DRIVER_NAME 47003  // "nom de pilote « %s » de l'équipe %s"
