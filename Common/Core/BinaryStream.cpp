/*
 * Implements the stream over one of two backings chosen at construction: a QByteArray with its own
 * position, or a caller's QIODevice that keeps its own position. Write and Read are the only ways
 * to reach the bytes. The typed helpers below convert each value to or from little-endian and pass
 * it through them, so a short read always surfaces as Stream_Read_Exception naming the value that
 * was being read.
 */
#include "Common/Core/BinaryStream.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>

Stream_Read_Exception::Stream_Read_Exception(const QString& what, const QString& detail)
    : MyException(QStringLiteral("Damaged data while reading %1: %2").arg(what, detail)) {}

Stream_Write_Exception::Stream_Write_Exception(const QString& what, const QString& detail)
    : MyException(QStringLiteral("Could not write %1: %2").arg(what, detail)) {}

BinaryStream::BinaryStream(QByteArray bytes) : bytes_(std::move(bytes)) {}

BinaryStream::BinaryStream(QIODevice& device) : device_(&device) {
    VANTREL_ASSERT(device.isOpen(), QStringLiteral("Device is not open in BinaryStream.Create"));
}

const QByteArray& BinaryStream::Bytes() const {
    VANTREL_ASSERT(IsInMemory(), QStringLiteral("Stream is not in memory in BinaryStream.Bytes"));
    return bytes_;
}

std::int64_t BinaryStream::Position() const {
    return device_ ? device_->pos() : position_;
}

// In memory, rewinding only resets the position. A device must be able to seek, so a pipe or
// socket fails here.
void BinaryStream::Rewind() {
    if (!device_)
        position_ = 0;
    else if (device_->isSequential() || !device_->seek(0))
        VANTREL_FAIL(QStringLiteral("Device cannot seek in BinaryStream.Rewind"));
}

// There are three answers. In memory, it is the bytes after the position. On a sequential device,
// it is 0 at its end and -1 otherwise, since the length is unknown. On a seekable device, it is
// the size less the position, never below 0.
std::int64_t BinaryStream::Bytes_Left() const {
    if (!device_)
        return bytes_.size() - position_;
    if (device_->isSequential())
        return device_->atEnd() ? 0 : -1;
    return std::max<std::int64_t>(0, device_->size() - device_->pos());
}

void BinaryStream::Write(const void* data, std::int64_t size) {
    if (size <= 0)
        return;
    if (device_) {
        if (device_->write(static_cast<const char*>(data), size) != size)
            throw Stream_Write_Exception(QStringLiteral("%1 bytes").arg(size), device_->errorString());
        return;
    }
    // In memory, writing overwrites from the position and grows the array only past its end, so
    // writing after Rewind replaces bytes in place.
    const auto end = position_ + size;
    if (end > bytes_.size())
        bytes_.resize(end);
    std::memcpy(bytes_.data() + position_, data, static_cast<std::size_t>(size));
    position_ = end;
}

void BinaryStream::Read(void* data, std::int64_t size, const char* what) {
    if (size <= 0)
        return;
    std::int64_t got = 0;
    if (device_) {
        // QIODevice::read returns -1 on error; clamping that to 0 lets the single check below
        // report both errors and short reads.
        got = std::max<std::int64_t>(0, device_->read(static_cast<char*>(data), size));
    } else {
        got = std::min(size, std::int64_t(bytes_.size()) - position_);
        std::memcpy(data, bytes_.constData() + position_, static_cast<std::size_t>(got));
        position_ += got;
    }
    // Example: reading a 4-byte integer with one byte left reports "4 bytes needed, 1 left"; in
    // memory, that one byte has already been consumed by then.
    if (got != size)
        throw Stream_Read_Exception(
            QString::fromUtf8(what),
            QStringLiteral("%1 %2 needed, %3 left").arg(size).arg(size == 1 ? "byte" : "bytes").arg(got));
}

void WriteInteger(std::int32_t value, BinaryStream& stream) {
    const auto stored = qToLittleEndian(value);
    stream.Write(&stored, sizeof stored);
}

std::int32_t NextInteger(BinaryStream& stream, const char* what) {
    std::int32_t stored;
    stream.Read(&stored, sizeof stored, what);
    return qFromLittleEndian(stored);
}

void WriteByte(std::uint8_t value, BinaryStream& stream) {
    stream.Write(&value, 1);
}

std::uint8_t NextByte(BinaryStream& stream, const char* what) {
    std::uint8_t value;
    stream.Read(&value, 1, what);
    return value;
}

void WriteWord(std::uint16_t value, BinaryStream& stream) {
    const auto stored = qToLittleEndian(value);
    stream.Write(&stored, sizeof stored);
}

std::uint16_t NextWord(BinaryStream& stream, const char* what) {
    std::uint16_t stored;
    stream.Read(&stored, sizeof stored, what);
    return qFromLittleEndian(stored);
}

void WriteBoolean(bool value, BinaryStream& stream) {
    WriteByte(value ? 1 : 0, stream);
}

bool NextBoolean(BinaryStream& stream, const char* what) {
    const auto value = NextByte(stream, what);
    // Only 0 and 1 are accepted, so a damaged byte such as 7 is reported rather than read as true.
    if (value > 1)
        throw Stream_Read_Exception(QString::fromUtf8(what),
                                    QStringLiteral("%1 is not a Boolean (0 or 1)").arg(value));
    return value == 1;
}

void WriteDouble(double value, BinaryStream& stream) {
    // The double's bits are copied into an integer and stored little-endian, so the same eight
    // bytes read back alike on any host that passes this assertion.
    static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559);
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const auto stored = qToLittleEndian(bits);
    stream.Write(&stored, sizeof stored);
}

double NextDouble(BinaryStream& stream, const char* what) {
    std::uint64_t stored;
    stream.Read(&stored, sizeof stored, what);
    const auto bits = qFromLittleEndian(stored);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
