#pragma once
// The team-data section of a car-set file: one stream holding the eleven teams' names, figures,
// drivers, pit-crew colours and pit positions, the tyre-set names and (format 110) the number
// placement and the season block. Strings are a length byte and that many characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/app_state.h"
#include "document/carset_format.h"

// Largest stream a reader takes in: every string at the 255 characters its length byte allows.
extern const size_t TEAM_STREAM_READ_LIMIT;

// The stream of the working car set's teams 0..10, the tyre-set names and the season block, in the
// format written (110, revision 3). A team whose two car slots are empty stores no placement.
std::vector<uint8_t> EncodeTeamStream(const TeamRecord* teams, const TyreSet* tyres,
                                      const SeasonSettings& season);

// Reads a stream of a file with `features` into `teams` (11 records), the tyre-set names of
// `tyres` (2 sets) and `season`. Only the fields the stream holds are written: the caller passes
// copies and commits them only on success. A string longer than its field is cut to the field
// (the rest of it is skipped, so the stream stays in step); values are limited to their fields'
// ranges. False when the stream ends before its last item (the copies are then partly written).
bool DecodeTeamStream(const uint8_t* bytes, size_t size, const CarSetFeatures& features,
                      TeamRecord* teams, TyreSet* tyres, SeasonSettings& season);

// The fill-ins of the version table for what an older file lacks. Format 100: every team's default
// number placement, pit-crew colours 11, 12, 13 and 15 := colour 4 and 14 := colour 10 (these two
// only when `teamsRead`, the records having come from the file); the season block's defaults.
// Format 110 before revision 3: level names 5..7 from the English name (LateLevelNameText).
void ApplyFormatFillIns(const CarSetFeatures& features, bool isFormat100, bool teamsRead,
                        TeamRecord* teams, SeasonSettings& season);

// The text of level names 5..7 for a file before revision 3: the number that starts the English
// name's first run of decimal digits ending at position 4 or later (at most four digits, printed in
// decimal), or the program's name (string 101) when there is none. Windows-1252.
std::string LateLevelNameText(const char* englishName);
