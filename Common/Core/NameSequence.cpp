#include "Common/Core/NameSequence.h"

#include <QStringList>

namespace {

bool Is_Space_Or_Separator(QChar::Category category) {
    return category == QChar::Separator_Space || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

} // namespace

QString NameSequence::Cleaned(const QString& name) {
    QString cleaned;
    cleaned.reserve(name.size());
    for (qsizetype p = 0; p < name.size(); ++p) {
        // Whole code points, so that a character outside the basic plane is
        // judged by its own category rather than by its halves.
        char32_t code = name[p].unicode();
        qsizetype length = 1;
        if (name[p].isHighSurrogate() && p + 1 < name.size() && name[p + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(name[p], name[p + 1]);
            length = 2;
        }
        const auto category = QChar::category(code);
        if (QChar::isSpace(code) || Is_Space_Or_Separator(category))
            cleaned += u' ';
        else if (category != QChar::Other_Control && category != QChar::Other_Format)
            cleaned += name.mid(p, length);
        p += length - 1;
    }
    return cleaned.trimmed();
}

void NameSequence::SetName(const QString& name) {
    Clear();
    for (const auto& part : Cleaned(name).split(u','))
        Add(part.trimmed());
}

QString NameSequence::RegularizedName() const {
    return As_Delimited_String(QStringLiteral(", "));
}

QString NameSequence::FamilyName() const {
    return Count() >= 1 ? ItemValue(1) : QString();
}

QString NameSequence::GivenName() const {
    return Count() >= 2 ? ItemValue(2) : QString();
}

QString NameSequence::Suffix() const {
    return Count() == 3 ? ItemValue(3) : QString();
}

bool NameSequence::IsValid() const {
    if (Count() < 2 || Count() > 3)
        return false;
    for (std::int32_t i = 1; i <= Count(); ++i)
        if (ItemValue(i).isEmpty() || ItemValue(i).contains(u'?'))
            return false;
    return true;
}

bool NameSequence::Regularize_And_Check(const QString& typed, QString& regularized) {
    SetName(typed);
    regularized = RegularizedName();
    return IsValid();
}

bool NameSequence::Regularize_Truncate_And_Check(const QString& typed, QString& regularized) {
    SetName(typed);
    QString name = RegularizedName();
    if (name.size() > Maximum_Name_Length) {
        // Never keep half of a character outside the basic plane.
        auto length = Maximum_Name_Length;
        if (name[length - 1].isHighSurrogate())
            --length;
        name.truncate(length);
        SetName(name);
        // A cut inside ", " leaves an empty last part (so the name is invalid),
        // whose regularised form would be one character longer than the cut.
        if (RegularizedName().size() <= Maximum_Name_Length)
            name = RegularizedName();
    }
    regularized = name;
    return IsValid();
}
