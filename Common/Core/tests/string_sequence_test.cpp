/*
 * Checks StringSequence, a one-based list of strings, each paired with an optional QVariant
 * object. The comma tests write fields through GetCommaText and split lines through
 * SetSloppy_Comma_Text, and a round-trip test ties the two together. Other tests cover plain
 * delimited splitting, sorted lists with their duplicate and case rules, sorting that carries
 * objects along, trimming, and UTF-8 text files. A failing load leaves the sequence as it was.
 */
#include "Common/Core/StringSequence.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Parses one line into a fresh sequence and returns its fields.
QStringList Split(const QString& line) {
    StringSequence sequence;
    sequence.SetSloppy_Comma_Text(line);
    return sequence.Strings();
}

// Appends each field and writes them as one comma line.
QString Line(const QStringList& fields) {
    StringSequence sequence;
    for (const auto& field : fields)
        sequence.Add(field);
    return sequence.GetCommaText();
}

TEST(StringSequence, GetCommaTextQuotesOnlyWhereNeeded) {
    struct Case {
        QStringList fields;
        QString line;
    };
    // A field is quoted when it holds a comma, a blank, a quote, a tab or a control character, and
    // each quote inside it is doubled. A single empty field becomes "" so it differs from an empty
    // sequence, which writes nothing, while two empty fields need only the comma. Each CR or LF
    // becomes one blank, so CR LF gives two. Accented letters, semicolons and apostrophes stay
    // unquoted.
    const std::vector<Case> cases = {
        {{}, QString()},
        {{QString()}, QStringLiteral("\"\"")},
        {{QString(), QString()}, QStringLiteral(",")},
        {{QStringLiteral("a"), QString()}, QStringLiteral("a,")},
        {{QStringLiteral("Smith"), QStringLiteral("1820")}, QStringLiteral("Smith,1820")},
        {{QStringLiteral("Smith, John")}, QStringLiteral("\"Smith, John\"")},
        {{QStringLiteral("a b")}, QStringLiteral("\"a b\"")},
        {{QStringLiteral("say \"hi\"")}, QStringLiteral("\"say \"\"hi\"\"\"")},
        {{QStringLiteral("\"")}, QStringLiteral("\"\"\"\"")},
        {{QStringLiteral("tab\t")}, QStringLiteral("\"tab\t\"")},
        {{QStringLiteral("bell\x07")}, QStringLiteral("\"bell\x07\"")},
        {{QStringLiteral("two\r\nlines"), QStringLiteral("x\ny")}, QStringLiteral("\"two  lines\",\"x y\"")},
        {{QStringLiteral("Zoë"), QStringLiteral("São Paulo")}, QStringLiteral("Zoë,\"São Paulo\"")},
        {{QStringLiteral("a;b'c")}, QStringLiteral("a;b'c")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Line(c.fields), c.line) << c.fields.join(QStringLiteral("|")).toStdString();
}

TEST(StringSequence, SetSloppyCommaTextSplitsByTheProgramsRules) {
    struct Case {
        QString line;
        QStringList fields;
    };
    const QString empty;
    // Unquoted fields are trimmed, and a blank line gives no fields. A quote opens a field that
    // ends at the closing quote, and text after that quote starts a new field, so "a"b,c gives
    // three fields. An unclosed quote runs to the end of the line. Every comma splits, so an
    // unquoted "Smith, John" becomes two fields.
    const std::vector<Case> cases = {
        {QStringLiteral("a, b ,,c,"), {"a", "b", empty, "c", empty}},
        {QString(), {}},
        {QStringLiteral("    "), {}},
        {QStringLiteral(","), {empty, empty}},
        {QStringLiteral("\"a\"b,c"), {"a", "b", "c"}},
        {QStringLiteral("\" a, \"\"b\"\" \" , c"), {" a, \"b\" ", "c"}},
        {QStringLiteral("\"unclosed, field"), {"unclosed, field"}},
        {QStringLiteral("\"\""), {empty}},
        {QStringLiteral("a,\"\""), {"a", empty}},
        {QStringLiteral("\t x y \t,z"), {"x y", "z"}},
        {QStringLiteral("\"a\" \"b\""), {"a", "b"}},
        // Only a comma that ends the line adds a last empty field.
        {QStringLiteral("a, "), {"a"}},
        {QStringLiteral("1,Smith, John,1820"), {"1", "Smith", "John", "1820"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Split(c.line), c.fields) << c.line.toStdString();
}

TEST(StringSequence, WrittenLinesSplitBackIntoTheirFields) {
    // The lists mix empty fields, padding, commas and quotes, which GetCommaText must quote so
    // that splitting gives back the same list.
    const std::vector<QStringList> cases = {
        {QStringLiteral("a"), QString(), QStringLiteral(" padded "), QStringLiteral("x,y"), QString()},
        {QStringLiteral("\"quoted\""), QStringLiteral("\"\""), QStringLiteral("it's")},
        {QString()},
        {QStringLiteral("Müller, Jörg"), QStringLiteral("1 \" 2")},
    };
    for (const auto& fields : cases)
        EXPECT_EQ(Split(Line(fields)), fields) << Line(fields).toStdString();
}

TEST(StringSequence, DelimitedStrings) {
    // The starting "old" item checks that Set_From_Delimited_String replaces the contents instead
    // of appending.
    StringSequence sequence{QStringLiteral("old")};
    // A plain delimiter split keeps every piece, so a trailing comma gives an empty last item. No
    // quoting or trimming applies, as the blanks kept around x and y show.
    sequence.Set_From_Delimited_String(QStringLiteral("a,,b,"), u',');
    EXPECT_EQ(sequence.Strings(), (QStringList{"a", "", "b", ""}));
    EXPECT_EQ(sequence.As_Delimited_String(QStringLiteral(",")), QStringLiteral("a,,b,"));
    sequence.Set_From_Delimited_String(QStringLiteral(" x | y "), u'|');
    EXPECT_EQ(sequence.Strings(), (QStringList{" x ", " y "}));
    // An empty string gives no items at all, not one empty item.
    sequence.Set_From_Delimited_String(QString(), u',');
    EXPECT_TRUE(sequence.IsEmpty());
    EXPECT_EQ(sequence.As_Delimited_String(QStringLiteral(",")), QString());
}

TEST(StringSequence, SortedSequenceHandlesDuplicates) {
    StringSequence sequence;
    // A sorted sequence that ignores duplicates returns the index of the match already there. "A"
    // goes before "b" at 1, and "a" matches "A" ignoring case, so nothing is added.
    sequence.SetSorted(true);
    sequence.SetDuplicates(Duplicate_Handling::IgnoreDuplicates);
    EXPECT_EQ(sequence.Add(QStringLiteral("b")), 1);
    EXPECT_EQ(sequence.Add(QStringLiteral("A")), 1);
    EXPECT_EQ(sequence.Add(QStringLiteral("a")), 1) << "same text, other case";
    EXPECT_EQ(sequence.Add(QStringLiteral("C")), 3);
    EXPECT_EQ(sequence.Strings(), (QStringList{"A", "b", "C"}));
    // Lookup ignores case too, so "B" finds "b" at 2.
    EXPECT_EQ(sequence.IndexOf(QStringLiteral("B")), 2);
    EXPECT_EQ(sequence.IndexOf(QStringLiteral("bb")), 0);
    // Writing at an index could break the order, so a sorted sequence raises on both SetItem and
    // Insert.
    EXPECT_THROW(sequence.SetItem(1, QStringLiteral("z")), Internal_Error);
    EXPECT_THROW(sequence.Insert(1, QStringLiteral("z")), Internal_Error);

    sequence.SetDuplicates(Duplicate_Handling::Duplicates_Are_Errors);
    // "c" matches "C" ignoring case, and the error leaves the count at 3.
    EXPECT_THROW(sequence.Add(QStringLiteral("c")), Duplicate_String_Exception);
    EXPECT_EQ(sequence.Count(), 3);

    // Once case counts, "B" no longer matches "b", and "c" is a new string beside "C".
    sequence.SetCaseSensitive(true);
    EXPECT_EQ(sequence.IndexOf(QStringLiteral("B")), 0);
    EXPECT_NO_THROW(sequence.Add(QStringLiteral("c")));

    sequence.SetDuplicates(Duplicate_Handling::AcceptDuplicates);
    sequence.Add(QStringLiteral("b"));
    // When duplicates are accepted, a second "b" is added: A, b, C, c plus b make 5.
    EXPECT_EQ(sequence.Count(), 5);
}

TEST(StringSequence, SortIgnoresCaseInTheProgramsOrderAndCarriesObjects) {
    // Each word carries its one-based position as its object.
    const QStringList words{"b", "B", "a", "A", "b", "c", "a"};
    StringSequence sequence;
    for (qsizetype i = 0; i < words.size(); ++i)
        sequence.Add(words[i], QVariant(int(i + 1)));
    sequence.Sort();
    QStringList order;
    for (std::int32_t i = 1; i <= sequence.Count(); ++i)
        order.append(sequence[i] + QString::number(sequence.ObjectValue(i).toInt()));
    // Sort orders ignoring case, so the a's come first, then the b's, then c. Each number shows
    // the object still beside its string.
    EXPECT_EQ(order, (QStringList{"A4", "a7", "a3", "b1", "b5", "B2", "c6"}));
}

TEST(StringSequence, ItemsObjectsAndTrimming) {
    StringSequence sequence;
    // Add_Right_Trimmed trims only the right end and returns the new index.
    EXPECT_EQ(sequence.Add_Right_Trimmed(QStringLiteral("  left \t ")), 1);
    sequence.Add(QStringLiteral("\t"), QVariant(7));
    // Adds two empty strings in one call.
    sequence.Add_Empty_Strings(2);
    sequence.Add(QStringLiteral(" mid "));
    sequence.Add_ISO_Date(QDate(2024, 3, 9));
    // An invalid date adds an empty string, so each call still adds one item.
    sequence.Add_ISO_Date(QDate());
    sequence.Add_ISO_Date_Time(QDateTime(QDate(2024, 12, 31), QTime(17, 5, 9)));
    EXPECT_EQ(sequence.Strings(),
              (QStringList{"  left", "\t", "", "", " mid ", "2024-03-09", "", "2024-12-31T17:05:09"}));
    EXPECT_EQ(sequence.ObjectValue(2).toInt(), 7);
    // An item added without an object holds an invalid QVariant.
    EXPECT_FALSE(sequence.ObjectValue(1).isValid());
    sequence.SetObject(1, QVariant(QStringLiteral("x")));
    EXPECT_EQ(sequence.ObjectValue(1).toString(), QStringLiteral("x"));
    EXPECT_THROW(sequence.ItemValue(0), Range_Error);
    // Object access checks its index like ItemValue does; 9 is past the 8 items.
    EXPECT_THROW(sequence.ObjectValue(9), Range_Error);

    sequence.Insert(1, QStringLiteral("first"));
    // Insert accepts Count + 1, which appends.
    sequence.Insert(sequence.Count() + 1, QStringLiteral("end"));
    EXPECT_EQ(sequence.ItemValue(1), QStringLiteral("first"));
    EXPECT_EQ(sequence.ItemValue(sequence.Last()), QStringLiteral("end"));

    // Trims a copy so the original keeps its blanks for the next step.
    auto trimmed = sequence;
    // TrimAll trims both ends of each item but keeps items that end up empty, so "\t" becomes an
    // empty item.
    trimmed.TrimAll();
    EXPECT_EQ(trimmed.Strings(), (QStringList{"first", "left", "", "", "", "mid", "2024-03-09", "",
                                              "2024-12-31T17:05:09", "end"}));
    // Removes items that are empty after trimming, not only items that were already empty, so "\t"
    // goes too.
    sequence.Remove_Blank_Lines_And_Trim();
    EXPECT_EQ(sequence.Strings(),
              (QStringList{"first", "left", "mid", "2024-03-09", "2024-12-31T17:05:09", "end"}));
    // After "first" was inserted, "left" sits at 2 and still holds the object set on it earlier.
    EXPECT_EQ(sequence.ObjectValue(2).toString(), QStringLiteral("x")) << "objects stay with their strings";
}

TEST(StringSequence, SaveWritesByteOrderMarkAndCarriageReturnLineFeed) {
    TempFolder folder;
    StringSequence sequence{QStringLiteral("Müller"), QString(), QStringLiteral("last")};
    // Save writes the UTF-8 byte order mark, then each line ending in CR LF, the last line
    // included. The empty string becomes an empty line.
    sequence.Save_To_File(folder.file(QStringLiteral("out.txt")));
    EXPECT_EQ(folder.read(QStringLiteral("out.txt")),
              QByteArray("\xEF\xBB\xBFM\xC3\xBCller\r\n\r\nlast\r\n"));

    StringSequence loaded;
    loaded.Load_From_File(folder.file(QStringLiteral("out.txt")));
    // Loading the saved file gives back the same strings, and the byte order mark is not read as
    // text.
    EXPECT_EQ(loaded.Strings(), sequence.Strings());
}

TEST(StringSequence, LoadAcceptsEitherByteOrderAndAnyLineEnd) {
    TempFolder folder;
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    // LF, CR and CR LF all end a line, and the last line may have no ending. A file holding only
    // the byte order mark, or no bytes at all, gives no lines.
    const std::vector<Case> cases = {
        {QByteArray("a\nb\n"), {"a", "b"}},
        {QByteArray("\xEF\xBB\xBF"
                    "a\r\nb"),
         {"a", "b"}},
        {QByteArray("a\rb\r\n\nc"), {"a", "b", "", "c"}},
        {QByteArray("\xEF\xBB\xBF"), {}},
        {QByteArray(), {}},
    };
    for (const auto& c : cases) {
        folder.write(QStringLiteral("in.txt"), c.bytes);
        // Starting with "old" checks that loading replaces the contents.
        StringSequence sequence{QStringLiteral("old")};
        sequence.Load_From_File(folder.file(QStringLiteral("in.txt")));
        EXPECT_EQ(sequence.Strings(), c.lines) << c.bytes.toHex().toStdString();
    }
}

TEST(StringSequence, UnreadableFilesRaiseAndChangeNothing) {
    TempFolder folder;
    // The second line holds bytes the loader cannot read as text.
    folder.write(QStringLiteral("bad.txt"), QByteArray("ok\n\xC3\x28 broken\n"));
    StringSequence sequence{QStringLiteral("kept")};
    // Loading fails on the bad line and on the missing file, and in both cases the item "kept"
    // survives.
    EXPECT_THROW(sequence.Load_From_File(folder.file(QStringLiteral("bad.txt"))), Text_File_Exception);
    EXPECT_THROW(sequence.Load_From_File(folder.file(QStringLiteral("missing.txt"))), Text_File_Exception);
    EXPECT_EQ(sequence.Strings(), QStringList{"kept"});
    // Saving into a folder that does not exist also raises Text_File_Exception.
    EXPECT_THROW(sequence.Save_To_File(folder.file(QStringLiteral("no/such/folder/out.txt"))),
                 Text_File_Exception);
}

} // namespace
