/*
 * Checks the rules behind the learning content without any window: fitting captions, accepting or
 * refusing addresses, choosing pages and reading courses and lessons. Table-driven cases call the
 * functions with a fixed folder path and compare the resulting URLs. Cases that need rows open a
 * database in their own temporary folder, fill it through ContentBank and read it back through the
 * functions under test. A refused address comes back as an empty optional, which the comparisons
 * turn into an empty QUrl.
 */
#include <QTest>

#include "ContentBank.h"
#include "TempProgramFolder.h"
#include "content/CellCaption.h"
#include "content/ContentAddress.h"
#include "content/CourseCatalog.h"
#include "content/ReadingEntries.h"

using namespace Qt::StringLiterals;
using zr::test::ContentBank;

namespace {

const QString kBlank = u" "_s;

// Padding for expected captions; one blank fills one cell, while a Chinese character fills two.
QString blanks(int n) {
    return kBlank.repeated(n);
}

QUrl fileUrl(const QString& path) {
    return QUrl::fromLocalFile(path);
}

}  // namespace

// The only member is a constant path, and tests with a database create their own, so no test
// depends on what another left behind.
class ContentLogicTest : public QObject {
    Q_OBJECT

    const QString m_folder = u"/opt/zr"_s;

private Q_SLOTS:
    void captionsTakeTwentyFiveCells_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // Five characters take 10 cells, so 15 blanks fill the caption to 25.
        QTest::newRow("five Chinese characters") << u"考试的概况"_s << u"考试的概况"_s + blanks(15);
        QTest::newRow("latin letters") << u"Exam rules"_s << u"Exam rules"_s + blanks(15);
        // Trimming comes before measuring: four characters take 8 cells and leave 17 to pad.
        QTest::newRow("blanks around are dropped")
            << u"  备考计划 "_s << u"备考计划"_s + blanks(17);
        QTest::newRow("full-width brackets take two cells")
            << u"（一）总则"_s << u"（一）总则"_s + blanks(15);
        // Nothing to cut and nothing to pad: the boundary at which the text must come back
        // unchanged.
        QTest::newRow("exactly 25 cells")
            << u"abcdefghijklmnopqrstuvwxy"_s << u"abcdefghijklmnopqrstuvwxy"_s;
        // Thirteen characters would take 26 cells. A wide character cannot be halved, so twelve
        // stay with 24 cells and one blank makes up the 25th.
        QTest::newRow("thirteen characters cut to twelve and a blank")
            << u"计算机网络基础知识与因特网"_s << u"计算机网络基础知识与因特"_s + kBlank;
        // The digit and the blank take one cell each, so the text up to 应 fills 24 cells; 用 would
        // end at 26 and is dropped for a blank.
        QTest::newRow("mixed, cut before a wide character")
            << u"第1章 计算机基础知识与应用技巧"_s << u"第1章 计算机基础知识与应"_s + kBlank;
        QTest::newRow("long latin name cut")
            << u"Installation and first start of the program"_s << u"Installation and first st"_s;
        // An empty name still gives a caption of full width.
        QTest::newRow("empty name") << QString() << blanks(25);
    }
    void captionsTakeTwentyFiveCells() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        const QString fitted = zr::fitToCells(name, zr::kGuideCaptionCells);
        QCOMPARE(fitted, caption);
        // Compares with a literal 25, so a changed kGuideCaptionCells fails here too.
        QCOMPARE(zr::displayCells(fitted), 25);
    }

    void addressesStayWhereTheyBelong_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QUrl>("expected");  // empty: refused
        QTest::newRow("page") << u"data"_s << u"ks_dg.htm"_s
                              << fileUrl(u"/opt/zr/data/ks_dg.htm"_s);
        // Backslashes in the bank count as folder separators and come out as slashes in the URL.
        QTest::newRow("page with backslashes")
            << u"data"_s << u"help\\第一章.htm"_s << fileUrl(u"/opt/zr/data/help/第一章.htm"_s);
        // `..` is not refused as such; what counts is where the folded path ends, here data/b.htm.
        QTest::newRow("page back into data")
            << u"data"_s << u"a/../b.htm"_s << fileUrl(u"/opt/zr/data/b.htm"_s);
        // Folds to /opt/zr/main.ini, which is inside the program folder but outside data, and data
        // is the limit for pages.
        QTest::newRow("page out of data") << u"data"_s << u"../main.ini"_s << QUrl();
        // The first `..` only undoes `a`; the next two climb above the program folder. Written
        // with backslashes, so separators have to be converted before the path is judged.
        QTest::newRow("page far out") << u"data"_s << u"a\\..\\..\\..\\etc\\passwd"_s << QUrl();
        QTest::newRow("absolute page") << u"data"_s << u"/etc/passwd"_s << QUrl();
        // A drive letter is refused on every system, also where `c:` would be an ordinary file
        // name.
        QTest::newRow("drive page") << u"data"_s << u"c:\\windows\\win.ini"_s << QUrl();
        // Refused rather than resolved to the data folder itself.
        QTest::newRow("empty page") << u"data"_s << QString() << QUrl();
        QTest::newRow("http") << u"web"_s << u"http://127.0.0.1:8080/ks/1.htm"_s
                              << QUrl(u"http://127.0.0.1:8080/ks/1.htm"_s);
        // Blanks around a web address are dropped before it is judged.
        QTest::newRow("https") << u"web"_s << u" https://example.org/a "_s
                               << QUrl(u"https://example.org/a"_s);
        QTest::newRow("no host") << u"web"_s << u"http://"_s << QUrl();
        QTest::newRow("other scheme") << u"web"_s << u"ftp://example.org/a.zip"_s << QUrl();
        QTest::newRow("script") << u"web"_s << u"javascript:alert(1)"_s << QUrl();
        // A "0" in an address column means that there is none; ContentBank uses it as the default
        // for a course's packages.
        QTest::newRow("none") << u"web"_s << u"0"_s << QUrl();
        // Media are resolved against the program folder, not against data, so the stored text
        // brings its own data part.
        QTest::newRow("medium from the program folder")
            << u"medium"_s << u"data\\media\\1.ogg"_s << fileUrl(u"/opt/zr/data/media/1.ogg"_s);
        QTest::newRow("medium on the web")
            << u"medium"_s << u"http://127.0.0.1/1.mp3"_s << QUrl(u"http://127.0.0.1/1.mp3"_s);
        // Local media are given as relative paths only; a ready-made file: URL is refused even
        // though accepted paths end up as one.
        QTest::newRow("medium as file address") << u"medium"_s << u"file:///etc/passwd"_s << QUrl();
        // For media the program folder is the limit, and this path leaves it.
        QTest::newRow("medium out of the folder") << u"medium"_s << u"../1.ogg"_s << QUrl();
    }
    void addressesStayWhereTheyBelong() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QUrl, expected);
        std::optional<QUrl> url;
        if (kind == u"data"_s) {
            url = zr::dataPage(m_folder, text);
        } else if (kind == u"web"_s) {
            url = zr::webAddress(text);
        } else {
            url = zr::mediumAddress(m_folder, text);
        }
        // A refusal becomes an empty QUrl, the value the refused rows expect.
        QCOMPARE(url.value_or(QUrl()), expected);
    }

    void entryButtonsKeepTheirRowsAndPlaces() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        ContentBank bank(db);
        // 23 characters, thus 46 cells: far too wide for a caption of 25, so the button shows a
        // cut name.
        const QString wide = u"计算机等级考试报名条件与考试时间安排及注意事项"_s;
        bank.addGuideEntry(u"考试的概况"_s, u"ks_dg.htm"_s, true);
        bank.addGuideEntry(wide, u"wide.htm"_s, true);
        // Stored with blanks around the name and as a web address, to show that the tooltip is
        // trimmed and that such an entry gets its button like the file entries.
        bank.addGuideEntry(u" 报名网站 "_s, u"http://127.0.0.1/bm"_s, false);
        bank.addHelpEntry(u"练习功能"_s, u"help_practice.htm"_s, true);

        const QList<zr::ReadingEntry> guide = zr::readingEntries(db, zr::ReadingList::Guide);
        QCOMPARE(guide.size(), 3);
        const QList<zr::EntryButton> buttons = zr::entryButtons(guide, zr::ReadingList::Guide);
        QCOMPARE(buttons[0].caption, u"考试的概况"_s + blanks(15));
        QCOMPARE(buttons[0].toolTip, u"考试的概况"_s);
        QCOMPARE(buttons[0].geometry, QRect(7, 35, 220, 35));
        // Buttons stand 45 pixels apart: the third starts at 35 + 2 * 45 = 125.
        QCOMPARE(buttons[2].geometry, QRect(7, 125, 220, 35));
        // The object name is a prefix for the list followed by the zero-based row, so the third
        // guide button ends in 2.
        QCOMPARE(buttons[2].objectName, u"ks_dg2"_s);
        QCOMPARE(buttons[2].toolTip, u"报名网站"_s);
        QCOMPARE(buttons[2].picture, u"skin/001_60.bmp"_s);

        // The cut caption would find nothing; the key finds the row.
        QVERIFY(buttons[1].caption.trimmed() != wide);
        // The button carries the entry as it was read, and the lookup uses that instead of the
        // visible caption.
        const std::optional<zr::ReadingEntry> found =
            zr::findEntry(db, zr::ReadingList::Guide, buttons[1].entry);
        QVERIFY(found.has_value());
        QCOMPARE(found->url, u"wide.htm"_s);
        // The right name with another address finds nothing: the name alone does not identify a
        // row.
        QVERIFY(!zr::findEntry(db, zr::ReadingList::Guide, {wide, u"other.htm"_s, true}));

        const QList<zr::EntryButton> help =
            zr::entryButtons(zr::readingEntries(db, zr::ReadingList::Help), zr::ReadingList::Help);
        QCOMPARE(help.size(), 1);
        // Help captions get three blanks in front and are not padded to 25 cells.
        QCOMPARE(help[0].caption, u"   练习功能"_s);
        QCOMPARE(help[0].objectName, u"help0"_s);
        QCOMPARE(help[0].geometry, QRect(32, 33, 145, 33));
        QCOMPARE(help[0].toolTip, QString());
        QCOMPARE(zr::updateButtonTop(0), 78);
        // The same distance of 45 pixels as between the guide buttons: 78 + 4 * 45 = 258.
        QCOMPARE(zr::updateButtonTop(4), 258);
    }

    void entryPagesFollowTheirKindAndTheConnection_data() {
        QTest::addColumn<bool>("guide");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("isFile");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QUrl>("page");
        QTest::addColumn<QString>("message");
        const QString offline = u"当前计算机尚未联网中,无法进行即时显示相关信息...."_s;
        const QUrl web(u"http://127.0.0.1/zn"_s);
        // A page from a file needs no connection, so being offline changes nothing.
        QTest::newRow("guide file offline") << true << u"rules.htm"_s << true << false
                                            << fileUrl(u"/opt/zr/data/rules.htm"_s) << QString();
        QTest::newRow("guide web online")
            << true << web.toString() << false << true << web << QString();
        // Offline, the guide replaces a web page with a message, while the help row below still
        // gets its page. The two lists differ on purpose in this table, so a shared rule for both
        // would break one of the rows.
        QTest::newRow("guide web offline")
            << true << web.toString() << false << false << QUrl() << offline;
        QTest::newRow("help web offline")
            << false << web.toString() << false << false << web << QString();
        // This row and the next are online, so the refusal comes from the address alone. The
        // message repeats the address as it stands in the bank.
        QTest::newRow("file out of data") << false << u"../sys.htm"_s << true << true << QUrl()
                                          << u"无法打开这个页面地址: ../sys.htm"_s;
        // With `isFile` false the address has to be a web address, and file: is not one.
        QTest::newRow("other scheme") << true << u"file:///etc/passwd"_s << false << true << QUrl()
                                      << u"无法打开这个页面地址: file:///etc/passwd"_s;
    }
    void entryPagesFollowTheirKindAndTheConnection() {
        QFETCH(bool, guide);
        QFETCH(QString, url);
        QFETCH(bool, isFile);
        QFETCH(bool, online);
        QFETCH(QUrl, page);
        QFETCH(QString, message);
        const zr::PageChoice choice =
            zr::entryPage({u"条目"_s, url, isFile},
                          guide ? zr::ReadingList::Guide : zr::ReadingList::Help, m_folder, online);
        QCOMPARE(choice.page.value_or(QUrl()), page);
        QCOMPARE(choice.message ? choice.message->text : QString(), message);
        // The caption is compared only where a message exists; the rows that open a page expect
        // none.
        if (choice.message) {
            QCOMPARE(choice.message->caption, u"信息提醒"_s);
        }
    }

    void answerBoardPage_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QUrl>("page");
        QTest::addColumn<QString>("message");
        QTest::newRow("online") << u"http://127.0.0.1/dy"_s << true
                                << QUrl(u"http://127.0.0.1/dy"_s) << QString();
        QTest::newRow("offline") << u"http://127.0.0.1/dy"_s << false << QUrl()
                                 << u"当前没有联网,无法进行互联网帮助....."_s;
        // "no" is the setting for an address that was not given and gets its own message, not the
        // one for an invalid address.
        QTest::newRow("none set") << u"no"_s << true << QUrl() << u"还没有设置答疑板的网址."_s;
        // Without a scheme this is no web address; unlike a guide entry, the board has no file in
        // data to fall back on.
        QTest::newRow("no web address")
            << u"dy.htm"_s << true << QUrl() << u"答疑板的网址无效: dy.htm"_s;
    }
    void answerBoardPage() {
        QFETCH(QString, address);
        QFETCH(bool, online);
        QFETCH(QUrl, page);
        QFETCH(QString, message);
        const zr::PageChoice choice = zr::answerBoardPage(address, online);
        QCOMPARE(choice.page.value_or(QUrl()), page);
        QCOMPARE(choice.message ? choice.message->text : QString(), message);
    }

    void courseContentsListChaptersLessonsAndPackages() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        ContentBank bank(db);
        bank.addCourse(u"01"_s, u"计算机基础"_s, u"http://127.0.0.1/yp.zip"_s,
                       u"https://127.0.0.1/jy.zip"_s);
        // The chapters go in out of id order, and 0191 differs from the others by its kind "2".
        // The contents below must keep the order of insertion and leave 0191 out, together with
        // its lesson.
        bank.addChapter(u"0102"_s, u"操作系统"_s, u"01"_s);
        bank.addChapter(u"0191"_s, u"模拟试卷一"_s, u"01"_s, u"2"_s);
        bank.addChapter(u"0101"_s, u"硬件基础"_s, u"01"_s);
        // Lesson 2 goes in before lesson 1, and the expected list keeps them that way.
        bank.addLesson(u"0101"_s, u"2"_s, u"存储器"_s, u"0"_s, u"0"_s, false);
        bank.addLesson(u"0101"_s, u"1"_s, u"组成"_s, u"0"_s, u"0"_s, false);
        bank.addLesson(u"0191"_s, u"1"_s, u"试卷讲解"_s, u"0"_s, u"0"_s, false);

        zr::CourseCatalog catalog(db);
        const zr::CourseContents contents = catalog.contents({u"01"_s, u"计算机基础"_s});
        QCOMPARE(contents.chapters.size(), 2);
        QCOMPARE(contents.chapters[0].id, u"0102"_s);
        // A chapter without lessons stays in the contents with an empty list instead of being
        // dropped.
        QVERIFY(contents.chapters[0].lessons.isEmpty());
        QCOMPARE(contents.chapters[1].lessons,
                 (QList<zr::LessonKey>{{u"0101"_s, u"2"_s, u"存储器"_s},
                                       {u"0101"_s, u"1"_s, u"组成"_s}}));
        // The `speaker` column of the course gives the audio package and `down` the handouts;
        // swapping the two would exchange the buttons' downloads.
        QCOMPARE(contents.audio.address, QUrl(u"http://127.0.0.1/yp.zip"_s));
        // The hint is built around the course name handed to contents().
        QCOMPARE(contents.audio.hint, u"下载所有计算机基础音视频文件"_s);
        QCOMPARE(contents.handouts.address, QUrl(u"https://127.0.0.1/jy.zip"_s));
        QCOMPARE(contents.handouts.hint, u"下载所有计算机基础讲义打包文件"_s);
    }

    void packageButtonsWithoutAnAddressAreDisabled_data() {
        QTest::addColumn<QString>("speaker");
        QTest::addColumn<QString>("down");
        QTest::addColumn<bool>("withChapter");
        // Each row disables both buttons for a different reason: the mark for no address, a course
        // without chapters, addresses that are not http or https, and empty texts.
        QTest::newRow("none") << u"0"_s << u"0"_s << true;
        // Both addresses are good here, so only the missing chapter can disable the buttons.
        QTest::newRow("course without chapters")
            << u"http://127.0.0.1/yp.zip"_s << u"http://127.0.0.1/jy.zip"_s << false;
        QTest::newRow("no web address") << u"ftp://127.0.0.1/yp.zip"_s << u"jy.zip"_s << true;
        QTest::newRow("empty") << QString() << QString() << true;
    }
    void packageButtonsWithoutAnAddressAreDisabled() {
        QFETCH(QString, speaker);
        QFETCH(QString, down);
        QFETCH(bool, withChapter);
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        ContentBank bank(db);
        bank.addCourse(u"01"_s, u"计算机基础"_s, speaker, down);
        if (withChapter) {
            bank.addChapter(u"0101"_s, u"硬件基础"_s, u"01"_s);
        }
        const zr::CourseContents contents =
            zr::CourseCatalog(db).contents({u"01"_s, u"计算机基础"_s});
        QVERIFY(!contents.audio.enabled());
        QVERIFY(!contents.handouts.enabled());
    }

    void lessonsAreFoundByTheirKeyNotTheirNames() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        ContentBank bank(db);
        // Chapter and lesson names, and even the lesson number, are the same in both courses. Only
        // the chapter ids 0101 and 0201 and the page names tell the lessons apart.
        for (const QString& course : {u"01"_s, u"02"_s}) {
            bank.addCourse(course, u"课程"_s + course);
            bank.addChapter(course + u"01"_s, u"第一章 概述"_s, course);
            bank.addLesson(course + u"01"_s, u"1"_s, u"基本概念"_s, u"0"_s,
                           u"lesson_"_s + course + u".htm"_s, true);
        }
        zr::CourseCatalog catalog(db);
        for (const QString& course : {u"01"_s, u"02"_s}) {
            const zr::CourseContents contents = catalog.contents({course, u"课程"_s + course});
            const zr::LessonKey key = contents.chapters.at(0).lessons.at(0);
            const std::optional<zr::LessonRow> row = catalog.findLesson(course, key);
            QVERIFY(row.has_value());
            // The page name holds the course id, so a lookup by name that picked the other
            // course's lesson would be seen here.
            QCOMPARE(row->url, u"lesson_"_s + course + u".htm"_s);
        }
        // A key of one course does not open a lesson of another.
        QVERIFY(!catalog.findLesson(u"02"_s, {u"0101"_s, u"1"_s, u"基本概念"_s}));
    }

    void lessonViews_data() {
        QTest::addColumn<QString>("speaker");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("isFile");
        QTest::addColumn<bool>("showPlayer");
        QTest::addColumn<QUrl>("medium");
        QTest::addColumn<QUrl>("page");
        // The page shown whenever a lesson has no page of its own or its address is refused.
        const QUrl none = fileUrl(u"/opt/zr/data/ks_jy.htm"_s);
        QTest::newRow("nothing") << u"0"_s << u"0"_s << true << false << QUrl() << none;
        QTest::newRow("audio and page")
            << u"data/media/1.ogg"_s << u"l1.htm"_s << true << true
            << fileUrl(u"/opt/zr/data/media/1.ogg"_s) << fileUrl(u"/opt/zr/data/l1.htm"_s);
        QTest::newRow("web page") << u"0"_s << u"http://127.0.0.1/l1"_s << false << false << QUrl()
                                  << QUrl(u"http://127.0.0.1/l1"_s);
        // The player is shown because the lesson names a medium, although that address is refused
        // and `medium` stays empty. The refused page falls back to the default one.
        QTest::newRow("refused medium and page")
            << u"../../x.ogg"_s << u"../x.htm"_s << true << true << QUrl() << none;
    }
    void lessonViews() {
        QFETCH(QString, speaker);
        QFETCH(QString, url);
        QFETCH(bool, isFile);
        QFETCH(bool, showPlayer);
        QFETCH(QUrl, medium);
        QFETCH(QUrl, page);
        const zr::LessonView view = zr::lessonView({speaker, url, isFile}, m_folder);
        QCOMPARE(view.showPlayer, showPlayer);
        QCOMPARE(view.medium.value_or(QUrl()), medium);
        QCOMPARE(view.page, page);
    }
};

// No widgets are created, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(ContentLogicTest)
#include "ContentLogicTest.moc"
