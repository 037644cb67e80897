/*
 * Pluralises a progress-window caption from its item count.
 */
#include "Common/Core/Progress.h"

QString Progress_Title(const QString& title, int titleItems) {
    // A count of zero or below also gets the "s".
    return titleItems == 1 ? title : title + QLatin1Char('s');
}
