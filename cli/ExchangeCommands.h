#pragma once

#include "cli/CliCommands.h"

#include <vector>

// The commands of the files that go in and out: players and events
// (PlayerEventFileCommands.cpp) and the rating and club lists
// (ListImportCommands.cpp).
std::vector<CliCommand> Player_Event_File_Commands();
std::vector<CliCommand> List_Import_Commands();
