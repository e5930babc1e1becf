#pragma once
// Numbers of the cockpits page (dialog 1015, tab "Cockpit"). Plain #defines: velarik.rc reads this file too.
#define IDC_COCKPITS_IMPORT 100             // "Importer"
#define IDC_COCKPITS_EXPORT 101             // "Exporter"
#define IDC_COCKPITS_LOAD 102               // "Charger": BMP or JAM
#define IDC_COCKPITS_SAVE 103               // "Enregistrer sous..."
#define IDC_COCKPITS_REMOVE 104             // "Enlever"
#define IDC_COCKPITS_PREVIEW 600
#define IDC_COCKPITS_SOFTWARE 700           // "Software"
#define IDC_COCKPITS_HARDWARE 701           // "Hardware"
#define IDC_COCKPITS_GENERATE_SOFTWARE 702  // "<<<< Générer Software"
#define IDC_COCKPITS_GENERATE_HARDWARE 703  // "Générer Hardware >>>>"
#define IDC_COCKPITS_NO_SOFTWARE 9997       // "AUCUNE IMAGE DE COCKPIT SOFTWARE"
#define IDC_COCKPITS_NO_HARDWARE 9998       // "AUCUNE IMAGE DE COCKPIT HARDWARE"
#define IDC_COCKPITS_CANNOT_LOAD 9999       // "INCAPABLE DE CHARGER l'IMAGE"

#define IDS_COCKPITS_SAVE_SOFTWARE 1037
#define IDS_COCKPITS_OPEN_SOFTWARE 1038
#define IDS_COCKPITS_SAVE_HARDWARE 1039
#define IDS_COCKPITS_OPEN_HARDWARE 1040
