#include "cli/ExchangeCommands.h"

std::vector<CliCommand> Player_Event_File_Commands() { return {}; }
