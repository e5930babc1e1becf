#pragma once
// Numbers of the cars page (dialog 1014, tab "Voitures"). Plain #defines: velarik.rc reads this file too.
#define IDC_CARS_SOFTWARE 100           // "Software"
#define IDC_CARS_HARDWARE 101           // "Hardware"
#define IDC_CARS_IMPORT 103             // "Importer": the game's JAM of the team
#define IDC_CARS_EXPORT 104             // "Exporter"
#define IDC_CARS_LOAD 105               // "Charger": BMP or JAM
#define IDC_CARS_SAVE 106               // "Enregistrer sous..."
#define IDC_CARS_REMOVE 107             // "Enlever"
#define IDC_CARS_DESTINATION_FIRST 400  // 400 + 2k, 401 + 2k: destination x, y of side k
#define IDC_CARS_DESTINATION_LAST 405
#define IDC_CARS_SOURCE_FIRST 450       // 450 + 4k .. 453 + 4k: source x, y, width, height of side k
#define IDC_CARS_SOURCE_LAST 461
#define IDC_CARS_PLACEMENT_LABEL_FIRST 470  // the placement group's labels, 470..478
#define IDC_CARS_PLACEMENT_LABEL_LAST 478
#define IDC_CARS_CAR_FIRST 480          // 480 first car, 481 second: "[%.2d]" of carNumber
#define IDC_CARS_NUMBERS_IMPORT 490     // "Importer" (under "Voiture"): ReadNumberPlacement
#define IDC_CARS_NUMBERS_EXPORT 491     // "Exporter": WriteNumberPlacement
#define IDC_CARS_PREVIEW 600
#define IDC_CARS_GENERATE_SOFTWARE 800  // "<<<< Générer Software"
#define IDC_CARS_GENERATE_HARDWARE 801  // "Générer Hardware >>>>"
#define IDC_CARS_NO_SOFTWARE 9997       // "AUCUNE IMAGE DE VOITURE SOFTWARE"
#define IDC_CARS_NO_HARDWARE 9998       // "AUCUNE IMAGE DE VOITURE HARDWARE"
#define IDC_CARS_CANNOT_LOAD 9999       // "INCAPABLE DE CHARGER L'IMAGE"
#define IDC_CARS_FORMAT_NUMBER 10000    // hidden: "[%.2d]"
#define IDC_CARS_GROUP 10001

#define IDS_CARS_SAVE_SOFTWARE 1017
#define IDS_CARS_OPEN_SOFTWARE 1018
#define IDS_CARS_SAVE_HARDWARE 1033
#define IDS_CARS_OPEN_HARDWARE 1034
