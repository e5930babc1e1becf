// The stand-in season. Every name is invented; the figures are in the ranges the game uses, with
// a spread that makes a wrong table or a wrong offset show at once (no two teams alike, both tyre
// makers, some "S" drivers, one crew-colour marker).
#include "standin_season.h"

namespace standin {

namespace {

// Entry 14 of team 6 holds the marker 224: the goggles take the shoulders' colour (entry 10).
constexpr SeasonTeam TEAMS[11] = {
    {"Valtera", "Korsa V10", 835, 825, 3200, 1,
     {3, 14, 24, 48, 96, 136, 96, 1, 96, 136, 176, 168, 96, 56, 120, 96},
     {{"Henrik Solvang", 5, true, 16620, 16540, 212, 236}, {"Mateo Ferraz", 6, false, 16480, 16400, 188, 214}}},
    {"Orso Corse", "Orso 048", 842, 830, 2800, 0,
     {3, 14, 24, 48, 168, 176, 168, 192, 168, 176, 192, 16, 168, 176, 192, 168},
     {{"Luca Benedetti", 1, false, 16700, 16610, 230, 248}, {"Tomasz Wilk", 2, false, 16510, 16420, 176, 205}}},
    {"Brightwell", "Halcyon", 828, 815, 3500, 1,
     {3, 14, 24, 48, 120, 128, 120, 1, 120, 128, 136, 104, 120, 112, 96, 120},
     {{"Oliver Ashcombe", 3, false, 16560, 16470, 201, 222}, {"Rafael Quintero", 4, false, 16390, 16300, 165, 190}}},
    {"Kestrel GP", "Mercer V10", 820, 810, 4100, 0,
     {3, 14, 24, 48, 40, 32, 40, 192, 40, 32, 48, 24, 40, 32, 56, 40},
     {{"Jasper Lindqvist", 9, false, 16440, 16350, 190, 210}, {"No\xE9 Marchand", 10, true, 16300, 16250, 150, 182}}},
    {"Lumi\xE8re", "P\xE9rac V10", 805, 795, 4600, 0,
     {3, 14, 24, 48, 72, 80, 72, 1, 72, 80, 88, 64, 72, 80, 88, 72},
     {{"\xC9tienne Roussel", 7, false, 16350, 16270, 172, 198}, {"Pieter van Aalst", 8, false, 16210, 16120, 140, 170}}},
    {"Danholm", "Ystad", 790, 780, 5200, 1,
     {3, 14, 24, 48, 16, 8, 16, 176, 16, 8, 24, 1, 16, 8, 32, 16},
     {{"Anders Kjeldsen", 11, false, 16230, 16150, 160, 186}, {"Kenji Morikawa", 12, false, 16120, 16060, 134, 160}}},
    {"Tavora", "Tavora 3.0", 798, 786, 4800, 0,
     {3, 14, 24, 48, 56, 64, 56, 1, 56, 64, 104, 48, 56, 64, 224, 56},
     {{"Diego Albuquerque", 16, true, 16280, 16190, 166, 190}, {"Sami Laaksonen", 17, false, 16150, 16080, 128, 158}}},
    {"Greywater", "Holt V10", 775, 765, 5600, 0,
     {3, 14, 24, 48, 136, 1, 136, 168, 136, 1, 176, 192, 136, 1, 168, 136},
     {{"Callum Ridley", 14, false, 16090, 16010, 144, 172}, {"Yuri Sokolenko", 15, false, 15980, 15910, 120, 150}}},
    {"Norrland", "Ostrav", 782, 772, 5000, 1,
     {3, 14, 24, 48, 88, 96, 88, 1, 88, 96, 104, 80, 88, 96, 112, 88},
     {{"Magnus Ekholm", 18, false, 16140, 16050, 150, 178}, {"Felipe Arantes", 19, false, 16020, 15950, 118, 146}}},
    {"Cordova", "Alc\xE1zar", 760, 752, 6100, 0,
     {3, 14, 24, 48, 192, 176, 192, 1, 192, 176, 168, 136, 192, 176, 168, 192},
     {{"Joaqu\xEDn Robles", 20, false, 15940, 15870, 112, 140}, {"Marco Tiberi", 21, true, 15860, 15800, 100, 128}}},
    {"Pellegrin", "Fenwick", 748, 740, 6400, 1,
     {3, 14, 24, 48, 104, 112, 104, 192, 104, 112, 120, 96, 104, 112, 128, 104},
     {{"Bastien Loriot", 22, false, 15880, 15820, 106, 134}, {"Hugo Weissmann", 27, false, 15800, 15740, 96, 124}}},
};

constexpr uint8_t PIT_ORDER[11] = {2, 1, 4, 3, 5, 6, 8, 7, 9, 11, 10};

}  // namespace

const SeasonTeam* SeasonTeams() { return TEAMS; }
const uint8_t* SeasonPitOrder() { return PIT_ORDER; }

}  // namespace standin
