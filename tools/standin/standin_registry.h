#pragma once
// The registered stand-in writers, for main.cpp.
#include <vector>

#include "standin.h"

// Every registered writer, by increasing order.
std::vector<StandinWriter> StandinWritersInOrder();
