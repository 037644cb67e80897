#pragma once

#include "Common/Core/Printing/PendingPdfFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

// The pages of a complete PDF file; -1 when it is not one.
inline int Pdf_Pages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    if (!PendingPdfFile::Is_Complete_Pdf(bytes))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b(?!s)"));
    return int(QString::fromLatin1(bytes).count(page));
}
