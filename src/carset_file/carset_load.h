#pragma once
// Loading a car-set file into the document (LoadCarSet) and the checks it starts with.
#include <cstdint>
#include <string>

#include "document/app_state.h"
#include "document/carset_image.h"

// Opens `path` and makes the load's checks in order: the file opens (else 1050 "Imposible
// d'ouvrir le Car Set!"), starts with the magic (else 1051), has version 100 or 110 (else 1051
// below 111, 1053 from 111 up), holds at least a header and a trailer and its trailer matches
// CarSetChecksum (else 1052 "Fichier corrompu!"). Returns 0 with `view` open (the caller closes
// it) or the message number with nothing left open.
unsigned OpenCheckedCarSet(const std::string& path, CarSetFileView& view);

inline uint16_t CarSetVersionOf(const CarSetFileView& view) {
  return static_cast<uint16_t>(view.header[CARSET_VERSION_OFFSET] |
                               (view.header[CARSET_VERSION_OFFSET + 1] << 8));
}
inline uint8_t CarSetRevisionOf(const CarSetFileView& view) { return view.header[CARSET_REVISION_OFFSET]; }

// Replaces the document by the file's content: team data, tyre-set names, season block (with the
// fill-ins of older formats), every slot's state from the file with empty paths, the two helmet
// sheets and the information text; documentVersion, documentPath and an unchanged document.
// Everything is read into temporaries first and put in place only when the whole file was read,
// so a failed load changes nothing but pendingMessage, which names the reason (the checks above,
// 1052 for a team-data or section table that the file cannot hold, 1050 for a path longer than
// 259 characters, 1002 when the temporaries cannot be allocated). pendingMessage is 0 after a
// success. The caller refreshes the windows.
bool LoadCarSet(AppState& app, const std::string& path);
