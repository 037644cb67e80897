/*
 * Sends one HTTP GET or multipart POST per call through a fresh libcurl easy handle and returns
 * what came back as an HTTP_Reply. Perform sets the address, time-outs, certificate checks, proxy
 * and callbacks on the handle, then runs the transfer on the calling thread. The callbacks all
 * share one Transfer on Perform's stack, collecting the body, the last status line and any
 * exception they catch. Afterwards Perform copies the status, content type and body into the
 * reply, throws again any stored exception, and maps libcurl's result code to an outcome and error
 * text.
 */
#include "tournament/net/HttpClient.h"

#include "Common/Core/Version.h"
#include "tournament/net/RatingService.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <curl/curl.h>
#include <exception>
#include <memory>

namespace {

// The function-local static is initialised exactly once, even with concurrent callers, so
// curl_global_init runs once per process before the first easy handle is made.
void Initialise_Curl() {
    static const bool initialised = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)initialised;
}

// Lets std::unique_ptr free each libcurl object with its own release function; the overload is
// picked by pointer type.
struct Curl_Deleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The state one transfer shares with libcurl's callbacks. Exceptions must not cross libcurl's C code, so a
// callback that catches one stores it and stops the transfer; it is thrown again afterwards.
struct Transfer {
    QByteArray body;
    qint64 maximumBodySize = 0;
    // Set only by Receive_Body's size check, so a too-large reply can be told apart from other
    // write errors.
    bool tooLarge = false;
    // Overwritten by each status line, so after redirects it holds the final response's line.
    QByteArray statusLine;
    const HTTP_Client::Progress* progress = nullptr;
    std::exception_ptr exception;
};

// Returning anything other than `bytes` makes libcurl stop with CURLE_WRITE_ERROR. With a limit of
// 100 bytes, 90 held and a 20-byte chunk, 110 > 100 sets tooLarge and nothing of the chunk is
// kept.
size_t Receive_Body(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (qint64(transfer->body.size()) + qint64(bytes) > transfer->maximumBodySize) {
        transfer->tooLarge = true;
        return 0;
    }
    // The append can throw on allocation failure, which must not unwind through libcurl.
    try {
        transfer->body.append(data, qsizetype(bytes));
    } catch (...) {
        transfer->exception = std::current_exception();
        return 0;
    }
    return bytes;
}

// libcurl calls this once per header line; the full byte count is always returned so the transfer
// continues.
size_t Receive_Header(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Every response of a redirected request starts with its own status line; the last one counts.
    const QByteArray line = QByteArray(data, qsizetype(qMin<size_t>(bytes, 1000))).trimmed();
    if (line.startsWith("HTTP/"))
        transfer->statusLine = line;
    return bytes;
}

// The two upload counts are ignored. A nonzero return aborts the transfer with
// CURLE_ABORTED_BY_CALLBACK; with no callback set it always continues.
int Report_Progress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    if (transfer->progress == nullptr || !*transfer->progress)
        return 0;
    try {
        return (*transfer->progress)(qint64(downloadNow), qint64(downloadTotal)) ? 0 : 1;
    } catch (...) {
        transfer->exception = std::current_exception();
        return 1;
    }
}

bool Is_HTTPS(const QString& address) {
    return address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}
bool Is_HTTP(const QString& address) {
    return address.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive);
}

// The reply keeps status 0 and an empty body.
HTTP_Reply Failure(const QString& error) {
    HTTP_Reply reply;
    reply.outcome = HTTP_Reply::Outcome::Failed;
    reply.error = error;
    return reply;
}

} // namespace

