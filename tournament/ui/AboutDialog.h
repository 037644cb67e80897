#pragma once

#include <QDialog>

class QLabel;
class TIM;

// "About Vantrel": the program's name and version, the Qt and SQLite versions
// it runs on, and the rating service it talks to. Plain text throughout.
class TAboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit TAboutDialog(const TIM& settings, QWidget* parent = nullptr);

    // The lines shown, top to bottom.
    QStringList Lines() const;

private:
    QList<QLabel*> labels_;
};
