/*
 * Checks that zr::ErrorReportingApplication turns an exception thrown in an event handler into one
 * error box and lets the program go on. main() creates that application with its caption,
 * initTestCase() gives it a ScriptedDialogs that records boxes, and init() empties the record
 * before each test. The exceptions come from timers, from events sent and posted, and from a
 * button click. Each time the tests look at the recorded box and at whether later events still
 * arrive.
 */
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "ScriptedDialogs.h"
#include "platform/ui/ErrorReportingApplication.h"
#include "platform/ui/QtDialogs.h"
#include "storage/Errors.h"

using namespace Qt::StringLiterals;
using zr::test::ScriptedDialogs;

// addColumn() accepts only declared metatypes. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

const QString kTitle = u"ruz题库软件"_s;

// Handles the user event by throwing a storage error and counts every other event it gets.
class ThrowingReceiver : public QObject {
public:
    int otherEvents = 0;

    // Throws before the counter is reached, so otherEvents holds only events that were handled
    // without an error.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw zr::DbError(u"database is locked"_s);
        }
        ++otherEvents;
        return QObject::event(event);
    }
};

// Gives null if the running application is of another class, which initTestCase() checks before
// the others use it.
zr::ErrorReportingApplication* application() {
    return qobject_cast<zr::ErrorReportingApplication*>(QCoreApplication::instance());
}

}  // namespace

class ErrorReportingApplicationTest : public QObject {
    Q_OBJECT

    ScriptedDialogs m_dialogs;

    // Checks that exactly one error box was shown, with `text` and the application's title.
    void checkOneErrorBox(const QString& text) {
        // The size is compared first because first() needs a call to be there. A failed check
        // returns only from this helper: the failure is recorded, but the calling test runs on.
        QCOMPARE(m_dialogs.calls().size(), 1);
        const ScriptedDialogs::Call& call = m_dialogs.calls().first();
        QCOMPARE(call.kind, ScriptedDialogs::Kind::Inform);
        QCOMPARE(call.severity, zr::Severity::Error);
        QCOMPARE(call.text, text);
        QCOMPARE(call.caption, kTitle);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(application() != nullptr);
        application()->setDialogs(&m_dialogs);
    }

    void init() { m_dialogs.clear(); }

    void timerErrorIsShownAndTheLoopGoesOn_data() {
        QTest::addColumn<std::function<void()>>("thrower");
        QTest::addColumn<QString>("text");
        QTest::newRow("storage error")
            << std::function<void()>([] { throw zr::DbError(u"no such table: tmp_id"_s); })
            << u"no such table: tmp_id"_s;
        QTest::newRow("conversion error") << std::function<void()>([] {
            throw zr::InputError(u"'1x' is not a valid integer value"_s);
        }) << u"'1x' is not a valid integer value"_s;
        QTest::newRow("Chinese text")
            << std::function<void()>([] { throw zr::DbError(u"数据库文件已损坏"_s); })
            << u"数据库文件已损坏"_s;
        QTest::newRow("standard exception")
            << std::function<void()>([] { throw std::out_of_range("index 7 out of range"); })
            << u"index 7 out of range"_s;
        // An int carries no message, so a fixed text is expected in its place.
        QTest::newRow("not an exception class")
            << std::function<void()>([] { throw 42; }) << u"发生未知错误"_s;
    }
    void timerErrorIsShownAndTheLoopGoesOn() {
        QFETCH(std::function<void()>, thrower);
        QFETCH(QString, text);

        QEventLoop loop;
        bool nextRan = false;
        QTimer::singleShot(0, this, thrower);
        // Both timers are due at once and the throwing one was made first. Only this one ends the
        // loop, so nextRan shows that the loop outlived the exception.
        QTimer::singleShot(0, this, [&] {
            nextRan = true;
            loop.quit();
        });
        loop.exec();

        QVERIFY2(nextRan, "the event after the failing one did not run");
        checkOneErrorBox(text);
    }

    void failedEventIsNotHandled() {
        ThrowingReceiver receiver;
        QEvent failing(QEvent::User);
        // The exception must not come out of sendEvent(); the sender sees only false, as for an
        // event nobody handled.
        QVERIFY(!QCoreApplication::sendEvent(&receiver, &failing));
        checkOneErrorBox(u"database is locked"_s);

        // The receiver keeps working for the events after it.
        QEvent next(QEvent::Type(QEvent::User + 1));
        QCoreApplication::sendEvent(&receiver, &next);
        QCOMPARE(receiver.otherEvents, 1);
        QCOMPARE(m_dialogs.calls().size(), 1);
    }

    void postedEventsAfterAFailureAreDelivered() {
        ThrowingReceiver receiver;
        // Posted events must be on the heap, as the queue takes ownership and deletes them.
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Type(QEvent::User + 1)));
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Type(QEvent::User + 1)));
        // One pass has to deliver all four events: the first and third throw and give a box each,
        // the second and fourth are counted.
        QCoreApplication::sendPostedEvents(&receiver);

        QCOMPARE(receiver.otherEvents, 2);
        QCOMPARE(m_dialogs.texts(),
                 QStringList({u"database is locked"_s, u"database is locked"_s}));
    }

    void clickHandlerErrorEndsOnlyThatClick() {
        QPushButton button(u"开始练习"_s);
        int clicks = 0;
        connect(&button, &QPushButton::clicked, this, [&clicks] {
            ++clicks;
            if (clicks == 1) {
                throw zr::DbError(u"disk I/O error"_s);
            }
        });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));

        // The failed release counts as not handled, which the test library reports.
        QTest::ignoreMessage(QtWarningMsg,
                             "Mouse event \"MouseRelease\" not accepted by receiving widget");
        QTest::mouseClick(&button, Qt::LeftButton);
        checkOneErrorBox(u"disk I/O error"_s);
        // The exception cut the release handling short, and the button must not be left pressed by
        // it.
        QVERIFY(!button.isDown());

        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        // The second click throws nothing, so the box of the first is still the only one.
        QCOMPARE(m_dialogs.calls().size(), 1);
    }

    void withoutScriptedDialogsTheQtBoxIsUsed() {
        application()->setDialogs(nullptr);
        // The result is kept and checked only after the scripted dialogs are back. A failing
        // QVERIFY returns at once and would leave the later tests with the Qt box, which waits for
        // a user.
        const bool isQtBox = dynamic_cast<zr::QtDialogs*>(&application()->dialogs()) != nullptr;
        application()->setDialogs(&m_dialogs);
        QVERIFY(isQtBox);
        QCOMPARE(&application()->dialogs(), &m_dialogs);
    }
};

// Written out because QTEST_MAIN would create a plain Qt application, and application() would then
// return null.
int main(int argc, char** argv) {
    zr::ErrorReportingApplication app(argc, argv);
    app.setErrorCaption(kTitle);
    ErrorReportingApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ErrorReportingApplicationTest.moc"
