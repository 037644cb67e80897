/*
 * Builds an about box showing the product name and version, the Qt and SQLite runtime versions and
 * the rating service address taken from the given settings. Each entry is a selectable plain-text
 * label stacked beside the program icon. The labels are kept in order, so Lines returns the same
 * texts as shown.
 */
#include "tournament/ui/AboutDialog.h"

#include "Common/Core/Version.h"
#include "tournament/net/RatingService.h"
#include "tournament/ui/ProgramIdentity.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <sqlite3.h>

TAboutDialog::TAboutDialog(const TIM& settings, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About %1").arg(Vantrel::ProductName()));
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIdentity::Icon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    // Keep the product line first, because the constructor bolds whichever label comes first.
    const QStringList lines{
        Vantrel::ProductName() + QLatin1Char(' ') + Vantrel::VersionText(),
        tr("Qt %1").arg(QString::fromLatin1(qVersion())),
        tr("SQLite %1").arg(QString::fromLatin1(sqlite3_libversion())),
        tr("Rating service: %1").arg(RatingService::Address(settings)),
    };
    auto* text = new QVBoxLayout;
    for (const QString& line : lines) {
        auto* label = new QLabel(line, this);
        // The address is a setting: never read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->addWidget(label);
        labels_ << label;
    }
    QFont name = labels_.front()->font();
    name.setBold(true);
    labels_.front()->setFont(name);
    text->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // Title bars cut a caption short on a narrow window: leave room for it,
    // its icon and the window buttons.
    const int titleWidth = fontMetrics().horizontalAdvance(windowTitle()) + 160;
    setMinimumWidth(qMax(titleWidth, 360));
}

QStringList TAboutDialog::Lines() const {
    QStringList lines;
    // The texts come back in insertion order, product line first.
    for (const QLabel* label : labels_)
        lines << label->text();
    return lines;
}
