#pragma once

#include "Common/Core/CrashReport.h"

#include <QEvent>
#include <QObject>

// An application object (App is QCoreApplication or QApplication) whose event
// delivery catches every exception and hands it to the crash report, so that
// no exception unwinds through the event loop unreported.
template <class App> class Guarded : public App {
public:
    using App::App;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return App::notify(receiver, event);
        } catch (...) {
            Report_Unexpected_Exception();
            return false; // only after a second error while the crash window is open
        }
    }
};
