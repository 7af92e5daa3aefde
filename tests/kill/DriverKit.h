#pragma once

#include <QString>
#include <random>

#include "platform/RandomSource.h"

namespace zr::test {

/// The log a driver keeps of its operations: every line forced to disk before the driver goes
/// on, so the test that kills it knows what was done and what was in flight.
class OperationLogWriter {
public:
    /// Opens `path` for appending; throws FileError.
    explicit OperationLogWriter(const QString& path);
    ~OperationLogWriter();
    OperationLogWriter(const OperationLogWriter&) = delete;
    OperationLogWriter& operator=(const OperationLogWriter&) = delete;

    /// Appends `text` as one line and waits until it is on disk; throws FileError.
    void line(const QString& text);

private:
    int m_fd;
};

/// Draws from a seed, so a run can be told again from its seed.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(quint64 seed) : m_engine(seed) {}
    int bounded(int n) override { return n <= 1 ? 0 : int(m_engine() % quint64(n)); }

private:
    std::mt19937_64 m_engine;
};

}  // namespace zr::test
