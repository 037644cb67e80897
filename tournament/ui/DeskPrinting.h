#pragma once

#include "tournament/desk/Calling.h"
#include "tournament/ui/ProgressForm.h"

class JobRunner;
class LogInfo;
class TDM;
class TIM;

// A call's cards, printed on the printer the director selected (or the PDF
// file) with the rating service's address on the match cards, under the
// runner (the progress window).
Print_Card_List Window_Card_Printing(TDM& dm, LogInfo& log, TIM& settings, JobRunner& runner);
