/*
 * Exercises FileWriter's encoding and buffering, and the helper functions that open files and
 * report failures through the installed message sink. A new or overwritten file starts with the
 * UTF-8 byte-order mark and ends its lines with CR LF. Appending writes the mark only when the
 * file holds nothing yet. Text stays in a buffer until Flush, Close or a full buffer sends it to
 * disk. The FileReader tests here cover line counting across line endings and the replacement of
 * undecodable bytes.
 */
#include "Common/Core/FileReader.h"
#include "Common/Core/FileWriter.h"
#include "Common/Core/RecordingMessageSink.h"
#include "testing/TempFolder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The UTF-8 byte-order mark, compared as raw bytes against what is on disk.
const QByteArray Bom("\xEF\xBB\xBF");

} // namespace

TEST(FileWriter, NewFileHasMarkAndCarriageReturnLineFeeds) {
    TempFolder folder;
    FileWriter writer;
    ASSERT_TRUE(writer.Open_For_Overwrite(folder.file("a.txt")));
    writer.WriteLine(QStringLiteral("Zoë Ångström"));
    writer.Write(QStringLiteral("no end"));
    writer.WriteLine();
    writer.WriteLine();
    ASSERT_TRUE(writer.Close());
    // WriteLine with no text still ends a line, so the two empty calls give two CR LF pairs. Write
    // leaves its line open, and the next WriteLine closes it.
    EXPECT_EQ(folder.read("a.txt"), Bom + QByteArray("Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m\r\nno end\r\n\r\n"));

    // Overwriting starts afresh, mark included.
    ASSERT_TRUE(writer.Open_For_Overwrite(folder.file("a.txt")));
    writer.WriteLine(QStringLiteral("new"));
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(folder.read("a.txt"), Bom + "new\r\n");
}

TEST(FileWriter, AppendingAddsNoSecondMark) {
    TempFolder folder;
    folder.write("full.txt", Bom + "old\r\n");
    folder.write("empty.txt", QByteArray());
    FileWriter writer;
    // A missing file is created by appending. Like the empty file, it then receives the mark.
    for (const char* name : {"full.txt", "empty.txt", "missing.txt"}) {
        ASSERT_TRUE(writer.Open_For_Appending(folder.file(name))) << name;
        writer.WriteLine(QStringLiteral("more"));
        ASSERT_TRUE(writer.Close());
    }
    EXPECT_EQ(folder.read("full.txt"), Bom + "old\r\nmore\r\n");
    EXPECT_EQ(folder.read("empty.txt"), Bom + "more\r\n");
    EXPECT_EQ(folder.read("missing.txt"), Bom + "more\r\n");
}

TEST(FileWriter, TextReachesTheFileWhenFlushedOrWhenTheBufferIsFull) {
    TempFolder folder;
    FileWriter writer;
    ASSERT_TRUE(writer.Open_For_Overwrite(folder.file("b.txt")));
    writer.WriteLine(QStringLiteral("short"));
    // Straight after opening, only the mark is on disk; the written line is still held in the
    // buffer.
    EXPECT_EQ(folder.read("b.txt"), Bom);
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(folder.read("b.txt"), Bom + "short\r\n");
    writer.Write(QString(FileWriter::Buffer_Size, QLatin1Char('x')));
    // A buffer's worth of text pushes the buffer out without a Flush. The size is 3 mark bytes,
    // plus 7 for "short\r\n", plus Buffer_Size one-byte x characters.
    EXPECT_EQ(folder.read("b.txt").size(), Bom.size() + 7 + FileWriter::Buffer_Size);
}

