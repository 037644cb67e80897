#pragma once

#include "Common/Core/StringSequence.h"

#include <QString>
#include <functional>

// Writes a CSV file the way every export does: the file is created (an
// existing one replaced), the header line and then each line that
// write_lines hands to the callback are written by the CSV rule. Returns ""
// when the whole file was written, else "Cannot open file ..." or "Cannot
// write file " + name + ": " + the system's message.
using CSV_Line_Sink = std::function<void(const StringSequence& fields)>;
QString Write_CSV_File(const QString& file_name, const StringSequence& header,
                    const std::function<void(const CSV_Line_Sink&)>& write_lines);
