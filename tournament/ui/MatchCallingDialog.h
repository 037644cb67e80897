#pragma once

#include "tournament/desk/CallingSettings.h"

#include <QDialog>
#include <vector>

class LogInfo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDM;

// "Match Calling": how the desk calls matches. Every control but the first
// is enabled only while calling is managed; "Doubles first" and "Finals last"
// only for the methods they mean something to. Save checks the delays and
// stores everything in one transaction, then logs the new settings.
class TMatchCallingDialog : public QDialog {
    Q_OBJECT
public:
    TMatchCallingDialog(TDM& dm, LogInfo& log, QWidget* parent = nullptr);

    // For tests.
    QCheckBox* ManageBox() const { return manage_; }
    QSpinBox* TablesBox() const { return tables_; }
    QSpinBox* OnDeckBox() const { return onDeck_; }
    QCheckBox* DoubleClipboardsBox() const { return clipboards_; }
    QComboBox* MethodBox() const { return method_; }
    QCheckBox* DoublesFirstBox() const { return doublesFirst_; }
    QCheckBox* FinalsLastBox() const { return finalsLast_; }
    QLineEdit* EventDefaultEdit() const { return eventDefault_; }
    QLineEdit* LunchDefaultEdit() const { return lunchDefault_; }
    QLineEdit* ResultOverdueEdit() const { return resultOverdue_; }
    QPushButton* SaveButton() const { return save_; }
    // The controls in tab order.
    const std::vector<QWidget*>& Fields() const { return fields_; }

    // The values as typed; a delay that cannot be read gives its message and
    // its field.
    MatchCallingValues Values(QString& error, QWidget*& field) const;

    void accept() override;

private:
    void Enable();

    TDM& dm_;
    LogInfo& log_;
    QCheckBox* manage_;
    QSpinBox* tables_;
    QSpinBox* onDeck_;
    QCheckBox* clipboards_;
    QComboBox* method_;
    QCheckBox* doublesFirst_;
    QCheckBox* finalsLast_;
    QLineEdit* eventDefault_;
    QLineEdit* lunchDefault_;
    QLineEdit* resultOverdue_;
    QPushButton* save_;
    std::vector<QWidget*> fields_;
};
