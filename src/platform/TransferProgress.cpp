/*
 * Records a download's figures, setting the fields before changed() goes out so that slots read
 * the new state.
 */
#include "platform/TransferProgress.h"

namespace zr {

void TransferProgress::begin(qint64 size) {
    m_active = true;
    m_size = size;
    m_received = 0;
    Q_EMIT changed();
}

void TransferProgress::advance(qint64 received) {
    m_received = received;
    Q_EMIT changed();
}

void TransferProgress::end() {
    m_active = false;
    Q_EMIT changed();
}

}  // namespace zr
