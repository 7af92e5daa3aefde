#pragma once

#include <QString>

namespace zr {

/// Where one file's transfer stands.
struct TransferFigures {
    qint64 received = 0;      ///< bytes of the file so far, those kept from before included
    qint64 size = -1;         ///< the whole file; -1 when the server did not say
    qint64 sessionBytes = 0;  ///< bytes that came in this transfer, for the rate
    qint64 elapsedMs = 0;     ///< since this transfer began
};

/// The updater's line for the file in transfer: "sys.htm: 1.5 MB / 10.0 MB, 512.0 KB/s,
/// 剩余 17秒". The rate and the time left appear once a second of data gives a fair rate;
/// the whole and the time left only when the size is known.
QString transferText(const QString& name, const TransferFigures& figures);

/// A byte count as people read it: "900 B", "1.5 KB", "12.0 MB", "1.25 GB".
QString byteText(qint64 bytes);

}  // namespace zr
