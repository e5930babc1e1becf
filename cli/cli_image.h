#pragma once
// The image family of velarik-cli (cli_image.cpp): `game get|put` and `carset get|put|convert`
// with the kinds of cli_image_kinds.h.
#include <cstdio>
#include <string>

#include "cli_command.h"

// `carset get|put|convert ...`: args.words[0] is the verb; the rest as the usage gives it.
int RunCarSetImageCommand(const CliArgs& args);
// Every registered kind with what N is and its sizes, one line each, for --help.
void PrintCliImageKinds(FILE* out);
