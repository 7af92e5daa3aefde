/*
 * Pieces go through a queue to one worker thread, started by the first add(), which hashes them in
 * the order they came. One mutex guards the queue, its byte count and the flags, and one condition
 * variable wakes both sides, hence notify_all(). The worker hashes with the mutex released, so
 * result() and reset() wait for m_busy to clear before they touch the hash.
 */
#include "platform/BackgroundSha256.h"

namespace zr {

// The bound is enough to ride out a pause of the worker, small enough to stay unnoticed in
// memory.
BackgroundSha256::BackgroundSha256(std::function<void()> onRoom) : m_onRoom(std::move(onRoom)) {}

BackgroundSha256::~BackgroundSha256() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

Sha256& BackgroundSha256::hash() {
    if (!m_hash) {
        m_hash = std::make_unique<Sha256>();
    }
    return *m_hash;
}

void BackgroundSha256::add(QByteArray piece) {
    std::unique_lock lock(m_mutex);
    // Must come before the thread starts, because work() uses m_hash without creating it.
    hash();
    if (!m_worker.joinable()) {
        m_worker = std::thread([this] { work(); });
    }
    m_queuedBytes += piece.size();
    m_pieces.push_back(std::move(piece));
    lock.unlock();
    m_changed.notify_all();
}

bool BackgroundSha256::isFull() {
    const std::lock_guard lock(m_mutex);
    if (m_queuedBytes >= kMostQueued) {
        m_roomWanted = true;
    }
    // Once true, this stays true until the worker or reset() clears the flag.
    return m_roomWanted;
}

void BackgroundSha256::waitForRoom() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queuedBytes < kMostQueued; });
}

QByteArray BackgroundSha256::result() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_pieces.empty() && !m_busy; });
    return hash().result();
}

void BackgroundSha256::reset() {
    std::unique_lock lock(m_mutex);
    m_pieces.clear();
    m_queuedBytes = 0;
    m_roomWanted = false;
    m_changed.wait(lock, [this] { return !m_busy; });
    if (m_hash) {
        m_hash->reset();
    }
    lock.unlock();
    m_changed.notify_all();
}

void BackgroundSha256::work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_stop || !m_pieces.empty(); });
        // Tested before the queue is read, so pieces still waiting at destruction are dropped
        // unhashed.
        if (m_stop) {
            return;
        }
        const QByteArray piece = std::move(m_pieces.front());
        m_pieces.pop_front();
        m_busy = true;
        lock.unlock();
        m_hash->add(piece);
        lock.lock();
        m_busy = false;
        m_queuedBytes -= piece.size();
        const bool room = m_roomWanted && m_queuedBytes < kMostQueued;
        if (room) {
            m_roomWanted = false;
        }
        m_changed.notify_all();
        if (room && m_onRoom) {
            // The callback runs unlocked, so it may call isFull() or add() without deadlocking.
            lock.unlock();
            m_onRoom();
            lock.lock();
        }
    }
}

}  // namespace zr
