/*
 * Wraps PrintCards in a Print_Card_List that captures its four arguments by reference, so they
 * must outlive it. The printer and the service address are read each time it prints.
 */
#include "tournament/ui/DeskPrinting.h"

#include "Common/Core/SettingsStore.h"
#include "tournament/net/RatingService.h"
#include "tournament/printing/CardPrinting.h"

Print_Card_List Window_Card_Printing(TDM& dm, LogInfo& log, TIM& settings, JobRunner& runner) {
    return [&dm, &log, &settings, &runner](Match_Card_Sequence& cards, CardLogStyle style) {
        return PrintCards(style, settings.CurrentPrinter(), cards, dm, log, runner, RatingService::Address(settings));
    };
}
