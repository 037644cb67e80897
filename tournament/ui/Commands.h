#pragma once

#include "tournament/ui/CommandRegistry.h"

class TDM;
class TIM;
class TMainForm;

// What the commands of the main window work with: the tournament, the
// per-user settings and the window (the parent of their dialogs, the log, and
// the choosers that tests answer in place of the director).
struct CommandContext {
    TDM& dm;
    TIM& settings;
    TMainForm& window;
};

// Each capability registers its commands of the main window in one place.
// The main window calls these in this order, which with the order of the
// registrations inside each gives the order of the items in their menus.

// Entering players in events: the Players menu's "Enter Dou&bles"
// (RegistrationCommands.cpp), registered ahead of the desk's "Chec&k In or
// Out" that follows it in the menu.
void Register_Registration_Commands(CommandRegistry& registry, const CommandContext& context);
// The control desk: the Matches menu's "Enter &Result", "&Undo One" and "List
// Pla&ying", and the Players menu's "Chec&k In or Out" (DeskCommands.cpp),
// registered ahead of the players' file commands that follow it in the menu.
void Register_Desk_Commands(CommandRegistry& registry, const CommandContext& context);
// Players and events in and out of files: the Players and Events menus'
// "E&xport" and "&Import" (PlayerEventCommands.cpp).
void Register_Player_Event_Commands(CommandRegistry& registry, const CommandContext& context);
// Drawing events and changing drawn sheets: the Draw Sheets menu's "Sw&ap
// Slots" (DrawCommands.cpp).
void Register_Draw_Commands(CommandRegistry& registry, const CommandContext& context);
// Events "Dra&w" (DrawCommands.cpp), registered ahead of the events' file
// commands so that it comes first in its menu.
void Register_Draw_Events_Command(CommandRegistry& registry, const CommandContext& context);
// The tournament and the program: the Tournament menu, and the Vantrel menu's
// "E&xit", "Select &Printer" and "Display &Version" (TournamentCommands.cpp).
void Register_Tournament_Commands(CommandRegistry& registry, const CommandContext& context);
// The rating and club lists and the rating service: the Lists menu and
// "&Visit Website" (ListCommands.cpp).
void Register_List_Commands(CommandRegistry& registry, const CommandContext& context);
