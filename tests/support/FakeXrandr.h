#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

namespace zr::test {

/// A stand-in for the xrandr program: a shell script that appends its arguments to a log,
/// prints a prepared answer to --query and exits with a chosen code on any change.
class FakeXrandr {
public:
    /// Writes the script; `query` is what --query prints.
    explicit FakeXrandr(const QByteArray& query, int changeExitCode = 0);

    /// Rewrites the script to exit with `changeExitCode` on a change, and empties the log.
    bool setChangeExitCode(int changeExitCode);

    /// Path of the script, empty when it could not be written.
    QString program() const { return m_program; }
    /// The argument lines of every call so far, in order.
    QStringList calls() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_query;
    QString m_program;
};

}  // namespace zr::test
