#pragma once

#include "tournament/desk/Results.h"

#include <QDialog>
#include <array>
#include <optional>

class LogInfo;
class QLabel;
class QLineEdit;
class QPushButton;
class TDM;
class TMatchFormFields;
class TMatchSquads;
class TScoreRow;

// "Undo One": the director names a match in the match form and displays it;
// a match that was never called, or that a later match depends on, is refused
// beside the form. Otherwise the squads, the status and a result's scores are
// shown read-only and OK undoes the match, writes the log after the commit and
// closes the dialog.
class TUndoOneDialog : public QDialog {
    Q_OBJECT
public:
    TUndoOneDialog(TDM& dm, LogInfo& log, QWidget* parent = nullptr);

    // For tests.
    TMatchFormFields* Form() const { return form_; }
    TMatchSquads* Squads() const { return squads_; }
    QLineEdit* ScoreField(int game) const;
    QLabel* StatusLabel() const { return status_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show_Match(Event_ID_Number event, const MatchCoordinate& coord);
    void Forget_Match();

    TDM& dm_;
    LogInfo& log_;
    TMatchFormFields* form_;
    TMatchSquads* squads_;
    TScoreRow* scores_;
    QLabel* status_;
    QPushButton* ok_;
    QPushButton* cancel_;
    std::optional<DeskMatch> shown_;
};
