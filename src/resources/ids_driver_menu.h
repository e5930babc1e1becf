#pragma once
// Numbers of the driver menu page (dialog 1028) and of the menu-graphics archive: controls, the
// hidden format text, and the strings they use. Plain #defines: velarik.rc reads this file too.

// --- Group boxes ----------------------------------------------------------------------------------
#define IDC_MENU_GROUP_LOGO 500      // "Animation logo équipe"
#define IDC_MENU_GROUP_DRIVER_1 501  // "Graphique 1er pilote"
#define IDC_MENU_GROUP_DRIVER_2 502  // "Graphique 2ème pilote"
#define IDC_MENU_GROUP_BADGE 503     // "Badge équipe"
#define IDC_MENU_GROUP_CAR_MENUS 504 // "Graphiques menu voiture"
#define IDC_MENU_GROUP_OPTIONS 107   // "Options Menu Pilote"

// --- Picture areas (painted by the page) ------------------------------------------------------------
#define IDC_MENU_LOGO 600
#define IDC_MENU_DRIVER_1 601        // 601 first driver, 602 second
#define IDC_MENU_DRIVER_2 602
#define IDC_MENU_BADGE 603
#define IDC_MENU_ADVANCED 604        // advanced-menu picture
#define IDC_MENU_CAR_SETUP 605       // car-setup-menu picture
#define IDC_MENU_GRID 606
#define IDC_MENU_STARTING_GRID 607

// --- Labels of the car-menu pictures ----------------------------------------------------------------
#define IDC_MENU_LABEL_GRID 800
#define IDC_MENU_LABEL_STARTING_GRID 801
#define IDC_MENU_LABEL_CAR_SETUP 802
#define IDC_MENU_LABEL_ADVANCED 803

// --- Buttons -------------------------------------------------------------------------------------------
#define IDC_MENU_IMPORT 200   // "Importer"
#define IDC_MENU_EXPORT 201   // "Exporter"
#define IDC_MENU_LOAD 202     // "Charger"
#define IDC_MENU_SAVE 203     // "Enregistrer"
#define IDC_MENU_REMOVE 204   // "Enlever"
#define IDC_MENU_DRIVER_BUTTON_1 1000  // push-like check boxes with the driver texts
#define IDC_MENU_DRIVER_BUTTON_2 1001

// --- Texts shown instead of pictures -------------------------------------------------------------------
#define IDC_MENU_CANNOT_LOAD_FIRST 9000  // 9000 logo ("L'ANIMATION"), 9001..9004 driver 1, 2, badge, car menus
#define IDC_MENU_CANNOT_LOAD_LAST 9004
#define IDC_MENU_NO_SHEET_FIRST 9500     // "AUCUN BITMAP MENU PILOTE", same places
#define IDC_MENU_NO_SHEET_LAST 9504
#define IDC_MENU_FORMAT_DRIVER 10000     // hidden "[%.2d] %s": car number, driver name

// --- Timers ------------------------------------------------------------------------------------------
#define IDT_MENU_LOGO 1000     // logo frame
#define IDT_MENU_DRIVER_1 1001 // driver 0's animation, 1002 driver 1's
#define IDT_MENU_DRIVER_2 1002

// --- Strings ------------------------------------------------------------------------------------------
#define IDS_MENU_ARCHIVE_PATH 128            // "%s\BITMAPS\ZRVART5.BIN"
#define IDS_MENU_ARCHIVE_BACKUP_SUFFIX 147   // ".old"
#define IDS_MENU_BITMAP_FILTER 1019          // "Fichier Bitmap (*.BMP)|*.BMP|"
#define IDS_MENU_BITMAP_OPEN_FAILED 1021     // "Echech lors de l'ouverture du bitmap!"
#define IDS_MENU_BITMAP_SAVE_FAILED 1022     // "Echec lors de la sauvegarde du bitmap!"
#define IDS_MENU_GAME_FILE_FAILED 1023       // "Echeclors de l'importation du fichier JAM!" (the slot rules' game failure)
#define IDS_MENU_ASK_REMOVE 1041             // "Etes-vous sûr de vouloir enlever le bitmap ?"
#define IDS_MENU_EXPORT_DONE 1044            // "Fichier modifié avec Succes !"
#define IDS_MENU_CARSET_READ_FAILED 1060     // "Erreur en lisant les données du Car Set!"
#define IDS_MENU_SAVE_TITLE 1074             // "Enregistrer les menus pilotes sous..."
#define IDS_MENU_OPEN_TITLE 1075             // "Ouvrir les menus pilotes"
#define IDS_MENU_ARCHIVE_READ_FAILED 1081    // "Erreur en important le Fichier ZRVART5.BIN!"
#define IDS_MENU_ARCHIVE_WRITE_FAILED 1082   // "Erreur en modifiant le Fichier ZRVART5.BIN!"
#define IDS_MENU_BITMAP_EXTENSION 107        // "BMP"
