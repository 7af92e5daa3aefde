/*
 * Drives the course and demo panels inside the real main window, with the real web view and media
 * backend, through clicks and scripted dialogs. A test calls startWith, which builds a harness,
 * fills its bank and opens the window; the panel is then opened with a navigation button, and
 * cleanup drops the window again. Most tests share the rows of twoCourses and address them by
 * position in the tree. Tests that play media skip themselves where the decoder is not installed,
 * and the test for an unloaded backend has to stay first.
 */
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "ContentBank.h"
#include "LoadedLibraries.h"
#include "MainWindowHarness.h"
#include "content/ui/ContentRoom.h"
#include "content/ui/CoursePanel.h"
#include "content/ui/DemoPanel.h"
#include "platform/ui/MediaPlayer.h"
#include "platform/ui/WebEngineSetup.h"
#include "platform/ui/WebView.h"
#include "shell/ui/HomePanel.h"

using namespace Qt::StringLiterals;
using zr::NavButton;
using zr::test::ContentBank;
using zr::test::MainWindowHarness;
using zr::test::writePage;

namespace {

// The media backend decides in its own threads; this only bounds a hang.
constexpr int kBackendWaitMs = 30000;

// A sample lesson made by tools/make-media.sh, copied from the built program folder.
const QString kSampleAudio = u"data/media/lesson_01_01_2.ogg"_s;

const QString kFormatMessage = u"当前格式无法播放..."_s;

// Receives what the package buttons hand to the system's "open" action.
class OpenedAddresses : public QObject {
    Q_OBJECT
public:
    // QDesktopServices calls the handler by its name, so `open` has to remain a slot that takes a
    // QUrl. While this object lives, no browser is started.
    OpenedAddresses() {
        QDesktopServices::setUrlHandler(u"http"_s, this, "open");
        QDesktopServices::setUrlHandler(u"https"_s, this, "open");
    }
    // Hands both schemes back to the system, so the capture ends with the test that declared the
    // object.
    ~OpenedAddresses() override {
        QDesktopServices::unsetUrlHandler(u"http"_s);
        QDesktopServices::unsetUrlHandler(u"https"_s);
    }
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};

// Why media of a kind cannot be tested here, or nothing when they can: the backend lists no
// decoder for a codec whose GStreamer plugins are not installed. Codecs, not file formats:
// this backend leaves most containers out of its list of formats even when it plays them.
QString missingDecoder(bool found, const QString& what) {
    if (found) {
        return {};
    }
    return u"the media backend has no decoder for "_s + what +
           u" on this machine: no GStreamer plugin for it is installed (scripts/setup.sh"
           u" installs them)"_s;
}

// Asking for the codecs makes Qt load its media backend, so this must not run before the test that
// expects no backend in the process.
bool decodes(QMediaFormat::AudioCodec codec) {
    return QMediaFormat().supportedAudioCodecs(QMediaFormat::Decode).contains(codec);
}

bool decodes(QMediaFormat::VideoCodec codec) {
    return QMediaFormat().supportedVideoCodecs(QMediaFormat::Decode).contains(codec);
}

// A macro because QSKIP returns from the function it stands in; inside a helper function it would
// leave only the helper, and the test would go on. The do-while makes it a single statement.
#define REQUIRE_DECODER(found, what)                        \
    do {                                                    \
        const QString reason = missingDecoder(found, what); \
        if (!reason.isEmpty())                              \
            QSKIP(qPrintable(reason));                      \
    } while (false)

// Both positions count from zero in the order of the bank's rows. The chapter must exist, since
// the result of topLevelItem is used unchecked.
QTreeWidgetItem* lessonItem(QTreeWidget* tree, int chapter, int lesson) {
    return tree->topLevelItem(chapter)->child(lesson);
}

// Clicks go to the viewport, because visualItemRect is given in its coordinates. Scrolling comes
// first, since an item out of view has no place there that could be clicked.
void clickItem(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

}  // namespace

class CoursePanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowHarness> m_ui;

