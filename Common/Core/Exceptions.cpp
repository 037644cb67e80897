/*
 * Builds the exceptions' message texts, and the three base types also keep their message as UTF-8
 * bytes, computed once in the constructor.
 */
#include "Common/Core/Exceptions.h"

// utf8_ reads message_ after the move, so message_ must be declared before utf8_.
MyException::MyException(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

Internal_Error::Internal_Error(QString message, const char* file, int line)
    : message_(std::move(message)), file_(file ? file : ""), line_(line),
      utf8_(QStringLiteral("%1 (%2, line %3)").arg(message_, QString::fromUtf8(file_)).arg(line_).toUtf8()) {}

Range_Error::Range_Error(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

// This always throws, so the caller never continues past it.
void Raise_Internal_Error(const QString& message, const char* file, int line) {
    throw Internal_Error(message, file, line);
}

// Joins the parts in order, for example Range active in Post for table Players when current index
// is Name.
Active_Range_Exception::Active_Range_Exception(const QString& operation, const QString& table, const QString& index)
    : MyException(QStringLiteral("Range active in ") + operation + QStringLiteral(" for table ") + table +
                  QStringLiteral(" when current index is ") + index) {}

Not_In_Transaction_Exception::Not_In_Transaction_Exception(const QString& operation, const QString& table)
    : MyException(QStringLiteral("Not in transaction in ") + operation + QStringLiteral(" for table ") + table) {}

Table_In_Edit_Mode_Exception::Table_In_Edit_Mode_Exception(const QString& operation, const QString& table)
    : MyException(QStringLiteral("State is in dsEditModes in ") + operation + QStringLiteral(" for table ") +
                  table) {}

Unexpected_Field_Name_Exception::Unexpected_Field_Name_Exception(const QString& field, const QString& operation)
    : MyException(QStringLiteral("Unexpected field name \"") + field + QStringLiteral("\" in ") + operation) {}

Unknown_Sport_Exception::Unknown_Sport_Exception(const QString& operation, int sport)
    : MyException(QStringLiteral("Unknown sport in ") + operation + QStringLiteral(": ") + QString::number(sport)) {}
