/*
 * Records each box, runs the action a test may have set for it, and for a question then takes the
 * next queued answer. The three kinds of question share answer(), which checks that the queued
 * answer fits the question asked. Answers must be queued in the order the questions come.
 */
#include "ScriptedDialogs.h"

#include <QTest>
#include <utility>

using namespace Qt::StringLiterals;

namespace zr::test {

namespace {

QString kindName(ScriptedDialogs::Kind kind) {
    switch (kind) {
        case ScriptedDialogs::Kind::YesNo:
            return u"Yes/No"_s;
        case ScriptedDialogs::Kind::OkCancel:
            return u"OK/Cancel"_s;
        case ScriptedDialogs::Kind::OpenFile:
            return u"open-file"_s;
        case ScriptedDialogs::Kind::Inform:
            break;
    }
    return u"message"_s;
}

}  // namespace

void ScriptedDialogs::inform(const QString& text, const QString& caption, Severity severity) {
    const Showing showing(*this);
    m_calls.append({Kind::Inform, text, caption, severity});
    runWhileShown();
}

void ScriptedDialogs::runWhileShown() {
    if (m_whileShown) {
        // The action is taken out before it runs, so a box that it opens itself does not run it
        // again.
        std::exchange(m_whileShown, {})();
    }
}

bool ScriptedDialogs::askYesNo(const QString& text, const QString& caption) {
    return answer(Kind::YesNo, text, caption).value;
}

bool ScriptedDialogs::askOkCancel(const QString& text, const QString& caption) {
    return answer(Kind::OkCancel, text, caption).value;
}

QString ScriptedDialogs::chooseFileToOpen(const QString& folder) {
    return answer(Kind::OpenFile, folder, QString()).path;
}

QStringList ScriptedDialogs::texts() const {
    QStringList result;
    for (const Call& call : m_calls) {
        result.append(call.text);
    }
    return result;
}

// An action set by whileNextShown() is kept and still runs with the next box.
void ScriptedDialogs::clear() {
    m_answers.clear();
    m_calls.clear();
}

ScriptedDialogs::Answer ScriptedDialogs::answer(Kind kind, const QString& text,
                                                const QString& caption) {
    const Showing showing(*this);
    m_calls.append({kind, text, caption, Severity::Information});
    // The queue is looked at only after this, so the action can still queue the answer to the very
    // box it runs under.
    runWhileShown();
    const QString shown =
        kindName(kind) + u" question \""_s + text + u"\" (caption \""_s + caption + u"\")"_s;
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(u"unexpected "_s + shown), __FILE__, __LINE__);
        // qFail() records the failure but does not stop the code under test, which goes on with
        // No, Cancel or an empty path.
        return {kind, false, {}};
    }
    // The answer is used up even when its kind turns out wrong.
    const Answer next = m_answers.takeFirst();
    if (next.kind != kind) {
        QTest::qFail(
            qPrintable(u"a "_s + kindName(next.kind) + u" answer was queued for the "_s + shown),
            __FILE__, __LINE__);
        return {kind, false, {}};
    }
    return next;
}

}  // namespace zr::test
