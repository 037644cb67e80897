#include "tournament/ui/ProgressForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <exception>
#include <utility>

TProgressForm::TProgressForm(QWidget* parent) : QDialog(parent) {
    setModal(true);
    bar_ = new QProgressBar(this);
    bar_->setTextVisible(false);
    abortButton_ = new QPushButton(tr("Abort"), this);
    abortButton_->setDefault(true);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(bar_, 1);
    layout->addWidget(abortButton_);
    // A small window of a fixed size: nothing in it would use more room.
    setFixedSize(qMax(325, sizeHint().width()), qMax(64, sizeHint().height()));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    connect(abortButton_, &QPushButton::clicked, this, [this] { Request_Abort(); });
}

int TProgressForm::Process(const QString& title, int totalParts, Processor& processor, int titleItems) {
    setWindowTitle(Progress_Title(title, titleItems));
    Start(totalParts);
    processor_ = &processor;
    QCoreApplication::processEvents();
    const int result = exec();
    // A job's failure is raised to the command that ran it, outside the
    // window's event loop, which must not be left by an exception.
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
    return result;
}

void TProgressForm::Start(int totalParts) {
    total_ = qMax(totalParts, 0);
    done_ = 0;
    bar_->setRange(0, qMax(totalParts, 1));
    bar_->setValue(0);
}

void TProgressForm::Increment() {
    ++done_;
    bar_->setValue(qMin(bar_->value() + 1, bar_->maximum()));
    QCoreApplication::processEvents();
}

void TProgressForm::Set_Progress_To_Finished() {
    if (!abort_)
        done_ = total_;
    bar_->setValue(bar_->maximum());
    QCoreApplication::processEvents();
}

void TProgressForm::Set_Position(qint64 done, qint64 total) {
    done_ = qBound<qint64>(0, done, qMax<qint64>(total, 0));
    total_ = qMax<qint64>(total, 0);
    // The bar holds an int: large counts are scaled down.
    const qint64 scale = total > 1000000 ? total / 1000000 + 1 : 1;
    bar_->setRange(0, int(qMax<qint64>(total / scale, 1)));
    bar_->setValue(int(qMin(done, total) / scale));
    if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= 50) {
        QCoreApplication::processEvents();
        sinceEvents_.restart();
    }
}

void TProgressForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once the window is on screen, the job runs (once only).
    QTimer::singleShot(0, this, [this] { Do_Processing(); });
}

void TProgressForm::Do_Processing() {
    if (processingCalled_)
        return;
    processingCalled_ = true;
    QCoreApplication::processEvents();
    if (processor_) {
        try {
            processor_->Execute(*this);
        } catch (...) {
            failure_ = std::current_exception();
        }
    }
    finished_ = true;
    done(abort_ ? QDialog::Rejected : QDialog::Accepted);
}

void TProgressForm::Request_Abort() {
    abort_ = true;
    abortButton_->setEnabled(false);
}

void TProgressForm::closeEvent(QCloseEvent* event) {
    if (finished_) {
        QDialog::closeEvent(event);
        return;
    }
    // The job decides when it stops; the window only asks.
    Request_Abort();
    event->ignore();
}

void TProgressForm::reject() {
    if (finished_)
        QDialog::reject();
    else
        Request_Abort();
}

JobOutcome TProgressForm::Outcome(const QString& caption) const {
    return JobOutcome{caption, abort_, done_, total_};
}

JobOutcome TWindowJobRunner::Run(Processor& job, const QString& caption, int parts) {
    TProgressForm progress(parent_);
    // The caption arrives complete: one item keeps it as it is.
    progress.Process(caption, parts, job, 1);
    return progress.Outcome(caption);
}
