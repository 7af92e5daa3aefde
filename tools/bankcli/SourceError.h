#pragma once

#include <QString>
#include <stdexcept>
#include <utility>

namespace zr::bankio {

/// A source file breaks a rule of the bank. The message names the file and the physical line
/// where the offending record starts, so an author can jump straight to it.
class SourceError : public std::runtime_error {
public:
    SourceError(QString file, int line, QString reason)
        : std::runtime_error(QString(file + QLatin1Char(':') + QString::number(line) +
                                     QStringLiteral(": ") + reason)
                                 .toStdString()),
          m_file(std::move(file)),
          m_line(line),
          m_reason(std::move(reason)) {}

    QString file() const { return m_file; }
    int line() const { return m_line; }
    QString reason() const { return m_reason; }
    /// "file:line: reason"
    QString message() const { return QString::fromUtf8(what()); }

private:
    QString m_file;
    int m_line;
    QString m_reason;
};

}  // namespace zr::bankio
