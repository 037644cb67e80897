#pragma once

#include <QString>

// Scrambles the passwords kept in the tournament settings, so that the stored
// text is never the password itself. The result is base64 text: an 8-byte
// random nonce followed by the password's UTF-16 text XORed with a keystream
// drawn from SHA-256 of the key, the nonce and a block counter, then a 4-byte
// check of the password. An empty
// password is stored as empty text.
//
// This keeps a password away from a casual look at the database file; it is
// not protection against someone who has the program and its key setting.
namespace PasswordScrambler {

// The largest password, in characters, that fits a field of `words` words.
int Max_Password_Length(int words);

QString Scramble(const QString& password, const QString& key);
// Returns an empty password for text that is not a scrambled password
// (damaged or written with another key); never raises.
QString Unscramble(const QString& stored, const QString& key);

} // namespace PasswordScrambler
