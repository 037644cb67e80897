#pragma once

#include "Common/Core/Exceptions.h"

#include <QString>

// The message of the assertion a call stops with, or "no assertion".
template <class Call> QString Assertion_Message(Call call) {
    try {
        call();
    } catch (const Internal_Error& e) {
        return e.message();
    }
    return QStringLiteral("no assertion");
}
