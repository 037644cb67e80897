#pragma once

#include "Common/Core/Exceptions.h"

#include <QString>
#include <functional>

// The message of the assertion a call stops with, or "no fault" when it
// returns normally.
inline QString Fault_Message_Of(const std::function<void()>& call) {
    try {
        call();
    } catch (const Internal_Error& e) {
        return e.message();
    }
    return QStringLiteral("no fault");
}