    void startWith(const std::function<void(ContentBank&)>& rows) {
        m_ui = std::make_unique<MainWindowHarness>();
        // Written before the window starts: the course panel shows this page when it opens and for
        // lessons without a page.
        QVERIFY(writePage(m_ui->folder.file(u"data/ks_jy.htm"_s), u"课程讲义"_s));
        m_ui->fill<ContentBank>(rows);
        m_ui->online = true;
        QVERIFY(m_ui->start({zr::installContentPanels}));
    }

    // Looked up on each call, so no pointer to a panel outlives the window it belongs to.
    zr::CoursePanel* courses() const { return m_ui->find<zr::CoursePanel>(u"Panel11"_s); }

    void choose(int course) {
        QComboBox* list = courses()->courseList();
        list->setCurrentIndex(course);
        // setCurrentIndex does not emit `activated`, which QComboBox reserves for a choice by the
        // user, so the signal is sent by hand.
        Q_EMIT list->activated(course);
    }

    // Two courses whose chapter and lesson share their names, a chapter without lessons, a
    // lesson without medium or page and one with the sample audio.
    static void twoCourses(ContentBank& bank) {
        // No package addresses: both default to "0", which leaves the two download buttons
        // disabled for this course. The second course has both.
        bank.addCourse(u"01"_s, u"计算机基础"_s);
        bank.addCourse(u"02"_s, u"信息安全"_s, u"http://127.0.0.1:9/yp.zip"_s,
                       u"https://127.0.0.1:9/jy.zip"_s);
        for (const QString& course : {u"01"_s, u"02"_s}) {
            bank.addChapter(course + u"01"_s, u"第一章 概述"_s, course);
            bank.addLesson(course + u"01"_s, u"1"_s, u"基本概念"_s, u"0"_s,
                           u"lesson_"_s + course + u".htm"_s, true);
        }
        bank.addChapter(u"0102"_s, u"第二章 练习"_s, u"01"_s);
        // With the lesson from the loop in front, the first chapter holds these positions: 0 page
        // only, 1 sample audio, 2 neither, 3 broken audio. The tests click by these numbers, so
        // new lessons belong at the end.
        bank.addLesson(u"0101"_s, u"2"_s, u"朗读"_s, kSampleAudio, u"0"_s, true);
        bank.addLesson(u"0101"_s, u"3"_s, u"空课"_s, u"0"_s, u"0"_s, true);
        // Only the row is made here; the test that needs the file writes it.
        bank.addLesson(u"0101"_s, u"4"_s, u"坏文件"_s, u"data/media/broken.ogg"_s, u"0"_s, true);
    }

private Q_SLOTS:
    // Qt Test calls this after each test, also after a failed or skipped one, so no window or
    // player reaches into the next.
    void cleanup() { m_ui.reset(); }

    // Runs first: opening the panels loads no media backend until a medium is set.
    void panelsCreateNoPlayerBeforeAMedium() {
        startWith(twoCourses);
        m_ui->press(NavButton::Demos);
        m_ui->press(NavButton::OnlineCourses);
        QCOMPARE(m_ui->window().currentPanel(), courses());
        QVERIFY(m_ui->window().findChildren<QMediaPlayer*>().isEmpty());
        // A library usually stays in the process once loaded, so any earlier test that touched the
        // backend would make this fail.
        QVERIFY(!zr::test::isLibraryLoaded(u"libgstreamer-1.0"_s));
    }

    void offlineShowsTheMessageOnly() {
        startWith(twoCourses);
        // Switched after the start: the connection is checked when the button is pressed, not when
        // the window opens.
        m_ui->online = false;
        m_ui->press(NavButton::OnlineCourses);
        QCOMPARE(m_ui->dialogs.texts(),
                 QStringList{u"当前未联网,请先确定可以联网后再重新偿试....."_s});
        QCOMPARE(m_ui->dialogs.calls()[0].caption, u"网络连接问题"_s);
        // The panel does not open behind the message; the home panel stays current.
        QCOMPARE(m_ui->window().currentPanel(), m_ui->window().homePanel());
    }

