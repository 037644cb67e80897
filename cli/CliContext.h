#pragma once

#include <QStringList>
#include <QTextStream>

class TDM;
class TIM;

// What a command of the command-line tool works with.
struct CliContext {
    TDM& dm;
    TIM& settings;
    QTextStream& out;
    QTextStream& in;
    // Where the run's progress counts go; messages go through the message
    // interface.
    QTextStream& err;
};
