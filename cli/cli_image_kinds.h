#pragma once
// The image family of velarik-cli: `game get|put` and `carset get|put|convert` move one picture of
// one kind between a bitmap file and the game or a car set. Each page's cli file registers its
// kinds with VELARIK_CLI_IMAGE_KIND; the family (cli_image.cpp) parses the words, prepares the
// program state (a loaded car set, the game folder, a working folder), calls the kind and saves.
#include <string>
#include <vector>

#include "cli_command.h"
#include "document/app_state.h"

// What one call of a kind works on. The family fills everything but `message` and `detail`.
struct CliImageCall {
  AppState& app;            // allocated; gameFolder, workFolder, exeStatus set; the car set loaded for carset
  int number = 0;           // N, when the kind takes one (checked against the kind's range)
  GraphicsVariant variant;  // software|hardware, or the target variant of `convert`
  std::string file;         // the bitmap file to write (get) or read (put); UTF-8 as given
  unsigned message = 0;     // on failure: the program's string number, 0 for `detail` alone
  std::string detail;       // on failure: what to add (a file name, a cause)
};

struct CliImageKind {
  const char* name;       // "car", "helmets", ...
  bool takesNumber;       // KIND N
  int numberMin, numberMax;
  bool hasVariant[2];     // Software, Hardware
  const char* help;       // one line for --help: what N is and the sizes, e.g. "N = team 0-10; ..."
  // Each handler may be null when the kind does not offer that command. True on success.
  bool (*gameGet)(CliImageCall& call);        // the page's "Importer", written as "Enregistrer sous"
  bool (*gamePut)(CliImageCall& call);        // "Charger" then "Exporter"
  bool (*carsetGet)(CliImageCall& call);      // the slot's (or sheet's) pixels whatever its state
  bool (*carsetPut)(CliImageCall& call);      // "Charger" into the car set (the family saves)
  bool (*carsetConvert)(CliImageCall& call);  // "Générer" the call's variant (the family saves)
};

bool RegisterCliImageKind(const CliImageKind& kind);
// Every registered kind, in registration order.
const std::vector<CliImageKind>& CliImageKinds();
// The kind of that name, or null.
const CliImageKind* FindCliImageKind(const std::string& name);

#define VELARIK_CLI_IMAGE_KIND(...)                                   \
  static const bool VELARIK_CLI_CONCAT(cliImageKindRegistered, __LINE__) = \
      RegisterCliImageKind(CliImageKind{__VA_ARGS__})
