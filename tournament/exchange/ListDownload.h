#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class TTournamentTable;
class TIM;

// The files a list download left in the list folder.
struct DownloadedLists {
    QString ratingFile; // the sport's rating list, e.g. "<folder>/RatingList.csv"
    QString clubFile;   // the sport's club list, e.g. "<folder>/ClubList.csv"
};

// What Download_Lists returns when `progress` asked it to stop: not meant to be shown, since the
// director chose to abort.
inline const QString List_Download_Aborted = QStringLiteral("Download aborted");

// Downloads the zipped lists into `folder` and extracts them; "" on success, else the message.
//
// Logs in to the rating service with the tournament's director ID and password, always over HTTPS
// with a verified certificate and through the tournament's proxy when one is set. `progress` gets
// (bytes received, bytes expected or 0) while downloading and (bytes unzipped, entry size) while
// extracting; returning false stops the job, which then returns List_Download_Aborted without
// having replaced any list file half-way.
QString Download_Lists(const TTournamentTable& tournament, const TIM& settings, const QString& folder,
                       DownloadedLists& files, const std::function<bool(qint64, qint64)>& progress);
