#pragma once

#include "tournament/sheets/MatchForm.h"

// EVENT and MATCH as the desk's commands take them: the event ID, and the
// match as the match form's numbers joined by commas (group or round, row or
// match, column or 0, e.g. "2,1,3" or "8,1,0"). Anything else raises
// Cli_Usage_Exception; the numbers are checked as the form checks them.
MatchFormTexts Parse_Match_Arguments(const QString& event, const QString& match);
