/*
 * Runs a local fake rating service for tests: a Python script serving HTTPS with a trusted
 * certificate, HTTPS with a certificate from a second authority, and plain HTTP. Start first makes
 * both certificates with the openssl tool in the temporary work folder. It then starts the script
 * with their paths, the lists and outside folders and the login, and reads the three ports from
 * the first line the script prints. The address methods use those ports, so they mean something
 * only after Start returned an empty string. Stop, which the destructor also runs, ends the script
 * by closing its input, and Requests reads the request log it writes.
 */
#include "testing/FakeRatingService.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Limits in milliseconds: one openssl command, starting the script and getting its ports, and a
// process ending after it is told to stop or killed.
constexpr int Command_Timeout_Ms = 30000;
constexpr int Start_Timeout_Ms = 15000;
constexpr int Stop_Timeout_Ms = 5000;

QString Script() {
    return QStringLiteral(VANTREL_SOURCE_DIR "/testing/fake_rating_service.py");
}

// Runs one command in `folder`; "" when it succeeded, else its output.
QString Run(const QString& folder, const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(folder);
    // Merged channels put the command's error output into the failure message along with its
    // normal output.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A command past the limit is killed and waited for before the error is returned.
    if (!process.waitForFinished(Command_Timeout_Ms)) {
        process.kill();
        process.waitForFinished(Stop_Timeout_Ms);
        return QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
    }
    // A crash or a nonzero exit code counts as failure.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 %2 failed: %3")
            .arg(program, arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAll()));
    return {};
}

QString Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Empty on success; an open failure or a short write gives the message.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QStringLiteral("Cannot write %1").arg(path);
    return {};
}

