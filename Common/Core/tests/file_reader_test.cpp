#include "Common/Core/FileReader.h"
#include "Common/Core/RecordingMessageSink.h"
#include "testing/TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

constexpr qsizetype Longest = FileReader::Longest_Line;

// A character outside the basic plane: one character, two UTF-16 units, four UTF-8 bytes.
const QString Emoji = QString::fromUtf8("\xF0\x9F\x8F\x93");

QByteArray Repeated(const QString& text, qsizetype times) {
    return text.repeated(times).toUtf8();
}

} // namespace

TEST(FileReader, ALineLongerThanTheBoundIsRefusedWithItsNumber) {
    TempFolder folder;
    // Exactly the bound passes however many bytes its characters take; one
    // more character does not, nor does a file of megabytes without a line end.
    struct Case {
        const char* name;
        QByteArray bytes;
        int lines_read;
        QString error; // empty when the whole file is read
    } cases[] = {
        {"ascii at bound", "a\n" + Repeated(QStringLiteral("x"), Longest) + "\r\n", 2, {}},
        {"emoji at bound", "\xEF\xBB\xBF" + Repeated(Emoji, Longest) + "\nb", 2, {}},
        {"ascii over bound", "a\n\n" + Repeated(QStringLiteral("x"), Longest + 1) + "\nc\n", 2,
         QStringLiteral("line 3 is longer than 65536 characters")},
        {"emoji over bound", Repeated(Emoji, Longest + 1), 0,
         QStringLiteral("line 1 is longer than 65536 characters")},
        {"megabytes without line end", "a\n" + QByteArray(3 * 1024 * 1024, 'x'), 1,
         QStringLiteral("line 2 is longer than 65536 characters")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = folder.file(QStringLiteral("in.txt"));
        folder.write(QStringLiteral("in.txt"), c.bytes);
        FileReader reader;
        ASSERT_TRUE(reader.Open(name));
        QString line;
        int read = 0;
        while (reader.ReadLine(line)) {
            ++read;
            EXPECT_LE(line.size(), 2 * Longest);
        }
        EXPECT_EQ(read, c.lines_read);
        EXPECT_EQ(reader.ErrorString(), c.error);
        if (!c.error.isEmpty()) {
            EXPECT_EQ(reader.Read_Error_Message(),
                      QStringLiteral("Cannot read file ") + name + QStringLiteral(": ") + c.error);
        }
    }
}

TEST(FileReader, CuttingLongLinesGoesOnWithTheNextLine) {
    TempFolder folder;
    folder.write(QStringLiteral("in.txt"),
                 "first\n" + Repeated(Emoji, 3 * Longest) + "\r\nthird\n" + QByteArray(2 * 1024 * 1024, 'y'));
    FileReader reader(FileReader::Long_Lines::Cut);
    ASSERT_TRUE(reader.Open(folder.file(QStringLiteral("in.txt"))));
    struct Expected {
        QString line;
        bool too_long;
        bool ended;
    } expected[] = {
        {QStringLiteral("first"), false, true},
        {Emoji.repeated(Longest), true, true}, // cut between characters, never inside one
        {QStringLiteral("third"), false, true},
        {QStringLiteral("y").repeated(Longest), true, false},
    };
    QString line;
    for (qsizetype k = 0; k < qsizetype(std::size(expected)); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(reader.ReadLine(line));
        EXPECT_EQ(reader.Line_Number(), k + 1);
        EXPECT_TRUE(line == expected[k].line) << line.size();
        EXPECT_EQ(reader.Line_Too_Long(), expected[k].too_long);
        EXPECT_FALSE(reader.Line_Had_Bad_Character());
        EXPECT_EQ(reader.Ended_With_Line_End(), expected[k].ended);
    }
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_FALSE(reader.HasError());

    // Counting from the start leaves the reader at the first line again.
    ASSERT_TRUE(reader.Rewind());
    bool OK = true;
    EXPECT_EQ(Count_Text_File_Lines(reader, OK), 4);
    EXPECT_TRUE(OK);
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, QStringLiteral("first"));
    EXPECT_EQ(reader.Line_Number(), 1);
}

