#include "tournament/ui/ScreenFit.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QScreen>
#include <QWidget>
#include <algorithm>

QRect Fitted_Into(const QRect& window, const QRect& available) {
    if (!available.isValid())
        return window;
    const int width = std::clamp(window.width(), 1, available.width());
    const int height = std::clamp(window.height(), 1, available.height());
    const int left = std::clamp(window.left(), available.left(), available.right() + 1 - width);
    const int top = std::clamp(window.top(), available.top(), available.bottom() + 1 - height);
    return {left, top, width, height};
}

void Fit_Into_Screen(QWidget& window) {
    const QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame around the window takes its part of the area too.
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    const QRect fitted = Fitted_Into(inner, screen->availableGeometry() - margins);
    if (fitted != inner)
        window.setGeometry(fitted);
}

void Keep_Width_For_Digits(QLineEdit& field, int characters) {
    // The field's own size hint for that text: frame, margins and cursor room.
    QStyleOptionFrame option;
    option.initFrom(&field);
    const QMargins margins = field.textMargins();
    // One digit more than the longest number: room for the cursor and the
    // style's own margins.
    const int text = field.fontMetrics().horizontalAdvance(QString(characters + 1, u'0')) + margins.left() +
                     margins.right() + 4; // the cursor's room at both ends
    const QSize size = field.style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                        QSize(text, field.sizeHint().height()), &field);
    field.setMinimumWidth(size.width());
}
