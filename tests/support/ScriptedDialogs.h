#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "platform/Dialogs.h"

namespace zr::test {

/// Dialogs for tests: questions are answered from a queue the test fills beforehand, and
/// every box is recorded so the test can check texts and captions. A question with no
/// queued answer, or with an answer for the other kind of question, fails the running test.
/// Plain messages need no answer; they are only recorded.
class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Inform, YesNo, OkCancel, OpenFile };

    /// One box as it was shown. Questions are recorded with Severity::Information.
    struct Call {
        Kind kind;
        QString text;
        QString caption;
        Severity severity;
    };

    void inform(const QString& text, const QString& caption,
                Severity severity = Severity::Information) override;
    bool askYesNo(const QString& text, const QString& caption) override;
    bool askOkCancel(const QString& text, const QString& caption) override;
    /// Answers with the next queued file, recorded with the folder as its text.
    QString chooseFileToOpen(const QString& folder) override;

    /// Queues the answer Yes to the next Yes/No question.
    void expectYes() { m_answers.append({Kind::YesNo, true, {}}); }
    /// Queues the answer No to the next Yes/No question.
    void expectNo() { m_answers.append({Kind::YesNo, false, {}}); }
    /// Queues the answer OK to the next OK/Cancel question.
    void expectOk() { m_answers.append({Kind::OkCancel, true, {}}); }
    /// Queues the answer Cancel to the next OK/Cancel question.
    void expectCancel() { m_answers.append({Kind::OkCancel, false, {}}); }

    /// Queues `path` as the file picked in the next open-file dialog.
    void expectFile(const QString& path) { m_answers.append({Kind::OpenFile, true, path}); }
    /// Queues a cancel of the next open-file dialog.
    void expectFileCancelled() { m_answers.append({Kind::OpenFile, false, {}}); }

    /// Every box shown so far, in order.
    const QList<Call>& calls() const { return m_calls; }
    /// The texts of every box shown so far, in order.
    QStringList texts() const;
    /// Answers queued and not used yet; a test that expects a question checks this is 0.
    qsizetype remaining() const { return m_answers.size(); }
    /// Runs `action` while the next box is up, as a user acting on a window behind it would.
    void whileNextShown(std::function<void()> action) { m_whileShown = std::move(action); }

    /// Forgets the recorded boxes and the queued answers.
    void clear();

private:
    struct Answer {
        Kind kind;
        bool value;
        QString path;
    };
    Answer answer(Kind kind, const QString& text, const QString& caption);
    void runWhileShown();

    QList<Answer> m_answers;
    QList<Call> m_calls;
    std::function<void()> m_whileShown;
};

}  // namespace zr::test
