#pragma once

#include <QString>

// Checking e-mail addresses: the address form of the Internet message
// format, with its obsolete forms, comments and white space where the grammar allows
// them, then the length and form limits of the addresses people really use.
// A small hand-written parser that reads each character once, so an address
// of any length is answered at once. Control characters (CR, LF, NUL, tab
// and the rest) and characters outside ASCII are refused anywhere.
bool Email_Address_Valid(const QString& address);

// "" for a valid address; otherwise the message for the edit field.
QString Validate_Email_Address(const QString& text);
