/*
 * Wraps a QTemporaryDir for one test: construction throws when the folder cannot be made, read
 * gives empty bytes for an unopenable file, and write throws on failure.
 */
#include "testing/TempFolder.h"

#include <QFile>
#include <stdexcept>

TempFolder::TempFolder() {
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QByteArray TempFolder::read(const QString& name) const {
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void TempFolder::write(const QString& name, const QByteArray& bytes) const {
    QFile f(file(name));
    // A write that stores fewer bytes than given counts as failure.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
}
