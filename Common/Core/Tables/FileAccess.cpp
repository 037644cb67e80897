/*
 * Decides writability from the stat permission bits: the owner bit when the effective user owns
 * the file, the group bit when the effective group matches, any write bit for the super-user, and
 * access() otherwise; a failed stat means not writable.
 */
#include "Common/Core/Tables/FileAccess.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

bool File_Is_Writable(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if (st.st_uid == ::geteuid())
        return (st.st_mode & S_IWUSR) != 0;
    if (st.st_gid == ::getegid())
        return (st.st_mode & S_IWGRP) != 0;
    if (::geteuid() == 0)
        return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}