TEST(FileReader, OnlyRegularFilesAreOpened) {
    TempFolder folder;
    QDir(folder.path()).mkdir(QStringLiteral("folder.csv"));
    const QString cases[] = {folder.file(QStringLiteral("folder.csv")), QStringLiteral("/dev/null")};
    for (const QString& name : cases) {
        RecordingMessageSink sink;
        FileReader reader;
        bool OK = true;
        EXPECT_FALSE(Open_File_For_Reading(name, reader, OK));
        EXPECT_FALSE(OK);
        EXPECT_FALSE(reader.IsOpen());
        EXPECT_TRUE(reader.Not_Regular_File());
        EXPECT_EQ(sink.Errors(), QStringList(name + QStringLiteral(" is not a regular file.")));
    }
    // A missing file is not the same complaint.
    FileReader reader;
    EXPECT_FALSE(reader.Open(folder.file(QStringLiteral("none.csv"))));
    EXPECT_FALSE(reader.Not_Regular_File());
    EXPECT_EQ(reader.Open_Error_Message(), QStringLiteral("Cannot open file ") +
                                               folder.file(QStringLiteral("none.csv")) +
                                               QStringLiteral(": No such file or directory"));
}

// The count taken before a file is read, which decodes nothing, agrees with
// what reading the file line by line delivers: the same lines, blank ones
// left out (Unicode blanks too), too long ones counted, or the same error.
TEST(FileReader, CountingAgreesWithReading) {
    TempFolder folder;
    const QString name = folder.file(QStringLiteral("in.txt"));
    const QByteArray e = QStringLiteral("\u00E9").toUtf8(); // two bytes, one character
    struct Case {
        const char* name;
        QByteArray bytes;
        qint64 nonBlank; // lines counted when both modes read the file whole, else -1
    } cases[] = {
        {"blanks", "a\r\n \t\r\n\r\nb\n   ", 2},
        {"unicode blanks", "a\n\xC2\xA0\xE3\x80\x80\r\nb\xC2\xA0\n", 2},
        {"byte-order mark and line ends", "\xEF\xBB\xBF\r\nx\r\ny\rz\n", 2},
        {"empty", "", 0},
        {"multibyte at bound", e.repeated(Longest) + "\n" + "z", 2},
        {"multibyte over bound", "a\n" + e.repeated(Longest + 1) + "\nz", -1},
        {"blank over bound", QByteArray(Longest + 5, ' ') + "\nq\n", -1},
        {"megabytes without line end", "a\n" + QByteArray(1 << 20, 'x'), -1},
    };
    for (const Case& c : cases)
        for (const FileReader::Long_Lines mode :
             {FileReader::Long_Lines::Refuse, FileReader::Long_Lines::Cut}) {
            SCOPED_TRACE(std::string(c.name) + (mode == FileReader::Long_Lines::Cut ? ", cut" : ", refused"));
            folder.write(QStringLiteral("in.txt"), c.bytes);
            FileReader reader(mode);
            ASSERT_TRUE(reader.Open(name));
            const LineCount count = Count_Lines(reader, true);
            qint64 read = 0;
            QString line;
            while (reader.ReadLine(line))
                if (reader.Line_Too_Long() || !Is_Blank_Line(line))
                    ++read;
            if (c.nonBlank >= 0)
                EXPECT_EQ(count.lines, c.nonBlank);
            if (count.error.isEmpty()) {
                EXPECT_FALSE(reader.HasError()) << reader.ErrorString().toStdString();
                EXPECT_EQ(count.lines, read);
            } else {
                EXPECT_EQ(count.error, reader.Read_Error_Message());
                EXPECT_EQ(mode, FileReader::Long_Lines::Refuse);
            }
            // Without skipping blanks every line counts.
            ASSERT_TRUE(reader.Open(name));
            const LineCount all = Count_Lines(reader);
            if (c.nonBlank >= 0)
                EXPECT_GE(all.lines, count.lines);
        }
}
