#pragma once

#include <QObject>
#include <functional>

#include "platform/Dialogs.h"
#include "quiz/AttemptResume.h"

class QWidget;

namespace zr {

class ResumeBar;

/// How "继续" takes an attempt up: a message to show first, and the window opened on it; no
/// window when the attempt ends at once instead, as "结束" ends it.
struct ResumeStart {
    std::optional<Message> message;
    std::function<QWidget*()> openWindow;
};

/// What a room tells the resume controller about its attempts and its window.
struct ResumeRoom {
    AttemptRoom room = AttemptRoom::Practice;
    /// Said when "继续" names the attempt the room's window shows already.
    QString alreadyOpenText;
    std::function<Database&()> bank;
    std::function<Dialogs&()> dialogs;
    /// True when the room's window shows `pageId`; that attempt is not offered.
    std::function<bool(const QString& pageId)> shownInWindow;
    std::function<ResumeStart(const UnfinishedAttempt&)> prepare;
    /// Asks what the room's own end asks; true when the user wants the attempt ended.
    std::function<bool(const UnfinishedAttempt&)> confirmFinish;
    /// Ends the attempt as the room's own end does and shows its result.
    std::function<void(const UnfinishedAttempt&)> finish;
};

/// A room's part that every room fills alike: `room`, the text for an attempt already shown,
/// and the bank and dialogs of the main window's `state`, reached through it at each use.
template <typename State>
ResumeRoom resumeRoomOf(State& state, AttemptRoom room, const QString& alreadyOpenText) {
    ResumeRoom part;
    part.room = room;
    part.alreadyOpenText = alreadyOpenText;
    part.bank = [&state]() -> Database& { return state.bank(); };
    part.dialogs = [&state]() -> Dialogs& { return *state.dialogs; };
    return part;
}

/// The handlers of a panel's bar of unfinished attempts, for either room: "继续" reopens the
/// room's window where the attempt stood, "结束" ends it as the window's own end would.
class ResumeController : public QObject {
    Q_OBJECT
public:
    /// Serves `bar` for `room`; owned by `parent`, the panel.
    ResumeController(ResumeRoom room, ResumeBar* bar, QObject* parent);

    /// Lists the unfinished attempts afresh, leaving out the one a window shows.
    void refresh();
    /// Lists them again now that `window` shows its attempt, and once more when it is gone.
    void follow(QWidget* window);

private Q_SLOTS:
    void resumeClick();
    void finishClick();

private:
    ResumeRoom m_room;
    ResumeBar* m_bar;
};

}  // namespace zr
