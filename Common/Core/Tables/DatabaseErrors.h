#pragma once

#include "Common/Core/Exceptions.h"

// A failure reported by the database engine: a write that a constraint refused,
// a damaged file, a full disk. The message says what was being done and what
// the engine said.
class Database_Exception : public MyException {
public:
    Database_Exception(const QString& message, int code) : MyException(message), code_(code) {}
    int code() const noexcept { return code_; }

private:
    int code_;
};
