#include "tournament/ui/DeskPrinting.h"

#include "Common/Core/SettingsStore.h"
#include "tournament/desk/CardPrinting.h"
#include "tournament/net/RatingService.h"
#include "tournament/ui/ProgressForm.h"

bool TWindowJobRunner::Run(Processor& job, const QString& caption, int parts) {
    TProgressForm progress(parent_);
    // The caption arrives complete: one item keeps it as it is.
    return progress.Process(caption, parts, job, 1) == QDialog::Rejected;
}

Print_Card_List Window_Card_Printing(TDM& dm, LogInfo& log, TIM& settings, Desk_Job_Runner& runner) {
    return [&dm, &log, &settings, &runner](Match_Card_Sequence& cards, CardLogStyle style) {
        return PrintCards(style, settings.CurrentPrinter(), cards, dm, log, runner, RatingService::Address(settings));
    };
}
