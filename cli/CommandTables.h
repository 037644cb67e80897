#pragma once

#include "cli/CliCommands.h"

#include <vector>

// Each capability of the command-line tool keeps its commands in a table of
// its own file; Cli_Commands() puts them together in this order, which is the
// order --help lists them in.

// The tournament and its settings: info, settings, set, stats, players,
// events (TournamentCliCommands.cpp).
std::vector<CliCommand> Tournament_Commands();
// Players and events in and out of files (PlayerEventFileCommands.cpp).
std::vector<CliCommand> Player_Event_File_Commands();
// The rating and club lists (ListImportCommands.cpp).
std::vector<CliCommand> List_Import_Commands();
// The draw sheets of drawn events (SheetCommands.cpp).
std::vector<CliCommand> Sheet_Commands();
// Printing draw sheets into a PDF file (SheetPrintCommands.cpp).
std::vector<CliCommand> Sheet_Print_Commands();
// Adding players, typed or from the rating list (PlayerCommands.cpp).
std::vector<CliCommand> Player_Commands();
// Entering and scratching players, also in drawn events (EntryCommands.cpp).
std::vector<CliCommand> Entry_Commands();
// Drawing events and swapping slots (DrawCommands.cpp).
std::vector<CliCommand> Draw_Commands();
// The control desk: checking players in and out (DeskCommands.cpp).
std::vector<CliCommand> Desk_Commands();
// Entering and undoing results (ResultCommands.cpp).
std::vector<CliCommand> Result_Commands();
// Calling matches and printing their cards (CallCommands.cpp).
std::vector<CliCommand> Call_Commands();
// Setting one field of an event as the Events dialog does (EventCommands.cpp).
std::vector<CliCommand> Event_Commands();
