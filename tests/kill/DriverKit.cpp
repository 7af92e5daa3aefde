#include "DriverKit.h"

#include <fcntl.h>
#include <unistd.h>

#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace zr::test {

OperationLogWriter::OperationLogWriter(const QString& path)
    : m_fd(::open(path.toLocal8Bit().constData(), O_WRONLY | O_APPEND | O_CREAT, 0644)) {
    if (m_fd < 0) {
        throw FileError(path + u": cannot open the log"_s);
    }
    // A kill in the middle of a line leaves it without its end; start on a line of our own.
    line(QString());
}

OperationLogWriter::~OperationLogWriter() {
    ::close(m_fd);
}

void OperationLogWriter::line(const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    if (::write(m_fd, bytes.constData(), size_t(bytes.size())) != bytes.size() ||
        ::fsync(m_fd) != 0) {
        throw FileError(u"cannot write the log"_s);
    }
}

}  // namespace zr::test