    void noCourseShowsTheMessageAndTheProgramGoesOn() {
        // Writes no rows, so the bank has its tables but no course.
        startWith([](ContentBank&) {});
        m_ui->press(NavButton::OnlineCourses);
        QCOMPARE(m_ui->dialogs.texts(),
                 QStringList{u"当前课程记录为零,无法进行讲义开列,即将退出...."_s});
        QCOMPARE(m_ui->dialogs.calls()[0].caption, u"错误信息"_s);
        // The message announces that the program will quit, yet the window must stay open with an
        // empty course list and tree.
        QVERIFY(m_ui->window().isVisible());
        QCOMPARE(courses()->courseList()->count(), 0);
        QCOMPARE(courses()->tree()->topLevelItemCount(), 0);
        QVERIFY(!m_ui->find<QPushButton>(u"SpeedButton50"_s)->isEnabled());
    }

    void treeAndPackagesFollowTheChosenCourse() {
        startWith(twoCourses);
        // Has to exist before the package buttons are clicked, or the addresses would go to the
        // system's browser.
        OpenedAddresses opened;
        m_ui->press(NavButton::OnlineCourses);
        auto* audio = m_ui->find<QPushButton>(u"SpeedButton50"_s);
        auto* handouts = m_ui->find<QPushButton>(u"SpeedButton51"_s);
        QCOMPARE(courses()->courseList()->currentText(), u"计算机基础"_s);
        QVERIFY(!audio->isEnabled());
        QVERIFY(!handouts->isEnabled());
        QCOMPARE(courses()->browser()->currentUrl(), m_ui->fileUrl(u"data/ks_jy.htm"_s));

        QTreeWidget* tree = courses()->tree();
        QCOMPARE(tree->topLevelItemCount(), 2);
        QTreeWidgetItem* first = tree->topLevelItem(0);
        QCOMPARE(first->text(0), u"第一章 概述"_s);
        QCOMPARE(first->childCount(), 4);
        QVERIFY(first->isExpanded());
        // The arrow is set by the lesson count: shown for the chapter with four lessons,
        // suppressed for the empty one below.
        QCOMPARE(first->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        QTreeWidgetItem* leaf = tree->topLevelItem(1);
        QCOMPARE(leaf->childCount(), 0);
        QCOMPARE(leaf->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);

        choose(1);
        // The tree now holds the other course, so `first` and `leaf` must not be used from here
        // on.
        QCOMPARE(tree->topLevelItemCount(), 1);
        QVERIFY(audio->isEnabled());
        QCOMPARE(audio->toolTip(), u"下载所有信息安全音视频文件"_s);
        QCOMPARE(handouts->toolTip(), u"下载所有信息安全讲义打包文件"_s);
        QTest::mouseClick(audio, Qt::LeftButton);
        QTest::mouseClick(handouts, Qt::LeftButton);
        // The list keeps the order of the clicks: audio first, then handouts.
        QCOMPARE(opened.urls, (QList<QUrl>{QUrl(u"http://127.0.0.1:9/yp.zip"_s),
                                           QUrl(u"https://127.0.0.1:9/jy.zip"_s)}));
        QVERIFY(m_ui->dialogs.calls().isEmpty());
    }

    // A download that began before the panel was first opened shows at once; the bar follows
    // the bytes, is busy for an unannounced length and goes when the download ends.
    void downloadBarFollowsTheProgramsDownloads() {
        startWith(twoCourses);
        // The progress belongs to the program's state and not to the panel, so it can run before
        // the panel has ever been opened.
        zr::TransferProgress& progress = m_ui->state.download_progress;
        progress.begin(4000);
        progress.advance(1000);
        m_ui->press(NavButton::OnlineCourses);
        QProgressBar* bar = courses()->downloadBar();
        // isVisible() also requires every parent to be visible, so this proves that the panel
        // itself is open.
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->maximum(), 4000);
        QCOMPARE(bar->value(), 1000);
        progress.advance(4000);
        QCOMPARE(bar->value(), 4000);
        progress.end();
        QVERIFY(!bar->isVisible());

        progress.begin(-1);
        QVERIFY(bar->isVisible());
        // A negative length means unknown. With minimum and maximum both 0, QProgressBar shows its
        // busy animation instead of a percentage.
        QCOMPARE(bar->maximum(), 0);
        progress.end();
        // isHidden() asks about the bar itself; isVisible() would also be false because of a
        // hidden parent.
        QVERIFY(bar->isHidden());
    }

