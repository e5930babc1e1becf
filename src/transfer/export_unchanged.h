#pragma once
// Pictures an export leaves alone: those the game already holds, compared at the depth the car set
// keeps them (Software indexes exactly; Hardware pixels as 5-6-5 words, the low bits a car set
// cannot keep ignored). Rewriting such a picture would change nothing the car set knows of, but
// would lose the game file's own low bits (a Hardware tyre bitmap is full 24-bit) and cost a
// journal copy, so the export does not write it.
#include <cstdint>
#include <string>
#include <vector>

#include "document/app_state.h"
#include "transfer/transfer_options.h"

// Whether the game holds exactly the box's picture. False whenever either picture cannot be read,
// so that a doubt always means a write.
bool GameHoldsPicture(AppState& app, const TransferBox& box);

// The item names (as the command line spells them: "tyre:0:hardware") of boxes, comma-separated.
std::string LeftAloneNames(const std::vector<int>& boxes);

// The same boxes in the words of the export dialog, Windows-1252: one line per team, tyre set,
// the helmets or the pit stands, in the dialog's order, naming its pictures
// ("Equipe Rouge : Voiture Software, Cockpit Hardware").
std::string LeftAloneDescription(const AppState& app, const std::vector<int>& boxes);

// Both pictures the same at the car set's depth (same shape and variant; headers not compared).
bool SamePictureAtCarSetDepth(const uint8_t* a, const uint8_t* b, int width, int height, GraphicsVariant variant);
