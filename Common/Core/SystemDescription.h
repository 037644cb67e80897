#pragma once

#include <QString>
#include <QStringList>

// What a crash report tells about the program and the computer it ran on.

// "System: Linux 6.1.0-13-amd64, Version: 6.1, Build: #1 SMP ..., "Debian GNU/Linux 12 (bookworm)"":
// the kernel's name and release, its major and minor version and its build,
// and the distribution's own name in double quotes.
QString System_Line();
// "Memory (MB): 15934; free: 9121": total and available physical memory.
QString Memory_Line();
// "Version Info (numeric; string)" and the file, product and product name lines.
QStringList Version_Info_Lines();

// Total and available physical memory in mebibytes; false when unknown.
// Safe to call in a signal handler: it allocates nothing and calls only
// async-signal-safe functions.
bool Read_Memory_Megabytes(long& total, long& available) noexcept;
