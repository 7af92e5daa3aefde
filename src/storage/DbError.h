#pragma once

#include <QString>
#include <stdexcept>

namespace zr {

/// A statement, an open or a transaction failed; what() carries the engine's own text, which
/// the default error box shows to the user.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

/// A stored value could not be converted (a scrambled setting with a pair that is not
/// hexadecimal, a number field holding letters).
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

}  // namespace zr