TEST(FileWriter, OpenFailuresAreShownAndClearOK) {
    TempFolder folder;
    RecordingMessageSink sink;
    const QString name = folder.file("no such folder/x.txt");
    FileWriter writer;
    bool OK = true;
    EXPECT_FALSE(Open_New_File(name, writer, OK));
    EXPECT_FALSE(OK);
    EXPECT_FALSE(writer.IsOpen());
    // A writer that failed to open returns false from Write rather than raising.
    EXPECT_FALSE(writer.Write(QStringLiteral("lost")));
    OK = true;
    EXPECT_FALSE(Open_File_For_Appending(name, writer, OK));
    EXPECT_FALSE(OK);
    FileReader reader;
    OK = true;
    EXPECT_FALSE(Open_File_For_Reading(name, reader, OK));
    EXPECT_FALSE(OK);
    const QString expected =
        QStringLiteral("Cannot open file ") + name + QStringLiteral(": No such file or directory.");
    // Each of the three openers reports one error through the sink, with the same wording and
    // closing period.
    EXPECT_EQ(sink.Errors(), QStringList({expected, expected, expected}));
}

TEST(FileWriterDeathTest, WriteFailureKeepsTheSystemMessage) {
    // In a child process the file size limit makes the disk "full".
    TempFolder folder;
    // In the child, the 100-byte limit makes the flush of 200 bytes fail. Ignoring SIGXFSZ lets
    // the write return an error instead of killing the process. Exit code 0 requires the flush, a
    // later WriteLine and Close all to fail. The stderr line must carry the system text "File too
    // large".
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit;
            limit.rlim_cur = limit.rlim_max = 100;
            setrlimit(RLIMIT_FSIZE, &limit);
            FileWriter writer;
            if (!writer.Open_For_Overwrite(folder.file("c.txt")))
                ::_exit(2);
            writer.Write(QString(200, QLatin1Char('y')));
            const bool flushed = writer.Flush();
            const bool later = writer.WriteLine(QStringLiteral("z"));
            std::fprintf(stderr, "%s\n", qPrintable(writer.ErrorString()));
            ::_exit(!flushed && !later && !writer.Close() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "File too large");
}

// Count_Text_File_Lines counts a last line that has no line end and does not count the mark as a
// line. At a bad byte it stops, returns the lines counted so far, clears OK and reports one error.
// In bad.txt that gives 2, because the third line holds the bad byte.
TEST(FileReader, CountsLinesOfEveryLineEndAndStopsAtBadBytes) {
    TempFolder folder;
    RecordingMessageSink sink;
    folder.write("good.txt", Bom + "one\r\ntwo\nthree");
    folder.write("bom only.txt", Bom);
    folder.write("bad.txt", QByteArray("one\r\ntwo\r\nbad \xC3(\r\nfour\r\n"));
    bool OK = true;
    EXPECT_EQ(Count_Text_File_Lines(folder.file("good.txt"), OK), 3);
    // A file holding only the mark counts zero lines.
    EXPECT_EQ(Count_Text_File_Lines(folder.file("bom only.txt"), OK), 0);
    EXPECT_TRUE(OK);
    EXPECT_TRUE(sink.Empty());
    EXPECT_EQ(Count_Text_File_Lines(folder.file("bad.txt"), OK), 2);
    EXPECT_FALSE(OK);
    EXPECT_EQ(sink.Errors(),
              QStringList(QStringLiteral("Bad character (e.g., non-UTF-8 character in UTF-8 file) "
                                         "in file ") +
                          folder.file("bad.txt") + QLatin1Char('.')));
}

TEST(FileReader, ReadsLinesWithReplacementCharacters) {
    TempFolder folder;
    // The file carries two marks, and its last line ends with a lone 0xFF byte and no line end.
    folder.write("r.txt", Bom + "\xEF\xBB\xBFkept mark\r\n\r\ncut \xFF");
    FileReader reader;
    ASSERT_TRUE(reader.Open(folder.file("r.txt")));
    QStringList lines;
    QList<bool> bad;
    QString line;
    while (reader.ReadLine(line)) {
        lines << line;
        bad << reader.Line_Had_Bad_Character();
    }
    // Only the first mark of the file is skipped.
    EXPECT_EQ(lines,
              QStringList({QStringLiteral("\uFEFFkept mark"), QString(), QStringLiteral("cut \uFFFD")}));
    // The 0xFF becomes U+FFFD, and only its line is flagged. A replaced byte does not count as a
    // reader error.
    EXPECT_EQ(bad, QList<bool>({false, false, true}));
    EXPECT_FALSE(reader.Ended_With_Line_End());
    EXPECT_FALSE(reader.HasError());
}