// A key and certificate for 127.0.0.1 named `name`, signed by the authority `authority`, which is made
// first when it does not exist yet.
QString Make_Server_Certificate(const QString& folder, const QString& authority, const QString& name) {
    // Options shared by both requests: a new P-256 EC key, written without a passphrase (-nodes)
    // so the script can load it directly.
    const QStringList ecKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                               QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    const QString openssl = QStringLiteral("openssl");
    QString error;
    // The authority is made only when its certificate file is missing, so a later call with the
    // same authority reuses its key and certificate.
    if (!QFileInfo::exists(QDir(folder).filePath(authority + QStringLiteral(".pem")))) {
        // A self-signed authority certificate, valid two days, marked as a CA that can sign
        // certificates.
        error =
            Run(folder, openssl,
                QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
                    QStringList{
                        QStringLiteral("-keyout"), authority + QStringLiteral(".key"), QStringLiteral("-out"),
                        authority + QStringLiteral(".pem"), QStringLiteral("-days"), QStringLiteral("2"),
                        QStringLiteral("-subj"), QStringLiteral("/CN=Test authority ") + authority,
                        QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                        QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
        if (!error.isEmpty())
            return error;
    }
    // A key and signing request for the server, with common name 127.0.0.1.
    error = Run(folder, openssl,
                QStringList{QStringLiteral("req"), QStringLiteral("-new")} + ecKey +
                    QStringList{QStringLiteral("-keyout"), name + QStringLiteral(".key"),
                                QStringLiteral("-out"), name + QStringLiteral(".csr"),
                                QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
    if (!error.isEmpty())
        return error;
    error = Write(QDir(folder).filePath(QStringLiteral("server.ext")),
                  "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    if (!error.isEmpty())
        return error;
    // The authority signs the request with the extensions from server.ext; the result is the
    // server certificate the script loads.
    return Run(folder, openssl,
               {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                name + QStringLiteral(".csr"), QStringLiteral("-CA"), authority + QStringLiteral(".pem"),
                QStringLiteral("-CAkey"), authority + QStringLiteral(".key"), QStringLiteral("-set_serial"),
                QStringLiteral("2"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                QStringLiteral("server.ext"), QStringLiteral("-out"), name + QStringLiteral(".pem")});
}

} // namespace

FakeRatingService::FakeRatingService() {
    // The lists and outside folders exist from construction on, so files can be added before
    // Start.
    QDir(work_.path()).mkdir(QStringLiteral("lists"));
    QDir(work_.path()).mkdir(QStringLiteral("outside"));
}

FakeRatingService::~FakeRatingService() {
    Stop();
}

void FakeRatingService::Add_List_File(const QString& name, const QByteArray& bytes) const {
    // The lists folder is the one Start passes to the script with --lists.
    Write(QDir(file(QStringLiteral("lists"))).filePath(name), bytes);
}

QString FakeRatingService::Make_Certificates() {
    const QString error =
        Make_Server_Certificate(work_.path(), QStringLiteral("ca"), QStringLiteral("server"));
    if (!error.isEmpty())
        return error;
    // The untrusted certificate is signed by a separate authority, so a client that trusts only
    // the first authority rejects the second HTTPS port.
    return Make_Server_Certificate(work_.path(), QStringLiteral("stranger"), QStringLiteral("untrusted"));
}

QString FakeRatingService::Start() {
    if (!work_.isValid())
        return QStringLiteral("No temporary folder");
    const QString error = Make_Certificates();
    if (!error.isEmpty())
        return error;

    // Stdout stays captured, because the ports line is read from it.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel); // tracebacks show in the test output
    process_.start(QStringLiteral("/usr/bin/python3"),
                   {Script(), QStringLiteral("--cert"), file(QStringLiteral("server.pem")),
                    QStringLiteral("--key"), file(QStringLiteral("server.key")),
                    QStringLiteral("--untrusted-cert"), file(QStringLiteral("untrusted.pem")),
                    QStringLiteral("--untrusted-key"), file(QStringLiteral("untrusted.key")),
                    QStringLiteral("--lists"), file(QStringLiteral("lists")), QStringLiteral("--outside"),
                    Outside_Folder(), QStringLiteral("--login-id"), QString::number(Login_ID),
                    QStringLiteral("--password-hex"), QString::fromLatin1(Password.toUtf8().toHex()),
                    QStringLiteral("--log"), file(QStringLiteral("requests.log"))});
    if (!process_.waitForStarted(Start_Timeout_Ms))
        return QStringLiteral("The fake rating service did not start: %1").arg(process_.errorString());

    static const QRegularExpression portsLine(
        QStringLiteral(R"(^https=(\d+) untrusted=(\d+) http=(\d+)\s*$)"));
    // One deadline covers all waits, so the search for a full line takes at most Start_Timeout_Ms
    // in total, however many partial reads arrive.
    const QDeadlineTimer deadline(Start_Timeout_Ms);
    while (!process_.canReadLine()) {
        if (deadline.hasExpired() || !process_.waitForReadyRead(int(deadline.remainingTime()))) {
            const QString output = QString::fromUtf8(process_.readAllStandardError());
            Stop();
            return QStringLiteral("The fake rating service gave no ports: %1").arg(output);
        }
    }
    // The first line must be exactly "https=N untrusted=N http=N", with optional trailing blanks;
    // the captures come in that order.
    const QRegularExpressionMatch match = portsLine.match(QString::fromUtf8(process_.readLine()));
    if (!match.hasMatch()) {
        Stop();
        return QStringLiteral("The fake rating service gave no ports");
    }
    httpsPort_ = match.captured(1).toInt();
    untrustedPort_ = match.captured(2).toInt();
    httpPort_ = match.captured(3).toInt();
    return {};
}

void FakeRatingService::Stop() {
    // Returns at once when the script never started or has already ended, so an explicit Stop
    // followed by the destructor does no harm.
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.closeWriteChannel(); // the service stops when its input ends
    // When the script does not exit in time after its input closes, it is killed and waited for
    // again.
    if (!process_.waitForFinished(Stop_Timeout_Ms)) {
        process_.kill();
        process_.waitForFinished(Stop_Timeout_Ms);
    }
}

QString FakeRatingService::Address(const QString& scenario) const {
    return QStringLiteral("https://127.0.0.1:%1/%2/").arg(httpsPort_).arg(scenario);
}

QString FakeRatingService::Untrusted_Address(const QString& scenario) const {
    return QStringLiteral("https://127.0.0.1:%1/%2/").arg(untrustedPort_).arg(scenario);
}

QString FakeRatingService::Plain_Address(const QString& scenario) const {
    return QStringLiteral("http://127.0.0.1:%1/%2/").arg(httpPort_).arg(scenario);
}

// One entry per non-empty line of the script's request log, and an empty list when the log does
// not exist yet.
QStringList FakeRatingService::Requests() const {
    QFile log(file(QStringLiteral("requests.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
