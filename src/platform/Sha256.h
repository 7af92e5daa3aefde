#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

namespace zr {

/// SHA-256 over data that arrives in pieces. It runs on the engine the bank's encryption
/// already links, which uses the processor's SHA instructions where they exist: a download of
/// the whole bank is hashed as it arrives at a small fraction of what the transfer costs,
/// where the portable implementations at hand take longer than the transfer itself.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(QByteArrayView bytes);
    /// The digest of everything added since the start or the last reset (32 bytes). Leaves the
    /// state as it was, so more may be added.
    QByteArray result() const;
    void reset();

    /// The digest of `bytes`, in one go.
    static QByteArray of(QByteArrayView bytes);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace zr
