#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs fake_rating_service.py, a stand-in for the rating service's web site on 127.0.0.1, with
// certificates made for the occasion: a test authority that signs the certificate of the main HTTPS
// server, and a stranger authority that signs the certificate of a second HTTPS server the program
// must refuse. A plain HTTP server runs beside them. The service stops when this object goes (or by
// itself after a while, should the test die).
class FakeRatingService {
public:
    static constexpr int Login_ID = 5123;
    static inline const QString Password = QStringLiteral("Pässwort & 1");

    FakeRatingService();
    ~FakeRatingService();
    FakeRatingService(const FakeRatingService&) = delete;
    FakeRatingService& operator=(const FakeRatingService&) = delete;

    // Files put here before Start are served zipped by the "lists" scenario (and the others).
    void Add_List_File(const QString& name, const QByteArray& bytes) const;
    // Makes the certificates and starts the servers; "" when they serve, else what went wrong.
    QString Start();
    void Stop();

    // "https://127.0.0.1:<port>/<scenario>/" on the trusted server, the untrusted one, or plain HTTP.
    QString Address(const QString& scenario) const;
    QString Untrusted_Address(const QString& scenario) const;
    QString Plain_Address(const QString& scenario) const;
    // The plain HTTP server, which also works as a web proxy to 127.0.0.1.
    int Plain_Port() const { return httpPort_; }
    // The test authority's certificate, to be trusted by the client.
    QString Certificate_Authorities() const { return file(QStringLiteral("ca.pem")); }
    // The folder the hostile archive's absolute entry points into.
    QString Outside_Folder() const { return file(QStringLiteral("outside")); }
    // One line per request the servers received: "<https|untrusted|http> <method> <target>".
    QStringList Requests() const;

private:
    QString file(const QString& name) const { return work_.filePath(name); }
    QString Make_Certificates();

    QTemporaryDir work_;
    QProcess process_;
    int httpsPort_ = 0;
    int untrustedPort_ = 0;
    int httpPort_ = 0;
};
