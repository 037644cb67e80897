#pragma once

#include "tournament/ui/MatchFormFields.h"

#include <optional>

// "Undo One": the director names a match in the match form and displays it;
// a match that was never called, or that a later match depends on, is refused
// beside the form. Otherwise the squads, the status and a result's scores are
// shown read-only and OK undoes the match, writes the log after the commit and
// closes the dialog.
class TUndoOneDialog : public TMatchDialog {
    Q_OBJECT
public:
    TUndoOneDialog(TDM& dm, LogInfo& log, QWidget* parent = nullptr);

    void accept() override;

protected:
    void Show_Match(Event_ID_Number event, const MatchCoordinate& coord) override;
    void Forget_Match() override;

private:
    std::optional<DeskMatch> shown_;
};
