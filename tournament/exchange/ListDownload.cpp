/*
 * Downloads the zipped rating and club lists from the rating service and unpacks their CSV files
 * into a folder. Download_Lists checks that the address uses HTTPS and that the director
 * credentials are set, posts them as a form, and turns each reply outcome into a message. It then
 * hands the body to ZipReader. One progress callback serves both the download and the extraction,
 * and a false answer from it yields List_Download_Aborted. The sport's name prefix chooses which
 * extracted files are reported in DownloadedLists, and at least one of the two must be there.
 */
#include "tournament/exchange/ListDownload.h"

#include "Common/Core/Exceptions.h"
#include "Common/Core/SettingsStore.h"
#include "tournament/data/TournamentTable.h"
#include "tournament/exchange/ZipReader.h"
#include "tournament/net/HttpClient.h"
#include "tournament/net/RatingService.h"

#include <QDir>

namespace {

// The list files of the archive belong to the sports by the prefix of their names.
QString SportPrefix(int sport) {
    // Sport 1 has no prefix, so its files are plain "RatingList.csv" and "ClubList.csv". Any value
    // other than 1 to 4 fails.
    switch (sport) {
    case 1:
        return {};
    case 2:
        return QStringLiteral("VirtualReality");
    case 3:
        return QStringLiteral("Hardbat");
    case 4:
        return QStringLiteral("Sandpaper");
    default:
        VANTREL_FAIL(QStringLiteral("SportPrefix failed"));
    }
}

// The lists of the current list-file version come from this page.
constexpr int Zipped_List_Version = 6;

QString Zipped_List_Download_Page_For_Current_Version(const TIM& settings) {
    // The page address gets the version as a query, ending in "?Version=6".
    return RatingService::Page_Address(settings, QStringLiteral("ZippedListDownload.php")) +
           QStringLiteral("?Version=%1").arg(Zipped_List_Version);
}

// What the service answers, in 29 bytes, to a login it does not accept.
const QByteArray Login_Refused = QByteArrayLiteral("Error: You must log in first.");

// The seconds are truncated: 65,400 ms reads as 65 seconds.
QString Connection_Closed_Message(const TIM& settings, qint64 elapsedMs) {
    return QStringLiteral("Failed to download lists. The connection was closed after ") +
           QString::number(elapsedMs / 1000) + QStringLiteral(" seconds") +
           QStringLiteral(
               ". Possible causes of this include interference by antivirus or Web security apps ") +
           QStringLiteral("(try disabling them)") +
           QStringLiteral(
               ", firewalls, and proxy servers. Try downloading the lists manually by logging into the ") +
           QStringLiteral("Korvalis") + QStringLiteral(" website ") + QLatin1Char('(') +
           RatingService::Address(settings) + QLatin1Char(')') + QStringLiteral(" and clicking the ") +
           QStringLiteral("\"Version %1\"").arg(Zipped_List_Version) +
           QStringLiteral(" link where it says ") +
           QStringLiteral("\"Download zipped ... rating and club lists\"") + QLatin1Char('.');
}

} // namespace

QString Download_Lists(const TTournamentTable& tournament, const TIM& settings, const QString& folder,
                       DownloadedLists& files, const std::function<bool(qint64, qint64)>& progress) {
    // The paths are cleared first, so after any error both are empty.
    files = {};
    // The prefix is taken first, so an unknown sport fails before anything goes over the network.
    const QString prefix = SportPrefix(tournament.Sport());
    const QString address = Zipped_List_Download_Page_For_Current_Version(settings);
    // The director's password goes only over HTTPS.
    if (!address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        return QStringLiteral(
                   "Failed to download lists: the address %1 does not use HTTPS, and the password is "
                   "sent only over HTTPS")
            .arg(address);
    if (!tournament.Director_And_Password_Set())
        return QStringLiteral("Failed to download lists: the director ID and password are not set");

    HTTP_Client client(settings);
    client.Maybe_Set_Up_Proxy(tournament.Proxy());
    // The reply body may be no larger than the largest entry the reader accepts.
    client.Set_Maximum_Body_Size(ZipReader::Maximum_Entry_Size);
    client.Set_Progress(progress);
    HTTP_Form_Data form;
    form.Add_Form_Field(QStringLiteral("LoginID"), QString::number(tournament.DirectorID().value()));
    form.Add_Form_Field(QStringLiteral("LoginPassword"), tournament.DirectorPassword());
    const HTTP_Reply reply = client.Post(address, form);
    switch (reply.outcome) {
    case HTTP_Reply::Outcome::Received:
        break;
    case HTTP_Reply::Outcome::Aborted:
        return List_Download_Aborted;
    case HTTP_Reply::Outcome::Connection_Closed:
        return Connection_Closed_Message(settings, reply.elapsedMs);
    case HTTP_Reply::Outcome::Failed:
        return QStringLiteral("Failed to download lists: ") + reply.error;
    }
    // Only a body equal to this exact text counts as a refused login. Any other body goes on to be
    // unzipped.
    if (reply.body == Login_Refused)
        return QStringLiteral("Bad director ID or password");

    ZipReader archive;
    const QString openError = archive.Open(reply.body);
    if (!openError.isEmpty())
        return QStringLiteral("Failed to unzip lists: ") + openError;
    const ZipReader::Extraction extraction =
        archive.Extract_Csv_Files(folder, [&progress](const QString&, qint64 done, qint64 total) {
            return !progress || progress(done, total);
        });
    if (extraction.aborted)
        return List_Download_Aborted;
    if (!extraction.error.isEmpty())
        return QStringLiteral("Failed to unzip lists: ") + extraction.error;

    const QString ratingList = prefix + QStringLiteral("RatingList.csv");
    const QString clubList = prefix + QStringLiteral("ClubList.csv");
    const bool gotRatingList = extraction.written.contains(ratingList);
    const bool gotClubList = extraction.written.contains(clubList);
    // One list is enough: a Hardbat archive holding only HardbatClubList.csv fills clubFile and
    // leaves ratingFile empty.
    if (!gotRatingList && !gotClubList)
        return QStringLiteral("Failed to unzip lists: the archive holds neither %1 nor %2")
            .arg(ratingList, clubList);
    // The reported paths are full paths inside folder.
    const QDir target(folder);
    if (gotRatingList)
        files.ratingFile = target.filePath(ratingList);
    if (gotClubList)
        files.clubFile = target.filePath(clubList);
    return {};
}