// For `text/html; charset="ISO-8859-1"` the pattern captures ISO-8859-1 without quotes; a name the
// decoder does not know leaves it invalid and falls through to UTF-8.
QString HTTP_Reply::Text() const {
    static const QRegularExpression charsetPattern(QStringLiteral(R"(charset\s*=\s*"?([^";\s]+))"),
                                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charsetPattern.match(contentType);
    if (match.hasMatch()) {
        QStringDecoder decoder(match.captured(1).toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

HTTP_Client::HTTP_Client(const TIM& settings)
    : certificateAuthorities_(RatingService::Certificate_Authorities(settings)) {}

void HTTP_Client::Maybe_Set_Up_Proxy(const ProxyServerInfo& proxy) {
    if (proxy.Use)
        proxy_ = proxy;
}

// Names and values are percent-encoded separately, so {("a b", "1&2")} gives
// "address?a%20b=1%262".
QString HTTP_Client::With_Query(const QString& address, const Query& query) {
    if (query.empty())
        return address;
    QString result = address + QLatin1Char('?');
    bool first = true;
    for (const auto& [name, value] : query) {
        if (!first)
            result += QLatin1Char('&');
        first = false;
        result += QString::fromLatin1(QUrl::toPercentEncoding(name)) + QLatin1Char('=') +
                  QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    return result;
}

HTTP_Reply HTTP_Client::Post(const QString& address, const HTTP_Form_Data& form) {
    return Perform(address, &form);
}

HTTP_Reply HTTP_Client::Get(const QString& address, const Query& query) {
    return Perform(With_Query(address, query), nullptr);
}

HTTP_Reply HTTP_Client::Perform(const QString& address, const HTTP_Form_Data* form) {
    const bool https = Is_HTTPS(address);
    // Rejected before libcurl is touched, so only http and https addresses reach the handle.
    if (!https && !Is_HTTP(address))
        return Failure(QStringLiteral("Not a web address: %1").arg(address));
    if (proxy_.Use && proxy_.Server.trimmed().isEmpty())
        return Failure(QStringLiteral("No proxy server is set"));

    Initialise_Curl();
    // Owned by unique_ptr, so every early return and a rethrown exception free the handle.
    std::unique_ptr<CURL, Curl_Deleter> curl(curl_easy_init());
    if (!curl)
        return Failure(QStringLiteral("The web client could not be started"));
    CURL* const handle = curl.get();

    Transfer transfer;
    transfer.maximumBodySize = maximumBodySize_;
    transfer.progress = &progress_;
    // libcurl writes its failure text here, so it must outlive curl_easy_perform; zero-filling
    // makes an untouched buffer read as empty.
    char errorText[CURL_ERROR_SIZE] = {};

    const QByteArray url = address.toUtf8();
    const QByteArray userAgent = Vantrel::Application_User_Agent().toUtf8();
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_USERAGENT, userAgent.constData());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    // Keeps libcurl from using signals, which matters when requests run on threads other than the
    // main one.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, Maximum_Redirects);
    // A request that carries a password over HTTPS must never be redirected into the clear.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, Connect_Timeout_Seconds);
    // The read time-out: a transfer that moves nothing for this long fails.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // A rate below 1 byte per second held for Read_Timeout_Seconds ends the transfer with a
    // time-out, reported through the default case.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, Read_Timeout_Seconds);

    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 means the certificate must also match the host name; the proxy settings do the same for an
    // HTTPS proxy.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
    // TLS 1.2 is the lowest version accepted.
    curl_easy_setopt(handle, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    const QByteArray authorities = certificateAuthorities_.toLocal8Bit();
    // With no setting, CURLOPT_CAINFO is left alone and libcurl's default authorities apply.
    if (!authorities.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, authorities.constData());

    // Declared outside the branch so these buffers stay in scope for the whole transfer.
    const QByteArray proxyServer = proxy_.Server.trimmed().toUtf8();
    const QByteArray proxyUsername = proxy_.Username.toUtf8();
    const QByteArray proxyPassword = proxy_.Password.toUtf8();
    if (proxy_.Use) {
        curl_easy_setopt(handle, CURLOPT_PROXY, proxyServer.constData());
        curl_easy_setopt(handle, CURLOPT_PROXYPORT, long(proxy_.Port));
        curl_easy_setopt(handle, CURLOPT_NOPROXY, ""); // for every host, whatever the environment says
        // The password is sent only together with a user name.
        if (!proxyUsername.isEmpty()) {
            curl_easy_setopt(handle, CURLOPT_PROXYUSERNAME, proxyUsername.constData());
            curl_easy_setopt(handle, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        }
    } else {
        // Only the settings decide about a proxy, not the environment.
        curl_easy_setopt(handle, CURLOPT_PROXY, "");
    }

    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Receive_Body);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, Receive_Header);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, Report_Progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    // Without this libcurl never calls Report_Progress.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    // Lets libcurl refuse early when the server announces a larger Content-Length; bodies of
    // unannounced length are caught by Receive_Body.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maximumBodySize_));

    // No "Expect: 100-continue": the form goes in one piece.
    std::unique_ptr<curl_slist, Curl_Deleter> headers(curl_slist_append(nullptr, "Expect:"));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, Curl_Deleter> mime;
    if (form != nullptr) {
        // The parts follow the form's field order; each value is sent as UTF-8 bytes with its
        // exact length, so embedded zero bytes survive.
        mime.reset(curl_mime_init(handle));
        for (const HTTP_Form_Data::Field& field : form->Fields()) {
            curl_mimepart* part = curl_mime_addpart(mime.get());
            const QByteArray name = field.name.toUtf8();
            const QByteArray value = field.value.toUtf8();
            curl_mime_name(part, name.constData());
            curl_mime_data(part, value.constData(), size_t(value.size()));
            curl_mime_type(part, "text/plain; charset=UTF-8");
            curl_mime_encoder(part, "8bit");
        }
        curl_easy_setopt(handle, CURLOPT_MIMEPOST, mime.get());
    } else {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    }

    QElapsedTimer clock;
    clock.start();
    // Blocks until the transfer ends; every callback runs on this thread inside the call.
    const CURLcode code = curl_easy_perform(handle);

    HTTP_Reply reply;
    reply.elapsedMs = clock.elapsed();
    // Stays 0 when no response arrived.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &reply.status);
    char* contentType = nullptr;
    // The string belongs to the handle, so it is copied before the handle is freed.
    if (curl_easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType != nullptr)
        reply.contentType = QString::fromLatin1(contentType);
    reply.body = std::move(transfer.body);

    // A callback's exception is thrown here; the reply is dropped and the unique_ptrs free the
    // mime form, header list and handle in reverse order.
    if (transfer.exception)
        std::rethrow_exception(transfer.exception);

    // libcurl's own message for this transfer is preferred over the generic text for the code.
    const QString detail = errorText[0] != '\0' ? QString::fromUtf8(errorText).trimmed()
                                                : QString::fromUtf8(curl_easy_strerror(code));
    switch (code) {
    case CURLE_OK:
        // An error status still counts as a complete transfer for libcurl; the reply fails with
        // the status line, such as "HTTP/1.1 404 Not Found", or the bare number when none was
        // seen.
        if (reply.status >= 400) {
            reply.outcome = HTTP_Reply::Outcome::Failed;
            reply.error = transfer.statusLine.isEmpty() ? QStringLiteral("HTTP status %1").arg(reply.status)
                                                        : QString::fromLatin1(transfer.statusLine);
        } else {
            reply.outcome = HTTP_Reply::Outcome::Received;
        }
        break;
    // Reached when the progress callback returned false.
    case CURLE_ABORTED_BY_CALLBACK:
        reply.outcome = HTTP_Reply::Outcome::Aborted;
        reply.error = QStringLiteral("Aborted");
        break;
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
        reply.outcome = HTTP_Reply::Outcome::Failed;
        // CURLE_WRITE_ERROR without tooLarge is some other write failure, so libcurl's text is
        // kept.
        reply.error = transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED
                          ? QStringLiteral("The reply is larger than %1 bytes").arg(maximumBodySize_)
                          : detail;
        break;
    // The server closed the connection before sending a complete reply.
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
        reply.outcome = HTTP_Reply::Outcome::Connection_Closed;
        reply.error = detail;
        break;
    case CURLE_UNSUPPORTED_PROTOCOL:
        // The address itself was checked above, so this is a redirect to an address not allowed.
        reply.outcome = HTTP_Reply::Outcome::Failed;
        reply.error =
            https ? QStringLiteral("The server redirected the request to an address that is not HTTPS")
                  : QStringLiteral("The server redirected the request to an address that is not a web "
                                   "address");
        break;
    // Covers time-outs, DNS, connection, TLS and too many redirects, each with libcurl's text.
    default:
        reply.outcome = HTTP_Reply::Outcome::Failed;
        reply.error = detail;
        break;
    }
    return reply;
}
