#pragma once

#include <QByteArray>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/Sha256.h"

namespace zr {

/// SHA-256 of a stream, computed on a thread of its own while the caller goes on: a download
/// hands each piece over as it writes it to disk and asks for the digest at the end, so the
/// hash costs the transfer next to nothing where a second core is free. The caller never
/// waits to hand a piece over, so a window's thread stays free for its timers: it asks
/// isFull() and, when told so, stops feeding until onRoom says the hashing has caught up.
class BackgroundSha256 {
public:
    /// What may be handed over and not yet hashed before isFull() says so.
    static constexpr qint64 kMostQueued = 16 * 1024 * 1024;

    /// `onRoom` is called on the hashing thread once the queue is below kMostQueued again
    /// after isFull() returned true; it must only post to the caller's thread.
    explicit BackgroundSha256(std::function<void()> onRoom = {});
    ~BackgroundSha256();
    BackgroundSha256(const BackgroundSha256&) = delete;
    BackgroundSha256& operator=(const BackgroundSha256&) = delete;

    void add(QByteArray piece);
    /// True when kMostQueued bytes or more wait to be hashed; onRoom follows when they no
    /// longer do.
    bool isFull();
    /// Waits until fewer than kMostQueued bytes wait, for a caller that reads a file it
    /// already has and has nothing else to do meanwhile.
    void waitForRoom();
    /// The digest of everything added since the last reset, once it is all hashed.
    QByteArray result();
    /// Starts a new stream; waits for the pieces of the old one to be dropped.
    void reset();

private:
    void work();
    /// The hash, made at its first use: the engine's set-up costs the start of a program
    /// that only holds a download megabytes and milliseconds. Called with the mutex held.
    Sha256& hash();

    std::unique_ptr<Sha256> m_hash;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_pieces;
    std::function<void()> m_onRoom;
    qint64 m_queuedBytes = 0;
    bool m_roomWanted = false;
    bool m_busy = false;  ///< the worker holds a piece outside the queue
    bool m_stop = false;
    std::thread m_worker;
};

}  // namespace zr
