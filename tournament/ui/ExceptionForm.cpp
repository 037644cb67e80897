/*
 * Builds the window for an unexpected error and hooks it into the crash report. The constructor
 * lays out the plain-text message, a read-only details pane that starts hidden, and three buttons:
 * show or hide details, copy, and close. Install_Crash_Window hands the report two hooks: one
 * shows this form modally over the active window, the other supplies the lines about the screen
 * and the focused control.
 */
#include "tournament/ui/ExceptionForm.h"

#include "Common/Core/CrashReport.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TExceptionForm::TExceptionForm(const QString& upperText, const QString& details, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QApplication::applicationDisplayName() + QStringLiteral(" Unexpected Error"));
    auto* upper = new QLabel(upperText, this);
    // Plain text, so the message shows exactly as given and is never read as rich text.
    upper->setTextFormat(Qt::PlainText);
    upper->setWordWrap(true);
    upper->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details_ = new QPlainTextEdit(details, this);
    details_->setReadOnly(true);
    details_->hide();
    detailsButton_ = new QPushButton(tr("Show &Details"), this);
    auto* copy = new QPushButton(tr("&Copy"), this);
    auto* close = new QPushButton(tr("Close"), this);
    close->setDefault(true);
    // One button both shows and hides the details; its caption follows the pane's visibility.
    connect(detailsButton_, &QPushButton::clicked, this, [this] {
        details_->setVisible(!details_->isVisible());
        detailsButton_->setText(details_->isVisible() ? tr("Hide &Details") : tr("Show &Details"));
    });
    // The lambda keeps its own copies of both texts; the clipboard gets the message, a CRLF, then
    // the details.
    connect(copy, &QPushButton::clicked, this, [upperText, details] {
        QApplication::clipboard()->setText(upperText + QStringLiteral("\r\n") + details);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(detailsButton_);
    buttons->addWidget(copy);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(upper);
    // Stretch 1: the details pane takes the spare height once it is shown.
    layout->addWidget(details_, 1);
    layout->addLayout(buttons);
    resize(560, 260);
}

void Install_Crash_Window() {
    Set_Crash_Window_Hook([](const QString& upper, const QString& details) {
        TExceptionForm form(upper, details, QApplication::activeWindow());
        form.exec();
    });
    Set_Crash_Screen_Hook([] {
        QStringList lines;
        const QWidget* window = QApplication::activeWindow();
        // With no active window the primary screen is used; if there is still no screen, the
        // monitor line is left out.
        const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
        if (screen)
            lines << QStringLiteral("Monitor (width x height): %1 x %2 pixels")
                         .arg(screen->size().width())
                         .arg(screen->size().height());
        lines << QStringLiteral("Active Control and Parents");
        // Walks from the focused widget up through its parents, one "name: class" line each; with
        // no focus widget only the heading is written.
        for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            lines << w->objectName() + QStringLiteral(": ") + QString::fromLatin1(w->metaObject()->className());
        return lines;
    });
}
