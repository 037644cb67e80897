#pragma once

#include "tournament/net/ServerSettings.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <utility>
#include <vector>

class TIM;

// The text fields of a multipart form, in the order they are sent.
class HTTP_Form_Data {
public:
    struct Field {
        QString name;
        QString value;
    };
    // Adds a part of type "text/plain", character set UTF-8, transfer encoding "8bit".
    void Add_Form_Field(const QString& name, const QString& value) { fields_.push_back({name, value}); }
    const std::vector<Field>& Fields() const { return fields_; }

private:
    std::vector<Field> fields_;
};

// What came back from one request.
struct HTTP_Reply {
    enum class Outcome {
        Received,          // a reply with a status below 400 came back whole
        Connection_Closed, // the server closed the connection before the reply was whole
        Aborted,           // the progress callback asked to stop
        Failed,            // any other failure: no connection, time-out, TLS, an HTTP error status...
    };
    Outcome outcome = Outcome::Failed;
    QString error;       // the failure's text; empty when Received
    long status = 0;     // the HTTP status of the last response, 0 when none came
    QString contentType; // the reply's "Content-Type", as sent
    QByteArray body;
    qint64 elapsedMs = 0; // from the start of the request to its end

    bool Succeeded() const { return outcome == Outcome::Received; }
    // The body decoded by the character set the reply names; UTF-8 when it names none or an unknown one.
    QString Text() const;
};

// The program's web client: user agent "Vantrel/<major>.<minor>", a connect time-out of 60 seconds, a
// read time-out of 120 seconds, certificates always verified (against the system's authorities and
// the settings' extra file of authorities), redirects followed, but from an HTTPS address only to
// HTTPS addresses. Failures come back as text in the reply; nothing is thrown, except what the
// progress callback itself throws.
class HTTP_Client {
public:
    static constexpr long Connect_Timeout_Seconds = 60;
    static constexpr long Read_Timeout_Seconds = 120;
    static constexpr long Maximum_Redirects = 10;
    static constexpr qint64 Default_Maximum_Body_Size = 512LL * 1024 * 1024;

    // (bytes received, bytes expected or 0 when unknown); false stops the request.
    using Progress = std::function<bool(qint64, qint64)>;
    using Query = std::vector<std::pair<QString, QString>>;

    explicit HTTP_Client(const TIM& settings);

    // Sends the requests through the proxy when `proxy.Use` is set; otherwise directly, whatever
    // the environment says.
    void Maybe_Set_Up_Proxy(const ProxyServerInfo& proxy);
    // A reply whose body would grow beyond `bytes` fails.
    void Set_Maximum_Body_Size(qint64 bytes) { maximumBodySize_ = bytes; }
    void Set_Progress(Progress progress) { progress_ = std::move(progress); }

    // Posts the form as multipart form data.
    HTTP_Reply Post(const QString& address, const HTTP_Form_Data& form);
    // Gets the address with "?" and the query's name=value pairs joined by "&" (characters other
    // than letters, digits and "-._~" are percent-encoded).
    HTTP_Reply Get(const QString& address, const Query& query = {});

    static QString With_Query(const QString& address, const Query& query);

private:
    HTTP_Reply Perform(const QString& address, const HTTP_Form_Data* form);

    QString certificateAuthorities_;
    ProxyServerInfo proxy_;
    qint64 maximumBodySize_ = Default_Maximum_Body_Size;
    Progress progress_;
};
