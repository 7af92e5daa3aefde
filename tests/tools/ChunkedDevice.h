#pragma once

#include <QIODevice>
#include <functional>

namespace zr::test {

/// A read-only stream that hands out bytes a few at a time from a source function, so a
/// reader meets every boundary between reads, and that counts what was taken from it. The
/// source is asked for the byte at each offset and ends the stream by returning -1; nothing
/// is held, so the stream can be far larger than memory would allow.
class ChunkedDevice : public QIODevice {
public:
    ChunkedDevice(std::function<int(qint64)> source, qint64 chunk)
        : m_source(std::move(source)), m_chunk(chunk) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 served() const { return m_served; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        qint64 n = 0;
        for (; n < qMin(maxSize, m_chunk); ++n) {
            const int byte = m_source(m_served);
            if (byte < 0) {
                break;
            }
            data[n] = char(byte);
            ++m_served;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::function<int(qint64)> m_source;
    qint64 m_chunk;
    qint64 m_served = 0;
};

}  // namespace zr::test
