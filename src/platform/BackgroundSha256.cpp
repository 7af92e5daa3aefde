#include "platform/BackgroundSha256.h"

namespace zr {

namespace {

// Enough to ride out a pause of the worker, small enough to stay unnoticed in memory.
constexpr qint64 kMostQueued = 16 * 1024 * 1024;

}  // namespace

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
    hash();
    if (!m_worker.joinable()) {
        m_worker = std::thread([this] { work(); });
    }
    m_changed.wait(lock, [this] { return m_queuedBytes < kMostQueued; });
    m_queuedBytes += piece.size();
    m_pieces.push_back(std::move(piece));
    lock.unlock();
    m_changed.notify_all();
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
        m_changed.notify_all();
    }
}

}  // namespace zr
