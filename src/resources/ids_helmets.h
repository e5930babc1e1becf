#pragma once
// Numbers of the helmets page (dialog 1010): controls and the strings it shows. Plain #defines:
// velarik.rc reads this file too.

#define IDC_HELMETS_BUTTON_FIRST 100   // 100..121: helmet h's radio button is 100 + h
#define IDC_HELMETS_BUTTON_LAST 121
#define IDC_HELMETS_IMPORT_ONE 600     // "Importer" (group "Casque sélectionné")
#define IDC_HELMETS_EXPORT_ONE 601     // "Exporter"
#define IDC_HELMETS_LOAD_ONE 602       // "Charger"
#define IDC_HELMETS_SAVE_ONE 603       // "Enregistrer sous..."
#define IDC_HELMETS_IMPORT_SHEET 605   // "Importer" (group "Options Bitmap")
#define IDC_HELMETS_EXPORT_SHEET 606
#define IDC_HELMETS_LOAD_SHEET 607
#define IDC_HELMETS_SAVE_SHEET 608
#define IDC_HELMETS_REMOVE 609         // "Enlever"
#define IDC_HELMETS_OPTION_FIRST 700   // 700 "Tous Les Casques", 701 "HELMETSD.JAM", 702 "HELMETSE.JAM"
#define IDC_HELMETS_SOFTWARE 703
#define IDC_HELMETS_HARDWARE 704
#define IDC_HELMETS_MAKE_SOFTWARE 705  // "<<< Générer Software"
#define IDC_HELMETS_MAKE_HARDWARE 706  // "Générer Hardware >>>"
#define IDC_HELMETS_PREVIEW 6000
#define IDC_HELMETS_NONE_SOFTWARE 9997 // "AUCUNE IMAGES DE CASQUES SOFTWARE"
#define IDC_HELMETS_NONE_HARDWARE 9998 // "AUCUNE IMAGES DE CASQUES HARDWARE "
#define IDC_HELMETS_NO_DISPLAY 9999    // "UNABLE TO DISPLAY IMAGE"
#define IDC_HELMETS_FORMAT_LEFT 10000  // hidden "%s >": the first driver's button
#define IDC_HELMETS_FORMAT_RIGHT 10001 // hidden "< %s": the second driver's button

#define IDS_HELMETS_SAVE_SHEET_SOFTWARE 1025  // "Enregistrer les Casques Software Sous..."
#define IDS_HELMETS_LOAD_SHEET_SOFTWARE 1026  // "Charger les Casques Software"
#define IDS_HELMETS_SAVE_SHEET_HARDWARE 1027
#define IDS_HELMETS_LOAD_SHEET_HARDWARE 1028
#define IDS_HELMETS_SAVE_ONE_SOFTWARE 1029
#define IDS_HELMETS_LOAD_ONE_SOFTWARE 1030
#define IDS_HELMETS_SAVE_ONE_HARDWARE 1031
#define IDS_HELMETS_LOAD_ONE_HARDWARE 1032
#define IDS_HELMETS_REMOVE_QUESTION 1041      // "Etes-vous sûr de vouloir enlever le bitmap ?"
#define IDS_HELMETS_BITMAP_FILTER 1019        // "Fichier Bitmap (*.BMP)|*.BMP|"
#define IDS_HELMETS_GRAPHICS_FILTER 1102      // "Fichier Graphiques (*.BMP,*.JAM)|*.BMP;*.JAM|"
#define IDS_HELMETS_BMP_EXTENSION 107         // "BMP"