    void sameNamesOpenTheirOwnLesson() {
        startWith(twoCourses);
        m_ui->press(NavButton::OnlineCourses);
        QTreeWidget* tree = courses()->tree();
        // The panel opens on course 0, so starting with 1 makes each pass a real change of course.
        for (int course : {1, 0}) {
            choose(course);
            clickItem(tree, lessonItem(tree, 0, 0));
            const QString page = course == 0 ? u"lesson_01.htm"_s : u"lesson_02.htm"_s;
            QCOMPARE(courses()->browser()->currentUrl(), m_ui->fileUrl(u"data/"_s + page));
        }
    }

    void lessonWithoutMediumOrPageHidesThePlayer() {
        startWith(twoCourses);
        m_ui->press(NavButton::OnlineCourses);
        QTreeWidget* tree = courses()->tree();
        // Leaves the default page first. The panel opens on ks_jy.htm, so without this step the
        // comparison after the next click would hold even if that click did nothing.
        clickItem(tree, lessonItem(tree, 0, 0));
        QCOMPARE(courses()->browser()->currentUrl(), m_ui->fileUrl(u"data/lesson_01.htm"_s));
        clickItem(tree, lessonItem(tree, 0, 2));
        QVERIFY(!courses()->playerArea()->isVisible());
        QCOMPARE(courses()->browser()->currentUrl(), m_ui->fileUrl(u"data/ks_jy.htm"_s));
        // A chapter node does nothing.
        clickItem(tree, tree->topLevelItem(1));
        QCOMPARE(courses()->browser()->currentUrl(), m_ui->fileUrl(u"data/ks_jy.htm"_s));
        QVERIFY(m_ui->dialogs.calls().isEmpty());
    }

