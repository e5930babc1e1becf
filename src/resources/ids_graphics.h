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
