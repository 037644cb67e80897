#include "cli/ExchangeCommands.h"

std::vector<CliCommand> List_Import_Commands() { return {}; }
