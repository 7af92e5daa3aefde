#pragma once

#include <QObject>

namespace zr {

/// Where the download running now stands, for whichever window shows it. Downloads report
/// into it as they go; a window built while one runs reads the figures it missed.
class TransferProgress : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isActive() const { return m_active; }
    /// The announced length in bytes, -1 when the server did not say.
    qint64 size() const { return m_size; }
    qint64 received() const { return m_received; }

public Q_SLOTS:
    void begin(qint64 size);
    void advance(qint64 received);
    void end();

Q_SIGNALS:
    void changed();

private:
    bool m_active = false;
    qint64 m_size = -1;
    qint64 m_received = 0;
};

}  // namespace zr
