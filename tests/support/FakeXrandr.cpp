/*
 * Writes a shell script and its prepared answer into a temporary folder, then reads back the log
 * the script keeps of its calls. The exit code is baked into the script's text, so choosing
 * another one writes the script again.
 */
#include "FakeXrandr.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace zr::test {

FakeXrandr::FakeXrandr(const QByteArray& query, int changeExitCode) : m_query(query) {
    // m_program is set only after both files are written, so an empty path tells the caller of a
    // failure.
    if (setChangeExitCode(changeExitCode)) {
        m_program = m_dir.filePath(u"xrandr"_s);
    }
}

bool FakeXrandr::setChangeExitCode(int changeExitCode) {
    QFile answer(m_dir.filePath(u"query.txt"_s));
    if (!answer.open(QIODevice::WriteOnly) || answer.write(m_query) != m_query.size()) {
        return false;
    }
    QFile::remove(m_dir.filePath(u"calls.log"_s));
    const QString script =
        u"#!/bin/sh\necho \"$*\" >> '%1'\n"
        u"if [ \"$1\" = --query ]; then cat '%2'; exit 0; fi\n"
        u"echo 'xrandr: cannot change mode' >&2\nexit %3\n"_s
            .arg(m_dir.filePath(u"calls.log"_s), answer.fileName())
            .arg(changeExitCode);
    QFile program(m_dir.filePath(u"xrandr"_s));
    if (!program.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        program.write(script.toUtf8()) < 0) {
        return false;
    }
    return program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList FakeXrandr::calls() const {
    QFile log(m_dir.filePath(u"calls.log"_s));
    if (!log.open(QIODevice::ReadOnly)) {
        // The script creates the log on its first call, so a missing file means no calls yet.
        return {};
    }
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace zr::test
