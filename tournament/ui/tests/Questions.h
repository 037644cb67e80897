#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Answers the questions the program asks the director (Confirm) while it
// lives, each as told: true presses the action, false "Cancel". Keeps the
// questions' texts. The offscreen platform does not give the window that
// asked its activation back: a test that types on makes it active again
// (Show_Active).
class QuestionAnswers {
public:
    explicit QuestionAnswers(bool act) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, act] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->icon() != QMessageBox::Question || !box->isVisible())
                return;
            questions_ << box->text();
            for (QAbstractButton* button : box->buttons())
                if ((box->buttonRole(button) == QMessageBox::AcceptRole) == act) {
                    button->click();
                    return;
                }
        });
        timer_.start();
    }
    const QStringList& Questions() const { return questions_; }

private:
    QTimer timer_;
    QStringList questions_;
};
