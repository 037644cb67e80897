#pragma once

#include "Common/Core/StringSequence.h"

// A person's name in parts, as the program writes names: family name, comma,
// given name, and optionally comma and suffix ("Smith, John, Jr.").
//
// Setting a name cleans it (every white-space or separator character becomes a
// blank; control and format characters go; blanks at either end go), splits it
// at every comma and trims each part. The regularised name is the parts joined
// by ", "; a name is valid with two or three parts, none empty and none holding
// a question mark.
class NameSequence : public StringSequence {
public:
    // The longest regularised name the truncating check keeps.
    static constexpr qsizetype Maximum_Name_Length = 50;

    NameSequence() = default;
    explicit NameSequence(const QString& name) { SetName(name); }

    void SetName(const QString& name);
    QString RegularizedName() const;
    QString FamilyName() const;
    QString GivenName() const;
    // The third part when there are exactly three, else empty.
    QString Suffix() const;
    bool IsValid() const;

    // Sets the name typed and returns whether it is valid; regularized receives
    // the regularised name.
    bool Regularize_And_Check(const QString& typed, QString& regularized);
    // The same, but the regularised name is cut to its first 50 characters and
    // then split and checked again.
    bool Regularize_Truncate_And_Check(const QString& typed, QString& regularized);

    // The cleaning applied to a name before it is split.
    static QString Cleaned(const QString& name);
};
