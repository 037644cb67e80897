#pragma once

#include <QString>

// Whether the file's permission bits let the user write it. Unlike access(),
// this also holds for the super-user, so a file the director made read-only is
// treated as read-only whoever runs the program.
bool File_Is_Writable(const QString& path);
