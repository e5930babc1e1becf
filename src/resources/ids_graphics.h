#pragma once
// String numbers of the graphics formats: messages the pages and the tools show for them, and the
// path formats and names of the game's graphics files. Plain #defines: velarik.rc may read this
// file too, and a header of another area naming the same string the same way does not clash.

#define IDS_JAM_PATH_SOFTWARE 126       // "%s\ZRVJAMS\%s.JAM"
#define IDS_JAM_PATH_HARDWARE 127       // "%s\ZRVJAMSH\%s.JAM"
#define IDS_BITMAP_OPEN_FAILED 1021     // "Echech lors de l'ouverture du bitmap!"
#define IDS_BITMAP_SAVE_FAILED 1022     // "Echec lors de la sauvegarde du bitmap!"
#define IDS_JAM_IMPORT_FAILED 1023      // "Echeclors de l'importation du fichier JAM!"
#define IDS_JAM_WRITE_FAILED 1024       // "Incapable de Modifier le Fichier JAM!"
#define IDS_FILE_MODIFIED 1044          // "Fichier modifié avec Succes !"
#define IDS_BITMAP_CONVERT_FAILED 1046  // "Erreur en générant le bitmap!"
#define IDS_JAM_NAME_FIRST 30000        // JamNameTable: the base name of JamId n is string 30000 + n

// Pictures as image editors have them: PNG beside BMP, dithering as a choice.
#define IDS_BITMAP_FILTER 1019             // "Fichier Bitmap (*.BMP)|*.BMP|": the pages' picture filter
#define IDS_GRAPHICS_FILTER 1102           // "Fichier Graphiques (*.BMP,*.JAM)|*.BMP;*.JAM|"
#define IDS_FILE_KIND_PNG 48600            // "PNG": a picture file like a BMP file
#define IDS_PICTURE_OPEN_FILTER 48601      // "Images (*.BMP,*.PNG)|*.BMP;*.PNG|": in place of 1019 to open
#define IDS_PICTURE_GRAPHICS_FILTER 48602  // "Fichier Graphiques (*.BMP,*.PNG,*.JAM)|...": in place of 1102
#define IDS_PICTURE_SAVE_FILTER 48603      // "Fichier Bitmap (*.BMP)|*.BMP|Image PNG (*.PNG)|*.PNG|": 1019 to save
#define IDS_DITHER_CHECK 48604             // "Tramage": the pages' check box beside the Software conversion
#define IDS_SETTINGS_KEY_DITHER 48605      // "Tramage": "Configuration" key of that choice (0 or 1)
#define IDC_DITHER_CHECK 48610             // the "Tramage" box, the same number on every page that has one
