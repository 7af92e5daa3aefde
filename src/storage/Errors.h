#pragma once

#include <QString>
#include <stdexcept>

namespace zr {

/// The one family of errors the program throws. Each carries the text shown to the user (the
/// engine's own text for a bank, the path and the reason for a file), so the default error box
/// needs no knowledge of where it came from; the kind lets a caller react to one sort only.
class AppError : public std::runtime_error {
public:
    enum class Kind { Bank, File, Crypto, Network, BadInput };

    AppError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), m_kind(kind) {}
    Kind kind() const { return m_kind; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    Kind m_kind;
};

/// One kind of the family as its own type, so `catch (const FileError&)` takes files only.
template <AppError::Kind K>
class ErrorOf : public AppError {
public:
    explicit ErrorOf(const QString& message) : AppError(K, message) {}
};

/// A statement, an open or a transaction of the bank failed.
using DbError = ErrorOf<AppError::Kind::Bank>;
/// A file could not be read, written, created or removed.
using FileError = ErrorOf<AppError::Kind::File>;
/// The password library failed (not started, out of protected memory).
using CryptoError = ErrorOf<AppError::Kind::Crypto>;
/// A download or a request failed.
using NetworkError = ErrorOf<AppError::Kind::Network>;
/// A stored or typed value is not what its field holds (a scrambled setting with a pair that
/// is not hexadecimal, a number field holding letters).
using InputError = ErrorOf<AppError::Kind::BadInput>;

}  // namespace zr
