/*
 * Turns a password into base64 text and back with a key. Scramble XORs the password's UTF-16 bytes
 * with a SHA-256 keystream built from the key, a random nonce and a block counter, then frames
 * them as nonce, scrambled bytes and a 4-byte tag. Unscramble takes that frame apart and accepts
 * the bytes only when the recomputed tag matches. Empty input gives empty output both ways.
 */
#include "tournament/data/PasswordScrambler.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

namespace PasswordScrambler {
namespace {

constexpr int NonceBytes = 8;
constexpr int TagBytes = 4;

// A short check of the password, so that text scrambled with another key, or
// damaged, is recognised instead of read as a garbled password.
QByteArray Tag(const QString& key, const QByteArray& nonce, const QByteArray& plain) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView("check"));
    hash.addData(key.toUtf8());
    hash.addData(nonce);
    hash.addData(plain);
    return hash.result().left(TagBytes);
}

// Each SHA-256 block adds 32 bytes, so length 40 takes blocks 0 and 1 (64 bytes) and cuts them to
// 40. Length 0 gives an empty stream.
QByteArray Keystream(const QString& key, const QByteArray& nonce, int length) {
    QByteArray stream;
    const QByteArray keyBytes = key.toUtf8();
    for (quint32 block = 0; stream.size() < length; ++block) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(keyBytes);
        hash.addData(nonce);
        const char counter[4] = {char(block), char(block >> 8), char(block >> 16), char(block >> 24)};
        hash.addData(QByteArrayView(counter, 4));
        stream += hash.result();
    }
    stream.truncate(length);
    return stream;
}

// Requires stream to be at least as long as data. The same call both scrambles and unscrambles.
QByteArray Xor(QByteArray data, const QByteArray& stream) {
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(data[i] ^ stream[i]);
    return data;
}

} // namespace

// A field of 16 words gives (64 − 8 − 4) / 2 = 26 characters, two bytes each.
int Max_Password_Length(int words) { return (4 * words - NonceBytes - TagBytes) / 2; }

QString Scramble(const QString& password, const QString& key) {
    if (password.isEmpty())
        return QString(QLatin1String(""));
    QByteArray nonce(NonceBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(nonce.data()), NonceBytes / 4);
    const QByteArray plain(reinterpret_cast<const char*>(password.utf16()), password.size() * 2);
    return QString::fromLatin1(
        (nonce + Xor(plain, Keystream(key, nonce, int(plain.size()))) + Tag(key, nonce, plain)).toBase64());
}

QString Unscramble(const QString& stored, const QString& key) {
    if (stored.isEmpty())
        return {};
    const auto result = QByteArray::fromBase64Encoding(stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray* decoded = &result.decoded;
    // An odd-sized middle cannot hold whole UTF-16 units, so it is rejected before any XOR.
    if (!result || decoded->size() < NonceBytes + TagBytes || (decoded->size() - NonceBytes - TagBytes) % 2 != 0)
        return {};
    const QByteArray nonce = decoded->left(NonceBytes);
    const QByteArray cipher = decoded->mid(NonceBytes, decoded->size() - NonceBytes - TagBytes);
    const QByteArray plain = Xor(cipher, Keystream(key, nonce, int(cipher.size())));
    if (Tag(key, nonce, plain) != decoded->right(TagBytes))
        return {};
    return QString(reinterpret_cast<const QChar*>(plain.constData()), plain.size() / 2);
}

} // namespace PasswordScrambler
