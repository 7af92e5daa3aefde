/*
 * Guards access to the shared bank connection and tracks open attempt windows through weak
 * pointers, so a destroyed window drops out of the list without having to report it.
 */
#include "shell/MainState.h"

namespace zr {

Database& MainState::bank() const {
    if (!db) {
        throw DbError(QStringLiteral("the question bank is not open"));
    }
    return *db;
}

void MainState::addAttemptWindow(QObject* window) {
    m_attemptWindows.removeIf([](const QPointer<QObject>& gone) { return gone.isNull(); });
    m_attemptWindows.append(window);
}

QList<QPointer<QObject>> MainState::attemptWindows() const {
    QList<QPointer<QObject>> open = m_attemptWindows;
    open.removeIf([](const QPointer<QObject>& gone) { return gone.isNull(); });
    return open;
}

}  // namespace zr
