#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Tables/Record.h"

#include <QDialog>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDM;

// "Rating List": the entries of the rating list a look-up found (by the start
// of a name or by an organization's ID), ending with what the director
// chose: add the entry as a new player, overwrite or merge the player being
// edited with it, or start a new player named as searched. Its "&Search:"
// field searches the list again by name as the director types; opened with
// nothing searched, the field has the focus.
class TRatingListLookupDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { None, Add, Overwrite, Merge, NewPlayer };

    // editing: whether a player is being edited (overwrite and merge need one).
    TRatingListLookupDialog(std::vector<Record> entries, QString searched, bool editing, TDM& dm,
                            QWidget* parent = nullptr);

    // The entries whose name starts with the text (case and accents
    // ignored), in name order, at most `limit`.
    static std::vector<Record> Find_By_Name(TDM& dm, const QString& text, int limit = 200);
    // The entries a look-up by the organization's ID considers.
    static std::vector<Record> Find_By_ID(TDM& dm, Organization org, qint64 id);

    Choice Chosen() const { return chosen_; }
    // The entry chosen (none for a new player).
    std::optional<Record> Entry() const;
    const QString& Searched() const { return searched_; }

    // For tests.
    QTableWidget* Table() const { return table_; }
    QLineEdit* SearchEdit() const { return search_; }
    QLabel* FoundLabel() const { return found_; }
    QPushButton* Button(Choice choice) const;

private:
    void Choose(Choice choice);
    void Show_Entries(std::vector<Record> entries);

    TDM& dm_;
    bool editing_;
    std::vector<Record> entries_;
    QString searched_;
    QLineEdit* search_;
    QLabel* found_;
    QTableWidget* table_;
    QPushButton* add_;
    QPushButton* overwrite_;
    QPushButton* merge_;
    QPushButton* newPlayer_;
    Choice chosen_ = Choice::None;
};