    void sampleAudioPlaysUntilAnotherCourseOrPanel() {
        // Checked before the window is built, so a skipped test costs next to nothing.
        REQUIRE_DECODER(decodes(QMediaFormat::AudioCodec::Vorbis), u"Vorbis"_s);
        startWith(twoCourses);
        // The file has to be in place before the lesson is clicked, not before the window starts.
        QVERIFY2(m_ui->copyProgramFile(kSampleAudio), "no sample audio in the program folder");
        m_ui->press(NavButton::OnlineCourses);
        QTreeWidget* tree = courses()->tree();
        zr::MediaPlayer* player = courses()->player();

        clickItem(tree, lessonItem(tree, 0, 1));
        QVERIFY(courses()->playerArea()->isVisible());
        QCOMPARE(player->medium(), m_ui->fileUrl(kSampleAudio));
        // Playback begins some time after the click, so this polls; stopping is checked below
        // without waiting, because it has to take effect at once.
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), kBackendWaitMs);
        // The inner QMediaPlayer exists by now, since a medium has been set; it confirms that the
        // wrapper's answer matches the backend.
        QCOMPARE(player->findChild<QMediaPlayer*>()->playbackState(), QMediaPlayer::PlayingState);
        choose(1);
        QVERIFY(!player->isPlaying());

        choose(0);
        // The item is looked up again because both changes of course refilled the tree.
        clickItem(tree, lessonItem(tree, 0, 1));
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), kBackendWaitMs);
        // Leaving for another panel must silence the lesson just as a change of course does.
        m_ui->press(NavButton::Demos);
        QVERIFY(!player->isPlaying());
        QVERIFY(m_ui->dialogs.calls().isEmpty());
    }

    void brokenMediumShowsTheMessageAndItsPage() {
        // Without the decoder a failure would say nothing about the file, so the test is skipped.
        REQUIRE_DECODER(decodes(QMediaFormat::AudioCodec::Vorbis), u"Vorbis"_s);
        startWith(twoCourses);
        QFile broken(m_ui->folder.file(u"data/media/broken.ogg"_s));
        QVERIFY(QDir().mkpath(m_ui->folder.file(u"data/media"_s)));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The file exists and has a plausible size, but its content is no Ogg stream, so the error
        // has to come from the backend.
        broken.write(QByteArray(4096, 'x'));
        // Flushes the bytes to disk before the backend opens the file.
        broken.close();
        m_ui->press(NavButton::OnlineCourses);
        QTreeWidget* tree = courses()->tree();
        clickItem(tree, lessonItem(tree, 0, 3));
        // The page is compared before the error is awaited: a lesson shows its page whatever
        // becomes of its medium.
        QCOMPARE(courses()->browser()->currentUrl(), m_ui->fileUrl(u"data/ks_jy.htm"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!m_ui->dialogs.calls().isEmpty(), kBackendWaitMs);
        // Exactly one message, even if the backend reports more than one error for the file.
        QCOMPARE(m_ui->dialogs.texts(), QStringList{kFormatMessage});
        QCOMPARE(m_ui->dialogs.calls()[0].caption, u"媒体格式错误"_s);
        QVERIFY(!courses()->player()->isPlaying());
    }

    void demosPlayFromTheProgramFolder() {
        REQUIRE_DECODER(decodes(QMediaFormat::VideoCodec::WMV), u"WMV"_s);
        startWith(twoCourses);
        // Only the first demo is copied, so the third is missing for the second half of the test.
        QVERIFY2(m_ui->copyProgramFile(u"data/mpg/1.wmv"_s), "no demo video in the program folder");
        m_ui->press(NavButton::Demos);
        auto* demos = m_ui->find<zr::DemoPanel>(u"Panel14"_s);
        QCOMPARE(m_ui->window().currentPanel(), demos);

        QTest::mouseClick(m_ui->find<QPushButton>(u"SpeedButton47"_s), Qt::LeftButton);
        QCOMPARE(demos->player()->medium(), m_ui->fileUrl(u"data/mpg/1.wmv"_s));
        QTRY_VERIFY_WITH_TIMEOUT(demos->player()->isPlaying(), kBackendWaitMs);

        // 3.wmv is missing here: a message that names it, and the program goes on.
        QTest::mouseClick(m_ui->find<QPushButton>(u"SpeedButton49"_s), Qt::LeftButton);
        // The running demo stops even though nothing can take its place.
        QVERIFY(!demos->player()->isPlaying());
        // Compared without waiting: the missing file is reported during the click, not by the
        // backend later.
        QCOMPARE(m_ui->dialogs.calls().size(), 1);
        QCOMPARE(m_ui->dialogs.calls()[0].caption, m_ui->state.app_title);
        // The full path has to appear in the text, so the user can see which file is missing.
        QVERIFY2(m_ui->dialogs.calls()[0].text.contains(m_ui->folder.file(u"data/mpg/3.wmv"_s)),
                 qPrintable(m_ui->dialogs.calls()[0].text));
        QVERIFY(m_ui->window().isVisible());
    }
};

int main(int argc, char** argv) {
    // Qt WebEngine needs its setup before the application object exists, so a plain main takes the
    // place of QTEST_MAIN, which would create the application first.
    zr::prepareWebEngine();
    QApplication app(argc, argv);
    CoursePanelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CoursePanelTest.moc"
