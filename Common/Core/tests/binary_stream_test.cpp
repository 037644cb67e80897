/*
 * Tests BinaryStream and its free read and write functions over bytes in memory and over a Qt
 * device. Values are written in little-endian order and read back. Short or bad reads throw
 * Stream_Read_Exception with a message naming the value that was being read, and writing to a
 * read-only device throws Stream_Write_Exception.
 */
#include "Common/Core/BinaryStream.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(BinaryStream, WritesLittleEndianAndReadsBack) {
    BinaryStream stream;
    WriteInteger(-2, stream);
    WriteInteger(std::numeric_limits<std::int32_t>::min(), stream);
    WriteByte(0xAB, stream);
    WriteWord(0x0102, stream);
    WriteBoolean(true, stream);
    WriteDouble(1.5, stream);
    EXPECT_EQ(stream.Bytes(), QByteArray("\xFE\xFF\xFF\xFF"
                                         "\x00\x00\x00\x80"
                                         "\xAB"
                                         "\x02\x01"
                                         "\x01"
                                         "\x00\x00\x00\x00\x00\x00\xF8\x3F",
                                         20));

    // Rewind returns to the start, so all 20 written bytes are left to read.
    stream.Rewind();
    EXPECT_EQ(stream.Bytes_Left(), 20);
    EXPECT_EQ(NextInteger(stream), -2);
    EXPECT_EQ(NextInteger(stream), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(NextByte(stream), 0xAB);
    EXPECT_EQ(NextWord(stream), 0x0102);
    EXPECT_TRUE(NextBoolean(stream));
    EXPECT_EQ(NextDouble(stream), 1.5);
    EXPECT_TRUE(stream.AtEnd());
}

TEST(BinaryStream, ShortReadsAndBadValuesNameWhatWasRead) {
    struct Case {
        QByteArray bytes;
        std::function<void(BinaryStream&)> read;
        QString message;
    };
    // Each case gives the bytes, a read with or without a name, and the exact message. An unnamed
    // byte read is called "a byte", and a single byte is written in the singular.
    const std::vector<Case> cases = {
        {QByteArray("\x01\x02\x03", 3), [](BinaryStream& s) { NextInteger(s, "the first round"); },
         "Damaged data while reading the first round: 4 bytes needed, 3 left"},
        {QByteArray(), [](BinaryStream& s) { NextByte(s); },
         "Damaged data while reading a byte: 1 byte needed, 0 left"},
        {QByteArray("\x02", 1), [](BinaryStream& s) { NextBoolean(s, "Valid"); },
         "Damaged data while reading Valid: 2 is not a Boolean (0 or 1)"},
        {QByteArray(7, '\0'), [](BinaryStream& s) { NextDouble(s, "TimePrinted"); },
         "Damaged data while reading TimePrinted: 8 bytes needed, 7 left"},
    };
    for (const auto& c : cases) {
        BinaryStream stream(c.bytes);
        try {
            c.read(stream);
            ADD_FAILURE() << "no exception: " << c.message.toStdString();
        } catch (const Stream_Read_Exception& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

TEST(BinaryStream, WorksOverADevice) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
    BinaryStream writer(buffer);
    WriteInteger(7, writer);
    WriteInteger(8, writer);
    // A writer over the device writes straight through to the buffer's bytes.
    EXPECT_EQ(bytes.size(), 8);

    buffer.seek(4);
    BinaryStream reader(buffer);
    // A reader made after the seek counts only the bytes from the device's position on.
    EXPECT_EQ(reader.Bytes_Left(), 4);
    EXPECT_EQ(NextInteger(reader), 8);
    EXPECT_THROW(NextInteger(reader), Stream_Read_Exception);

    QBuffer readOnly(&bytes);
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    BinaryStream refused(readOnly);
    // A device opened read-only makes a write throw instead of silently doing nothing.
    EXPECT_THROW(WriteInteger(1, refused), Stream_Write_Exception);
}

} // namespace
