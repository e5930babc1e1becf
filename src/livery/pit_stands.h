#pragma once
// The pit-stands page without its window: the sheet of the eleven garages' strips (fetch,
// conversion, strips of one team, rearranging the strips after the pit-lane order changed) and
// the pit-lane order in the game executable.
#include <cstdint>

#include "document/app_state.h"
#include "document/slot_fetch.h"

constexpr int PIT_SHEET_WIDTH = 256;
constexpr int PIT_SHEET_ROWS = 176;
constexpr int PIT_STRIP_ROWS = 16;
constexpr int PIT_STRIP_COUNT = 11;

// The strip each pit position shows: the game's sheet orders its strips alphabetically by the
// game's default teams.
extern const int PIT_STRIP_ORDER[PIT_STRIP_COUNT];
// strip(t) = PIT_STRIP_ORDER[pitPosition(t)]; a position out of range counts as the team's index.
int PitStripOfTeam(const AppState& app, int team);
int PitStripOfPosition(int position);

// FetchPitStandImage: as FetchCarImage, for the sheet of the variant (256 x 176).
bool FetchPitStandImage(AppState& app, uint8_t* destination, GraphicsVariant variant, bool fallBack, bool showErrors,
                        SlotMessageSink sink, void* sinkContext, bool& hasImage);
// ConvertPitStandImage: the other variant made into `destination`, its slot SLOT_CONVERTED with
// "%s\pitbox%.2d.tmp".
bool ConvertPitStandImage(AppState& app, uint8_t* destination, const uint8_t* source, GraphicsVariant sourceVariant);

// --- Strips ------------------------------------------------------------------------------------

// An empty sheet of the variant: palette index 0 / colour 3F6767 everywhere.
void MakeEmptyPitSheet(uint8_t* sheet, GraphicsVariant variant);
// Strip `strip` of `sheet` as a 256 x 16 PackedDib of the sheet's variant, and back.
bool ExtractPitStrip(const uint8_t* sheet, GraphicsVariant variant, int strip, uint8_t* image);
bool PastePitStrip(uint8_t* sheet, GraphicsVariant variant, int strip, const uint8_t* image);
// Strip `from` of `source` copied onto strip `to` of `target` (two sheets of the variant).
void CopyPitStrip(const uint8_t* source, int from, uint8_t* target, int to, GraphicsVariant variant);

// Storing a changed sheet of the variant: saved to "%s\pitbox%.2d.tmp", then the slot is SLOT_FILE
// with that file (a converted partner loses its working file). False (slot unchanged) when the
// file cannot be written.
bool StorePitStandSheet(AppState& app, GraphicsVariant variant, const uint8_t* sheet);

// MovePitStandStrips: `sheet` (the shown variant's) rearranged so that every team's strip follows
// its position: strip PIT_STRIP_ORDER[oldPositions[t]] goes to PIT_STRIP_ORDER[newPositions[t]],
// then the sheet is stored (above) and `sheet` holds the result. False when storing fails (sheet
// and slot unchanged).
bool MovePitStandStrips(AppState& app, GraphicsVariant variant, uint8_t* sheet, const uint16_t oldPositions[TEAM_COUNT],
                        const uint16_t newPositions[TEAM_COUNT]);

// The pit-lane order read from the game moves the strips of both sheets that hold pictures of
// their own (a converted sheet follows its partner, made again from it), so the Software and
// Hardware garages keep matching the order. Both are fetched before either is changed: a failed
// fetch changes nothing; false when a sheet cannot be fetched or stored.
bool MoveEveryPitStandSheet(AppState& app, const uint16_t oldPositions[TEAM_COUNT],
                            const uint16_t newPositions[TEAM_COUNT]);

// The row of the sheet under a point at `y` of a preview from `top` to `bottom`; -1 outside.
int PitStripAt(int y, int top, int bottom);

// --- The pit-lane order in the executable ----------------------------------------------------------

// The teams from the pit-lane entry to the exit as the car set holds them, each team once: by
// position, a team whose position repeats another's or lies outside 0..10 after those before it.
// (Such an order is shown, but not written as it is: WritePitOrder refuses it, as the transfer does.)
void PitLaneOrder(const TeamRecord* teams, int teamAt[TEAM_COUNT]);
// True when the teams' positions are 0..10, each once.
bool PitPositionsAreAnOrder(const TeamRecord* teams);

// ReadPitOrder: the eleven bytes of the executable's table give every team's pitPosition; bytes
// that are not exactly 1..11 in some order read as 1, 2, ... 11. False (nothing changed) when the
// executable is not recognised or cannot be read there.
bool ReadPitOrder(AppState& app);
// WritePitOrder: the table rewritten from the teams' pitPosition. Positions that are not a
// permutation of 0..10 are refused before anything is written (pendingMessage 1059).
bool WritePitOrder(AppState& app);
