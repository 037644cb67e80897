#pragma once

#include "Common/Core/Progress.h"
#include "tournament/desk/CardRecording.h"

#include <QString>
#include <functional>

class Match_Card_Sequence;

// Where the desk's long jobs run: under the progress window in the program,
// straight through in the command-line tool. Logic hands its job over and
// never opens a window itself.
class Desk_Job_Runner {
public:
    virtual ~Desk_Job_Runner() = default;
    // Runs the job, captioned and counted in parts; true when the user
    // pressed Abort. An error of the job is raised to the caller once the
    // window is closed.
    virtual bool Run(Processor& job, const QString& caption, int parts) = 0;
};

// Prints a call's cards, recording each as it leaves the printer; true when
// the user aborted, in which case the cards not yet printed stay unrecorded.
using Print_Card_List = std::function<bool(Match_Card_Sequence& cards, CardLogStyle style)>;
