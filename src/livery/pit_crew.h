#pragma once
// The pit crew page's portable operations: the team's crew picture (172 x 508, Software 8-bit or
// Hardware 24-bit) and its two JAM files per team, the fetch of the pit-crew slots, the
// conversions between the variants and the picture-making commands of the page.
//
// Halves: the top half of the picture (rows 0..253 from the top) is JamId 13 + 2t ("JM-XX1"), the
// bottom half (rows 254..507) JamId 14 + 2t ("JM-XXX"). Both files have one image, 256 wide and
// R = 254 rows (255 for team 7). The top half shows the JAM's bottom 254 rows, the bottom half its
// top 254 rows, 172 leftmost columns each. Transparent is index 0 in Software and the crew key
// colour (red 0, green 252, blue 248) in Hardware.
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/app_state.h"
#include "document/slot_fetch.h"
#include "graphics/packed_dib.h"
#include "platform/progress.h"

constexpr int CREW_PICTURE_WIDTH = 172;
constexpr int CREW_PICTURE_HEIGHT = 508;
constexpr int CREW_HALF_ROWS = 254;
constexpr int CREW_HALF_TOP = 1;     // halves mask bits
constexpr int CREW_HALF_BOTTOM = 2;
constexpr int CREW_HALVES_BOTH = 3;
constexpr ColourRef CREW_KEY_COLOUR = MakeColourRef(0, 252, 248);
constexpr int CREW_LOADED_JAM_NUMBER_OFFSET = 11;  // working file number of a JAM the user loaded: t + 11

// Part modes of the page: the whole picture, the top half, the bottom half.
enum CrewPartMode : int { CREW_MODE_WHOLE = 0, CREW_MODE_TOP = 1, CREW_MODE_BOTTOM = 2 };
inline int CrewHalvesOfMode(int mode) { return mode == CREW_MODE_WHOLE ? CREW_HALVES_BOTH : mode; }

size_t CrewPictureSize(GraphicsVariant variant);
// R of team t's JAM files.
int CrewJamRows(int team);
// The JamId of team t's half (CREW_HALF_TOP or CREW_HALF_BOTTOM).
int CrewHalfJamId(int team, int half);

// A transparent picture, or a transparent 256 x rows JAM sheet, of the variant.
void MakeBlankCrewPicture(uint8_t* picture, GraphicsVariant variant);
void MakeBlankCrewSheet(uint8_t* sheet, int rows, GraphicsVariant variant);

// A 256 x rows sheet's rows into the picture's half, as a JAM of that height is read. False
// unless both have their shapes.
bool PlaceSheetInPicture(const uint8_t* sheet, int rows, int half, uint8_t* picture, GraphicsVariant variant);
// The picture's half laid into a blank 256 x rows sheet, as it is written into the JAM file: the
// row a 255-row file does not use stays transparent, except that the bottom half repeats the
// picture's last row in the sheet's bottom row.
bool PlacePictureInSheet(const uint8_t* picture, int half, int rows, uint8_t* sheet, GraphicsVariant variant);

// ReadTeamCrewJams: the chosen halves of `picture` read from team t's JAM files. With keepPixels
// (the slot is not empty and the picture holds it) the other half stays, otherwise the picture is
// made blank first. A failed read fails (the picture may then be partly changed).
bool ReadTeamCrewJams(const std::string& gameFolder, uint8_t* picture, int halves, int team,
                      GraphicsVariant variant, bool keepPixels, const ProgressReporter* progress = nullptr);
// WriteTeamCrewJams: the chosen halves written into team t's JAM files (each replaced safely);
// the first failure fails.
bool WriteTeamCrewJams(const std::string& gameFolder, const uint8_t* picture, int team, GraphicsVariant variant,
                       int halves, const ProgressReporter* progress = nullptr);

// The export's step for one team and variant (a slot that is not SLOT_GAME and not empty): the
// picture fetched without messages and repair, both halves written with progress. False with
// pendingMessage 1024 when the fetch or a write fails.
bool ExportTeamPitCrew(AppState& app, int team, GraphicsVariant variant, const ProgressReporter* progress = nullptr);

// The working file "%s\Pjack%.2d%d.tmp" (string 121) of number n and variant v.
std::string CrewWorkFile(const AppState& app, int number, GraphicsVariant variant);

// LoadTeamPitCrew: the FetchSlotImage of team t's pit-crew slot of the variant into `picture`
// (CrewPictureSize bytes), with the options' messages and repair.
bool LoadTeamPitCrew(AppState& app, int team, GraphicsVariant variant, const SlotFetchOptions& options,
                     uint8_t* picture, bool& hasImage);

// ConvertCrewVariant: makes the other variant of variant s's picture (`source`, or fetched
// quietly when null) into `out`, saves it as the working file (t, other variant) and records it
// as SLOT_CONVERTED. False when the source slot is empty or itself converted, or a step fails.
bool ConvertCrewVariant(AppState& app, uint8_t* out, const uint8_t* source, GraphicsVariant sourceVariant, int team);

// --- The page's commands on the picture ---------------------------------------------------

// Gives the slot its new source with the partner rule (a converted partner's path is cleared).
bool SetCrewSlot(AppState& app, int team, GraphicsVariant variant, uint16_t state, const std::string& path);

// "Importer": the chosen halves of the game's files into `picture` (which holds the slot's
// current picture when the slot is not empty). Mode 0 makes the slot SLOT_GAME; a half is saved
// as the working file (t, v) and the slot becomes SLOT_FILE with it. False with message 1023.
bool ImportCrewFromGame(AppState& app, int team, GraphicsVariant variant, int mode, uint8_t* picture,
                        unsigned& message);

// "Charger": a bitmap (172 x 508 whole, or 256 x 254 / 255 for a half) or a JAM file of either
// variant (254 or 255 rows, for a half) into `picture` (which holds the current picture when the
// slot is not empty); the slot becomes SLOT_FILE. False with message 1021 (bitmap) or 1023 (JAM).
bool LoadCrewFile(AppState& app, int team, GraphicsVariant variant, int mode, const std::string& path,
                  uint8_t* picture, unsigned& message);

// "Enregistrer sous...": mode 0 the whole picture (172 x 508), else the half laid into a blank
// 256 x R sheet as the JAM file would get it. False on a failed save (message 1022).
bool SaveCrewPart(const AppState& app, int team, GraphicsVariant variant, int mode, const uint8_t* picture,
                  const std::string& path);

// "<<< Copier": the standard crew (LoadStandardCrew with the cache `standardCache`) recoloured in
// the team's colours, saved as the working file (t, v) and read back as a picture of the variant
// into `picture`; the slot becomes SLOT_FILE. False (message 1046) when a step fails.
bool CopyStandardCrew(AppState& app, int team, GraphicsVariant variant, const std::string& standardCache,
                      uint8_t* picture);
