#pragma once

#include "Common/Core/Exceptions.h"

#include <QByteArray>
#include <QIODevice>
#include <cstdint>

// The binary stream that elements, arrays and sheets save themselves to and load
// themselves from. Every number is little-endian: integers are 4-byte two's
// complement, words 2 bytes, bytes and Booleans 1 byte, reals 8-byte IEEE-754.
//
// A stream is either in memory (the bytes of a blob column) or over an open
// QIODevice owned by the caller. Reading past the end raises
// Stream_Read_Exception naming what was being read; stored data can be damaged,
// so a reader never trusts a length it has read without checking it.

// Stored data that ends too early or holds a value that cannot be right.
class Stream_Read_Exception : public MyException {
public:
    Stream_Read_Exception(const QString& what, const QString& detail);
};

// A device that refused to take the bytes written to it.
class Stream_Write_Exception : public MyException {
public:
    Stream_Write_Exception(const QString& what, const QString& detail);
};

class BinaryStream {
public:
    // An empty stream in memory, for writing (and reading back from the start).
    BinaryStream() = default;
    // A stream in memory over a copy of bytes, positioned at the first byte.
    explicit BinaryStream(QByteArray bytes);
    // A stream over an open device, which stays the caller's.
    explicit BinaryStream(QIODevice& device);

    BinaryStream(const BinaryStream&) = delete;
    BinaryStream& operator=(const BinaryStream&) = delete;

    bool IsInMemory() const { return device_ == nullptr; }
    // The whole contents of a stream in memory.
    const QByteArray& Bytes() const;
    std::int64_t Position() const;
    void Rewind();
    // The bytes still to be read, or -1 when the device cannot tell.
    std::int64_t Bytes_Left() const;
    bool AtEnd() const { return Bytes_Left() == 0; }

    void Write(const void* data, std::int64_t size);
    // Reads exactly size bytes; what names the value for the error message.
    void Read(void* data, std::int64_t size, const char* what);

private:
    QIODevice* device_ = nullptr;
    QByteArray bytes_;
    std::int64_t position_ = 0;
};

void WriteInteger(std::int32_t value, BinaryStream& stream);
std::int32_t NextInteger(BinaryStream& stream, const char* what = "an integer");

void WriteByte(std::uint8_t value, BinaryStream& stream);
std::uint8_t NextByte(BinaryStream& stream, const char* what = "a byte");

void WriteWord(std::uint16_t value, BinaryStream& stream);
std::uint16_t NextWord(BinaryStream& stream, const char* what = "a word");

// A Boolean is one byte, 0 or 1; any other stored byte is damaged data.
void WriteBoolean(bool value, BinaryStream& stream);
bool NextBoolean(BinaryStream& stream, const char* what = "a Boolean");

void WriteDouble(double value, BinaryStream& stream);
double NextDouble(BinaryStream& stream, const char* what = "a real number");
