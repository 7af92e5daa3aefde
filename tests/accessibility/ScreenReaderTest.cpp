#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "ContentBank.h"
#include "ExamSteps.h"
#include "MainWindowHarness.h"
#include "PracticeSteps.h"
#include "content/ui/ContentRoom.h"
#include "content/ui/GuidePanel.h"
#include "platform/ui/ErrorReportingApplication.h"
#include "platform/ui/WebEngineSetup.h"
#include "platform/ui/WebView.h"
#include "practice/ui/PracticeRoom.h"
#include "practice/ui/Tch_page.h"

using namespace Qt::StringLiterals;
using zr::test::MainWindowHarness;

namespace {

// The reader's start, a focus event's way through it (the reader works through every event
// of the program in turn, a minute behind on a busy machine) and a page's load; these only
// bound a hang.
constexpr int kReaderStartMs = 60000;
constexpr int kSpeechMs = 120000;
constexpr int kPageLoadMs = 60000;
constexpr int kKeyMs = 10000;

// A key as the user presses it, to the control with the focus, that moves the focus. While a
// screen reader listens, the toolkit hands each key to it first and delivers it once the
// reader lets it through: the focus moves some time after the press.
bool moveFocus(int key) {
    QWidget* from = QApplication::focusWidget();
    if (from == nullptr) {
        return false;
    }
    QTest::keyClick(from, Qt::Key(key));
    return QTest::qWaitFor([from] { return QApplication::focusWidget() != from; }, kKeyMs);
}

bool insideOptions(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (widget->objectName() == u"ScrollBox1"_s) {
            return true;
        }
    }
    return false;
}

}  // namespace

/// What the screen reader says, read from the log of a real reader on this test's own
/// display and session bus (the test runs under with-screen-reader.sh): the reader writes
/// each text it would speak, with no synthesizer needed.
class ScreenReaderTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    QProcess m_reader;

    QString log() const {
        QFile file(m_home.filePath(u"reader.log"_s));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // What the reader spoke since `from` (a length of the log), one line an utterance.
    QStringList spokenSince(qsizetype from) const {
        QStringList spoken;
        for (const QString& line : log().mid(from).split(u'\n')) {
            if (const qsizetype at = line.indexOf(u"SPEECH OUTPUT: "_s); at >= 0) {
                spoken << line.mid(at + 15);
            }
        }
        return spoken;
    }
    bool spoke(qsizetype from, const QString& words) const {
        const QStringList spoken = spokenSince(from);
        return std::any_of(spoken.begin(), spoken.end(),
                           [&](const QString& line) { return line.contains(words); });
    }

private Q_SLOTS:
    void initTestCase() {
        if (qEnvironmentVariable("QT_QPA_PLATFORM") != u"xcb"_s ||
            qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
            QSKIP("needs its own display and session bus: run it through with-screen-reader.sh");
        }
        const QString orca = QStandardPaths::findExecutable(u"orca"_s);
        if (orca.isEmpty() || QStandardPaths::findExecutable(u"script"_s).isEmpty()) {
            QSKIP("the screen reader orca, or script to run it in a terminal, is not installed");
        }
        QVERIFY(m_home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Its settings start from the defaults in a home of its own.
        environment.insert(u"HOME"_s, m_home.path());
        environment.insert(u"GSETTINGS_BACKEND"_s, u"memory"_s);
        m_reader.setProcessEnvironment(environment);
        m_reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_reader.setStandardOutputFile(QProcess::nullDevice());
        // The reader writes its log through a buffer, which a terminal turns into a line's
        // flush: it runs in one, and the terminal's output lands in the log as it comes.
        m_reader.start(u"script"_s,
                       {u"-q"_s, u"-f"_s, u"-e"_s, u"-c"_s, orca + u" --debug-file=/dev/tty"_s,
                        m_home.filePath(u"reader.log"_s)});
        QVERIFY2(m_reader.waitForStarted(), qPrintable(m_reader.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(log().contains(u"Startup complete"_s), kReaderStartMs);
    }

    void cleanupTestCase() {
        if (m_reader.state() != QProcess::NotRunning) {
            m_reader.terminate();
            if (!m_reader.waitForFinished(10000)) {
                m_reader.kill();
                m_reader.waitForFinished(10000);
            }
        }
    }

    // The options of the practice window are reached by the keyboard and each is read with
    // its letter and its text.
    void optionsAreSpoken() {
        MainWindowHarness run;
        zr::test::writeExamBank(run);
        QVERIFY(run.start({zr::installPracticePanels}));
        zr::test::openPracticePanel(run);
        zr::test::chooseChapter(run, u"C1"_s);
        QTest::mouseClick(run.find<QPushButton>(u"sd1"_s), Qt::LeftButton);
        zr::Tch_page* page = zr::test::practiceWindow(run);
        QVERIFY(page);
        page->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), page);

        const qsizetype from = log().size();
        for (int presses = 0; presses < 60 && !insideOptions(QApplication::focusWidget());
             ++presses) {
            QVERIFY(moveFocus(Qt::Key_Tab));
        }
        QVERIFY(insideOptions(QApplication::focusWidget()));
        if (QApplication::focusWidget()->objectName() != u"da1"_s) {
            QVERIFY(moveFocus(Qt::Key_Home));
        }
        QTRY_VERIFY2_WITH_TIMEOUT(spoke(from, u"A、选项A X1"_s),
                                  qPrintable(spokenSince(from).join(u'\n')), kSpeechMs);
        QVERIFY(moveFocus(Qt::Key_Down));
        QTRY_VERIFY2_WITH_TIMEOUT(spoke(from, u"B、选项B X1"_s),
                                  qPrintable(spokenSince(from).join(u'\n')), kSpeechMs);

        run.dialogs.expectYes();
        run.dialogs.expectNo();
        page->close();
    }

    // A page of the exam guide is read out, not only the window's title.
    void guidePageIsSpoken() {
        MainWindowHarness run;
        QVERIFY(zr::test::writePage(run.folder.file(u"data/ks_dg.htm"_s), u"报名时间为每年三月"_s));
        QVERIFY(run.start({zr::installContentPanels}));
        run.window().activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &run.window());
        const qsizetype from = log().size();
        run.press(zr::NavButton::ExamGuide);
        auto* guide = run.find<zr::GuidePanel>(u"Panel10"_s);
        QSignalSpy loaded(guide->browser(), &zr::WebView::loadFinished);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kPageLoadMs);
        QVERIFY(loaded.first().first().toBool());
        // Into the page with the keyboard, where the reader reads it.
        for (int presses = 0;
             presses < 60 && !guide->browser()->isAncestorOf(QApplication::focusWidget());
             ++presses) {
            QVERIFY(moveFocus(Qt::Key_Tab));
        }
        QTRY_VERIFY2_WITH_TIMEOUT(spoke(from, u"报名时间为每年三月"_s),
                                  qPrintable(spokenSince(from).join(u'\n')), kSpeechMs);
    }
};

int main(int argc, char** argv) {
    zr::prepareWebEngine();
    // The programs' own application object, which sets up what screen readers are shown.
    zr::ErrorReportingApplication app(argc, argv);
    ScreenReaderTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "ScreenReaderTest.moc"
