#pragma once

#include <QString>

// File names made from names the user typed (tournament, event, folder names),
// valid on every system the files may travel to.

// Removes every character no file system allows (codes 0 to 31 and
// < > : " / \ | * ?), trims blanks, removes trailing periods one at a time
// (trimming after each), and puts "_" in front of a name whose part before the
// first period is a reserved device name (AUX, COM1 to COM9, CON, LPT1 to
// LPT9, NUL, PRN, in any case). The result may be empty.
QString ValidFilename(const QString& name);
// Whether name is a non-empty name ValidFilename leaves unchanged.
bool Is_Valid_Filename(const QString& name);
// name without any blanks, made valid, with a trailing "/"; empty when
// nothing valid is left (never a bare "/").
QString Filename_Without_Spaces_And_With_Path_Delimiter(const QString& name);

// The path of the valid form of name inside folder, in path. Returns the
// error text when nothing valid is left of name (path is then cleared), else
// an empty text.
QString Path_In_Folder(const QString& folder, const QString& name, QString& path);
