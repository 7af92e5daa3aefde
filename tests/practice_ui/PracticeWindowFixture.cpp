/*
 * Sets up a temporary program folder with a filled practice database, builds attempts from it, and
 * operates the practice window through its named controls. build() stores the attempt's id in
 * `key`, which record() later uses to read answers, and open() stores the window that the clicking
 * and reading helpers work on. A window therefore has to be open before those helpers are called.
 */
#include "PracticeWindowFixture.h"

#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "ManualTimers.h"
#include "practice/AttemptBuilder.h"

using namespace Qt::StringLiterals;

namespace zr::test {

PracticeWindowFixture::PracticeWindowFixture(const std::function<void(PracticeBank&)>& extra,
                                             const QString& beep) {
    folder.installProgramFiles();
    state.programFolder = folder.path();
    // The state keeps pointers to sibling members; these are declared before `state`, so they
    // outlive it.
    state.dialogs = &dialogs;
    state.clock = &clock;
    state.random = &random;
    state.settings.beep = beep;
    state.db = std::make_unique<Database>(folder.open());
    PracticeBank bank(*state.db);
    bank.fillStandard();
    // An empty function is the default and is skipped; calling it would throw.
    if (extra) {
        extra(bank);
    }
}

PracticeOpening PracticeWindowFixture::build(const AttemptRequest& request) {
    PracticeSettings settings = chapterSettings(request.single, request.multiple, request.judge);
    settings.paceTicked = request.paceOn;
    settings.paceText = request.pace;
    settings.fontText = request.font;
    AttemptBuilder builder(db(), clock, random);
    const BuildOutcome outcome = builder.build(settings);
    if (outcome.refusal) {
        // Ends the whole test program, since no test can go on without an attempt.
        qFatal("the attempt was refused: %s", qPrintable(outcome.refusal->text));
    }
    // A second build() replaces the key, so record() then reads the newer attempt only.
    key = outcome.opening.pageId;
    return outcome.opening;
}

Tch_page* PracticeWindowFixture::open(const PracticeOpening& opening) {
    window = Tch_page::open(state, room, opening, &mainWindow);
    driveTimersByHand(window);
    // The window takes its maximised size when the platform answers the showing.
    QCoreApplication::processEvents();
    return window;
}

QString PracticeWindowFixture::questionText() const {
    return find<QTextEdit>(u"DBtext15"_s)->toPlainText();
}

void PracticeWindowFixture::press(const QString& name) {
    QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton);
}

void PracticeWindowFixture::tick(QChar letter) {
    // The letter 'C' gives the control name "dc1".
    auto* box = find<QCheckBox>(u"d"_s + letter.toLower() + u'1');
    // The indicator sits at the left edge of the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
}

void PracticeWindowFixture::tickAll(const QString& letters) {
    for (QChar letter : letters) {
        tick(letter);
    }
}

QString PracticeWindowFixture::ticked() const {
    QString letters;
    for (char16_t letter = u'A'; letter <= u'F'; ++letter) {
        // All six boxes are looked up, so each must exist even when a question has fewer options.
        if (find<QCheckBox>(u"d"_s + QChar(letter).toLower() + u'1')->isChecked()) {
            letters += QChar(letter);
        }
    }
    return letters;
}

void PracticeWindowFixture::fire(const char* slot, int times) {
    // The window is checked before every call, because a handler may close it and the QPointer may
    // turn null midway.
    for (int i = 0; i < times && window; ++i) {
        if (!QMetaObject::invokeMethod(window.data(), slot, Qt::DirectConnection)) {
            qFatal("the window has no handler %s", slot);
        }
    }
}

void PracticeWindowFixture::goTo(const QString& id) {
    const QString wanted = u"题目 "_s + id;
    // Checks the shown question before each press, and moves forward only. With five questions it
    // makes up to six checks.
    for (int i = 0; i <= window->questionTotal(); ++i) {
        if (questionText() == wanted) {
            return;
        }
        press(u"SpeedButton3"_s);
    }
    // QFAIL marks the test as failed but returns only from this method, so the calling test runs
    // on.
    QFAIL(qPrintable(u"no question "_s + id));
}

Statement PracticeWindowFixture::record(const QString& id) {
    Statement row = db().prepare(
        u"select p_answer, p_first_answer, p_do_yn, p_real_yn, p_mask, p_ok_mask"
        u" from test_page where page_id=? and p_id=?"_s,
        {key, id});
    if (!row.next()) {
        throw DbError(u"no answer record for "_s + id);
    }
    // The statement already stands on its row, so callers read columns 0 to 5 without calling
    // next().
    return row;
}

}  // namespace zr::test
