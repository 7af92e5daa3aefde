/*
 * Drives the real updater window from the press of its button to its final state, against a local
 * HTTP server, scripted dialogs and a temporary program folder. Each test sets up a Run, gives the
 * server its answers, calls start() and then compares what was left behind: the dialogs shown, the
 * requests in their order, the files under data/ and update/, the merged bank and the times in
 * main.ini. Across the failure cases the shared rule is that the installed bank and pages stay as
 * they were and the stored list time does not move. Picking a local bank file goes through the
 * same window without the server.
 */
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include "FixedClock.h"
#include "LocalHttpServer.h"
#include "ScriptedDialogs.h"
#include "TempProgramFolder.h"
#include "storage/IniFile.h"
#include "storage/Schema.h"
#include "storage/ValueCodec.h"
#include "updater/RecordMerge.h"
#include "updater/UpdaterStart.h"
#include "updater/ui/Tupdate_tools.h"

using namespace Qt::StringLiterals;
using zr::test::LocalHttpServer;
using zr::test::ScriptedDialogs;

namespace {

// The key has letters outside ASCII, so the bytes used to open the bank and the encoded text in
// main.ini agree only if UTF-8 is used on both sides.
const QByteArray kKey = "题库-pw";

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A marker instead of empty bytes keeps a missing file apart from an empty one in comparisons.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // On failure this leaves the helper only; the calling test is marked as failed but continues.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The bytes of a bank holding two courses, as a server would publish it.
QByteArray publishedBank(const QString& path, const QByteArray& key) {
    {
        // The inner block destroys the Database before the file is read, so the bytes are not
        // taken while this function still has the bank open.
        zr::Database bank = zr::createBank(path, key);
        bank.exec(u"insert into ma_id (m_id, m_name) values ('M1', '新课程'), ('M2', '另一门')"_s);
    }
    return readFile(path);
}

// Every file under `folder` with its bytes, by relative path; links as what they point to.
QMap<QString, QByteArray> filesUnder(const QString& folder) {
    QMap<QString, QByteArray> files;
    // Hidden and System bring in dot files and, on Unix, broken links, so a stray journal or link
    // shows up in a comparison. Linked folders are listed but not entered, since FollowSymlinks is
    // not set.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString name = QDir(folder).relativeFilePath(entry.filePath());
        // Links must be tested first: isFile() follows a link and would record the target's bytes
        // as if they were an ordinary file.
        if (entry.isSymLink()) {
            files.insert(name, "link to " + entry.symLinkTarget().toUtf8());
        } else if (entry.isFile()) {
            files.insert(name, readFile(entry.filePath()));
        } else {
            // Folders are recorded too, so a run that leaves behind a new, empty folder is
            // noticed.
            files.insert(name, "folder");
        }
    }
    return files;
}

// Opens the bank afresh for each count, so it sees what is on disk and not what the window may
// hold.
int courses(const zr::test::TempProgramFolder& folder) {
    zr::Database bank = folder.open();
    return bank.scalar(u"select count(*) from ma_id"_s).toInt();
}

}  // namespace

// Each test function, and each row of a table, builds its own Run, so no files, answers or
// recorded dialogs carry over from one case to the next.
class UpdaterWindowTest : public QObject {
    Q_OBJECT

    // One program folder, its server and its window, as the main program would start it.
    struct Run {
        zr::test::TempProgramFolder folder{kKey};
        LocalHttpServer server;
        ScriptedDialogs dialogs;
        // The date matters for the next_update_time that a successful run writes: 30 days after
        // 2026-12-15 is 2027-01-14.
        zr::test::FixedClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
        bool online = true;
        QString baseUrl;  ///< the server's when empty
        // Longer than the 20 s that start() waits, so in tests that keep this value a run that
        // hangs is reported by start() and not ended by its deadline.
        int deadlineMs = 60 * 1000;
        // Declared last and so destroyed first, while the dialogs, the clock and the Run captured
        // by its online callback still exist.
        std::unique_ptr<zr::Tupdate_tools> window;

        Run() {
            folder.installProgramFiles();
            // The bank's key is stored in encoded form. The list time of 2026-12-01 is the value a
            // list must exceed, and there is no next_update_time, so ini() gives "<absent>" until
            // a run writes one.
            folder.writeIni(
                "[config]\nuser_pid=" + zr::encodeValue(QString::fromUtf8(kKey)).toUtf8() +
                "\nupdate_before_time=2026-12-01\n");
            // Known old contents let a test tell an untouched page or download from a replaced
            // one.
            writeFile(folder.file(u"data/page.htm"_s), "old page");
            writeFile(folder.file(u"update/sys.htm"_s), "old download");
        }

        void serveList(const QByteArray& list) { server.route("/up.txt", {200, list}); }
        // The bank is built as new.htm in the program folder itself, outside data/ and update/, so
        // it does not show up in the checks of those two folders.
        void serveBank() {
            server.route("/sys.htm", {200, publishedBank(folder.file(u"new.htm"_s), kKey)});
        }

        // Presses "开始" and waits for the outcome.
        bool start(bool localFile = false) {
            // The online callback reads the member when it is called, and the clock is passed by
            // address, so both depend on this Run staying in place. The address falls back to the
            // test server unless baseUrl was set.
            zr::UpdaterContext context{
                folder.path(),   baseUrl.isEmpty() ? server.url("/") : baseUrl,
                u"2026-12-01"_s, kKey,
                &clock,          [this] { return online; },
                deadlineMs};
            window = std::make_unique<zr::Tupdate_tools>(std::move(context), dialogs);
            window->show();
            if (localFile) {
                // Chooses the local file as the source instead of the download.
                window->findChild<QRadioButton*>(u"rb2"_s)->setChecked(true);
            }
            // The spy has to exist before the click, because a run that needs no waiting can
            // finish inside click() itself.
            QSignalSpy done(window.get(), &zr::Tupdate_tools::runFinished);
            button()->click();
            // A signal already received must be counted first: wait() looks only for a new one and
            // would time out. The result is false when no run finishes within 20 s.
            return done.count() == 1 || done.wait(20000);
        }

        // The same button starts the run and, once its text is "关闭", closes the window.
        QPushButton* button() const { return window->findChild<QPushButton*>(u"SpeedButton24"_s); }
        QString result() const {
            const QLabel* label = window->findChild<QLabel*>(u"Label3"_s);
            // A hidden label gives an empty text, so a test can tell "no outcome shown" from a
            // particular outcome.
            return label->isVisibleTo(window.get()) ? label->text() : QString();
        }
        QPlainTextEdit* list() const { return window->findChild<QPlainTextEdit*>(u"Memo2"_s); }
        QString ini(const QString& key) const {
            // main.ini is read from disk on each call, so a value the window has not saved does
            // not count. The fallback keeps a missing key apart from an empty one.
            return zr::IniFile(folder.iniPath()).value(u"config"_s, key, u"<absent>"_s);
        }
    };

private Q_SLOTS:
    void nothingNewer_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("message");
        // A list time equal to the local one is not newer; both are midnight of 2026-12-01 here.
        QTest::newRow("same time")
            << QByteArray("2026-12-01\n\nsys.htm\n") << u"网上记录比本机记录还早,无需进行更新..."_s;
        QTest::newRow("older time") << QByteArray("2026-11-30 23:59:59\r\n\r\nsys.htm\r\n")
                                    << u"网上记录比本机记录还早,无需进行更新..."_s;
        // The time is newer, but the first two lines hold no entries, so there is nothing to fetch
        // and the message differs.
        QTest::newRow("newer, two lines")
            << QByteArray("2026-12-02\nnotes\n") << u"当前记录为最新记录,无需进行更新..."_s;
        QTest::newRow("newer, one line")
            << QByteArray("2026-12-02") << u"当前记录为最新记录,无需进行更新..."_s;
    }
    void nothingNewer() {
        QFETCH(QByteArray, list);
        QFETCH(QString, message);
        Run run;
        run.serveList(list);
        // The bank is on offer, so its absence from the requests below is the updater's decision
        // and not the server's.
        run.serveBank();
        QVERIFY(run.start());
        QCOMPARE(run.dialogs.texts(), QStringList{message});
        QCOMPARE(run.dialogs.calls().first().caption, u"记录变动提示"_s);
        QCOMPARE(run.result(), u"本次没有更新...."_s);
        QCOMPARE(run.server.requests(), QList<QByteArray>{"/up.txt"});
        // Even the rows with a newer time leave both settings alone, since nothing was installed.
        QCOMPARE(run.ini(u"update_before_time"_s), u"2026-12-01"_s);
        QCOMPARE(run.ini(u"next_update_time"_s), u"<absent>"_s);
        // The fetched list stays in update/ although it led to no update.
        QCOMPARE(readFile(run.folder.file(u"update/up.txt"_s)), list);
        QCOMPARE(run.button()->text(), u"关闭"_s);
    }

    void bankAndLinkedFiles() {
        Run run;
        // The bank listed twice is fetched twice and merged once.
        run.serveList(
            "2026-12-10 08:00\nnotes\n  sys.htm \npage.htm\n\nmedia/第 1 课.txt\nsys.htm\n");
        run.serveBank();
        run.server.route("/page.htm", {200, "new page"});
        run.server.route("/media/%E7%AC%AC%201%20%E8%AF%BE.txt", {200, "lesson"});
        QVERIFY(run.start());

        // The published bank brings two courses and nothing else, so only the first of the seven
        // counts is set. A second merge would bring another report.
        const QString report = zr::MergeResult{{2, 0, 0, 0, 0, 0, 0}}.reportText();
        QCOMPARE(run.dialogs.texts(), QStringList{report});
        QCOMPARE(run.dialogs.calls().first().caption, u"记录变动提示"_s);
        QCOMPARE(run.result(), u"本次更新完成...."_s);
        QVERIFY(run.list()->isVisibleTo(run.window.get()));
        QCOMPARE(run.list()->toPlainText(), report);
        QCOMPARE(courses(run.folder), 2);
        QCOMPARE(readFile(run.folder.file(u"data/page.htm"_s)), "new page");
        QCOMPARE(readFile(run.folder.file(u"data/media/第 1 课.txt"_s)), "lesson");
        // Files are fetched one after another in the order of the list. The blank line causes no
        // request, the blanks around the first sys.htm are dropped, and those inside a name are
        // escaped as UTF-8 bytes.
        QCOMPARE(run.server.requests(),
                 (QList<QByteArray>{"/up.txt", "/sys.htm", "/page.htm",
                                    "/media/%E7%AC%AC%201%20%E8%AF%BE.txt", "/sys.htm"}));
        // The time is stored exactly as the list spells it, with its minutes.
        QCOMPARE(run.ini(u"update_before_time"_s), u"2026-12-10 08:00"_s);
        // The clock's date plus 30 days, counted from the day of the run and not from the list's
        // date.
        QCOMPARE(run.ini(u"next_update_time"_s), u"2027-01-14"_s);
        // Merging leaves a copy of the bank beside it.
        QVERIFY(QFile::exists(run.folder.file(u"data/sys.htm.bak"_s)));
    }

    void linkedFilesOnly() {
        Run run;
        run.serveList("2026-12-10\n\nguide.htm\n");
        run.server.route("/guide.htm", {200, "a page"});
        QVERIFY(run.start());
        // The number counts the linked files, one in this case.
        QCOMPARE(run.dialogs.texts(), QStringList{u"当前有:1文件已更新,更新目标为data\\*"_s});
        QCOMPARE(run.dialogs.calls().first().caption, u"相关链接文件已更新"_s);
        QCOMPARE(run.result(), u"本次更新完成...."_s);
        // The report box belongs to a merge, and no bank was listed, so it stays hidden and the
        // course count stays at 0.
        QVERIFY(!run.list()->isVisibleTo(run.window.get()));
        QCOMPARE(readFile(run.folder.file(u"data/guide.htm"_s)), "a page");
        QCOMPARE(courses(run.folder), 0);
        QCOMPARE(run.ini(u"update_before_time"_s), u"2026-12-10"_s);
    }

    // bankServed is a keyword that the test turns into a way of serving the bank: "good", "cut"
    // (broken off), "unsized" (no length given), "other password" or "no ks_ad" (a table dropped).
    // The requests column shows how far a run came before it stopped.
    void failedRunsChangeNothing_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("bankServed");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QList<QByteArray>>("requests");
        // The bad entry stands last, yet not even the bank before it is requested: all entries are
        // checked before the first download.
        QTest::newRow("entry leaving data/")
            << QByteArray("2026-12-10\n\nsys.htm\npage.htm\n../main.ini\n") << u"good"_s
            << u"../main.ini"_s << QList<QByteArray>{"/up.txt"};
        // Not the bank (letter case decides), but a name that would replace it wherever
        // letter case does not tell files apart.
        QTest::newRow("bank's name in other case")
            << QByteArray("2026-12-10\n\nSys.htm\n") << u"good"_s << u"Sys.htm"_s
            << QList<QByteArray>{"/up.txt"};
        // The harmless page.htm ahead of it is not fetched either, because one reserved name
        // refuses the whole list.
        QTest::newRow("the backup's journal")
            << QByteArray("2026-12-10\n\npage.htm\nsys.htm.bak-wal\n") << u"good"_s
            << u"sys.htm.bak-wal"_s << QList<QByteArray>{"/up.txt"};
        QTest::newRow("absolute entry") << QByteArray("2026-12-10\n\n/etc/passwd\n") << u"good"_s
                                        << u"/etc/passwd"_s << QList<QByteArray>{"/up.txt"};
        // The first failed download ends the run, so page.htm is not requested.
        QTest::newRow("bank broken off half-way")
            << QByteArray("2026-12-10\n\nsys.htm\npage.htm\n") << u"cut"_s << u"sys.htm"_s
            << QList<QByteArray>{"/up.txt", "/sys.htm"};
        // Without a stated length, a connection lost half-way looks just like the end of the file,
        // so such an answer is refused even though all its bytes came.
        QTest::newRow("bank without length, ended by the close")
            << QByteArray("2026-12-10\n\npage.htm\nsys.htm\n") << u"unsized"_s << u"没有告知长度"_s
            << QList<QByteArray>{"/up.txt", "/page.htm", "/sys.htm"};
        QTest::newRow("linked file missing on the server")
            << QByteArray("2026-12-10\n\nnone.htm\nsys.htm\n") << u"good"_s << u"404"_s
            << QList<QByteArray>{"/up.txt", "/none.htm"};
        // The failing entry last: every file before it has arrived, and none may be installed.
        QTest::newRow("linked file missing, listed last")
            << QByteArray("2026-12-10\n\nsys.htm\npage.htm\nnone.htm\n") << u"good"_s << u"404"_s
            << QList<QByteArray>{"/up.txt", "/sys.htm", "/page.htm", "/none.htm"};
        // The bank arrives whole and is refused only on opening, after page.htm was fetched; the
        // page must not be installed for all that.
        QTest::newRow("bank refused, listed last")
            << QByteArray("2026-12-10\n\npage.htm\nsys.htm\n") << u"other password"_s << u"密码"_s
            << QList<QByteArray>{"/up.txt", "/page.htm", "/sys.htm"};
        // The key fits, but a table is missing, which has to be found before anything under data/
        // changes.
        QTest::newRow("bank lacking a table")
            << QByteArray("2026-12-10\n\npage.htm\nsys.htm\n") << u"no ks_ad"_s << u"缺少表 ks_ad"_s
            << QList<QByteArray>{"/up.txt", "/page.htm", "/sys.htm"};
        QTest::newRow("linked file without length, ended by the close")
            << QByteArray("2026-12-10\n\nsys.htm\nunsized.htm\n") << u"good"_s << u"unsized.htm"_s
            << QList<QByteArray>{"/up.txt", "/sys.htm", "/unsized.htm"};
        QTest::newRow("unreadable list time") << QByteArray("next week\n\nsys.htm\n") << u"good"_s
                                              << u"next week"_s << QList<QByteArray>{"/up.txt"};
        // The body is just over 2 MB: 12 bytes of heading and 2097152 filling bytes.
        QTest::newRow("list over its cap")
            << QByteArray("2026-12-10\n\n" + QByteArray(2 * 1024 * 1024, 'x')) << u"good"_s
            << u"上限"_s << QList<QByteArray>{"/up.txt"};
    }
    void failedRunsChangeNothing() {
        QFETCH(QByteArray, list);
        QFETCH(QString, bankServed);
        QFETCH(QString, says);
        QFETCH(QList<QByteArray>, requests);
        Run run;
        run.serveList(list);
        const QString newBank = run.folder.file(u"new.htm"_s);
        // For the "other password" row the bank is created with a different key from the one in
        // main.ini, so it downloads well but cannot be opened.
        LocalHttpServer::Answer bank{
            200, publishedBank(newBank, bankServed == u"other password"_s ? "other" : kKey)};
        if (bankServed == u"cut"_s) {
            bank.cutAfter = bank.body.size() / 2;
        } else if (bankServed == u"unsized"_s) {
            bank.framing = LocalHttpServer::Framing::Close;
        } else if (bankServed == u"no ks_ad"_s) {
            // The temporary Database is gone at the end of this statement, so the next line can
            // read the altered file. It must be read again because bank.body still holds the bytes
            // from before the drop.
            zr::Database(newBank, kKey).exec(u"drop table ks_ad"_s);
            bank.body = readFile(newBank);
        }
        run.server.route("/sys.htm", bank);
        run.server.route("/page.htm", {200, "new page"});
        run.server.route(
            "/unsized.htm",
            {.status = 200, .body = "一页", .framing = LocalHttpServer::Framing::Close});
        // Taken after the folder is set up and before the run starts, so any difference afterwards
        // is the run's own doing.
        const QMap<QString, QByteArray> data = filesUnder(run.folder.file(u"data"_s));
        QVERIFY(run.start());

        // One failure gives one box; a second would mean the run went on after its error.
        QCOMPARE(run.dialogs.calls().size(), 1);
        const ScriptedDialogs::Call& box = run.dialogs.calls().first();
        QVERIFY2(box.text.contains(says), qPrintable(box.text));
        QCOMPARE(box.caption, zr::kUpdaterTitle);
        QCOMPARE(box.severity, zr::Severity::Error);
        QCOMPARE(run.result(), u"本次更新失败...."_s);
        QCOMPARE(run.server.requests(), requests);
        // Compares the whole tree, so a new page, a changed bank, a leftover copy and an empty
        // folder would each fail the row.
        QCOMPARE(filesUnder(run.folder.file(u"data"_s)), data);
        QCOMPARE(courses(run.folder), 0);
        QCOMPARE(run.ini(u"update_before_time"_s), u"2026-12-01"_s);
        QCOMPARE(run.ini(u"next_update_time"_s), u"<absent>"_s);
        // Nothing fetched for the run is left in update/ but the list and the bank.
        QStringList left =
            QDir(run.folder.file(u"update"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // removeAll does nothing when the name is absent, so the check holds whether or not the
        // list was kept. The sys.htm that must remain is at least the old download put there by
        // Run.
        left.removeAll(u"up.txt"_s);
        QCOMPARE(left, QStringList{u"sys.htm"_s});
        // True when the bank came in full, even if it was refused on opening afterwards. Otherwise
        // the earlier download must still be there, since a partial file may not take its place.
        const bool bankArrived =
            requests.contains("/sys.htm") && bankServed != u"cut"_s && bankServed != u"unsized"_s;
        if (!bankArrived) {
            QCOMPARE(readFile(run.folder.file(u"update/sys.htm"_s)), "old download");
        }
    }

    // A link under data/ would carry a file elsewhere; the run refuses before any download
    // and nothing is written where the link points.
    void linkUnderDataIsRefused() {
        Run run;
        const QString elsewhere = run.folder.file(u"elsewhere"_s);
        QVERIFY(QDir().mkpath(elsewhere));
        // data/media is now a link to a real, writable folder, so a file written through it would
        // turn up in `elsewhere`.
        QVERIFY(QFile::link(elsewhere, run.folder.file(u"data/media"_s)));
        run.serveList("2026-12-10\n\npage.htm\nmedia/lesson.htm\n");
        // Both files could be fetched, so the missing requests below show that the refusal came
        // from checking the list.
        run.server.route("/page.htm", {200, "new page"});
        run.server.route("/media/lesson.htm", {200, "lesson"});
        QVERIFY(run.start());
        QCOMPARE(run.dialogs.calls().size(), 1);
        QVERIFY2(run.dialogs.texts().first().contains(u"media/lesson.htm"_s),
                 qPrintable(run.dialogs.texts().first()));
        QCOMPARE(run.server.requests(), QList<QByteArray>{"/up.txt"});
        QVERIFY(QDir(elsewhere).isEmpty());
        // page.htm is listed before the refused entry and must still not be replaced.
        QCOMPARE(readFile(run.folder.file(u"data/page.htm"_s)), "old page");
    }

    // However steadily a server drips, the run ends at its deadline and says it timed out.
    void slowServerRunsOutOfTime() {
        Run run;
        // Well below the 20 s wait in start(), so it is the deadline that ends this run.
        run.deadlineMs = 800;
        // Each pause of 150 ms is far shorter than the deadline, so a limit on idle time alone
        // might never end the transfer; the total time has to be limited.
        run.server.route("/up.txt",
                         {.status = 200, .body = "2026-12-10\n\npage.htm\n", .dripMs = 150});
        QVERIFY(run.start());
        QCOMPARE(run.dialogs.calls().size(), 1);
        const QString text = run.dialogs.texts().first();
        // Ending a transfer at the deadline must be reported as a timeout ("超时") and not as an
        // abort ("中止").
        QVERIFY2(text.contains(u"超时"_s) && !text.contains(u"中止"_s), qPrintable(text));
        QCOMPARE(run.result(), u"本次更新失败...."_s);
        QCOMPARE(run.ini(u"update_before_time"_s), u"2026-12-01"_s);
    }

    void notConnected() {
        Run run;
        run.online = false;
        // The server is ready with a newer list, so the empty request log shows that the online
        // check comes before any request.
        run.serveList("2026-12-10\n\nsys.htm\n");
        QVERIFY(run.start());
        QCOMPARE(run.dialogs.texts(), QStringList{u"您现在尚未联网,无法进行升级服务....."_s});
        QCOMPARE(run.dialogs.calls().first().caption, u"信息提醒"_s);
        QCOMPARE(run.result(), u"本次更新失败...."_s);
        QVERIFY(run.server.requests().isEmpty());
    }

    void serverDown() {
        Run run;
        // Listening once obtains a free port. The port must be read before close(), since
        // serverPort() is 0 afterwards, and the closed port then refuses the updater's connection.
        QTcpServer nobody;
        QVERIFY(nobody.listen(QHostAddress::LocalHost));
        run.baseUrl = u"http://127.0.0.1:%1/"_s.arg(nobody.serverPort());
        nobody.close();
        QVERIFY(run.start());
        QCOMPARE(run.dialogs.calls().size(), 1);
        QCOMPARE(run.dialogs.calls().first().severity, zr::Severity::Error);
        QCOMPARE(run.result(), u"本次更新失败...."_s);
        QCOMPARE(run.ini(u"update_before_time"_s), u"2026-12-01"_s);
    }

    void localFileCancelled() {
        Run run;
        run.dialogs.expectFileCancelled();
        // Cancelling the file dialog also ends the run with runFinished, so start() returns true.
        QVERIFY(run.start(true));
        QCOMPARE(run.dialogs.remaining(), 0);
        QCOMPARE(run.dialogs.calls().size(), 1);  // the open dialog only
        QCOMPARE(run.button()->text(), u"关闭"_s);
        QVERIFY(!run.list()->isVisibleTo(run.window.get()));
        // A cancelled choice is neither a success nor a failure, so no outcome text is shown.
        QCOMPARE(run.result(), QString());
        QCOMPARE(courses(run.folder), 0);
        // No copy of the bank exists, so the merge was not begun.
        QVERIFY(!QFile::exists(run.folder.file(u"data/sys.htm.bak"_s)));

        // The only way left is out.
        run.button()->click();
        QVERIFY(!run.window->isVisible());
    }

    // The bank itself picked as the source is refused by name, before the engine locks up.
    void localFileIsTheBankItself() {
        Run run;
        const QString bank = run.folder.file(u"data/sys.htm"_s);
        run.dialogs.expectFile(bank);
        QVERIFY(run.start(true));
        // The first call is the file dialog, the second the error box.
        QCOMPARE(run.dialogs.calls().size(), 2);
        const ScriptedDialogs::Call& box = run.dialogs.calls().last();
        QCOMPARE(box.severity, zr::Severity::Error);
        QVERIFY2(box.text.contains(u"本机题库自身"_s) && box.text.contains(bank),
                 qPrintable(box.text));
        QCOMPARE(run.result(), u"本次更新失败...."_s);
        QCOMPARE(courses(run.folder), 0);
    }

    void localFileMerged() {
        Run run;
        const QString picked = run.folder.file(u"picked.htm"_s);
        // Only the file on disk is wanted here, so the returned bytes are dropped.
        publishedBank(picked, kKey);
        run.dialogs.expectFile(picked);
        QVERIFY(run.start(true));
        const QString report = zr::MergeResult{{2, 0, 0, 0, 0, 0, 0}}.reportText();
        // The first recorded text belongs to the file dialog and is the program folder; the merge
        // report follows it.
        QCOMPARE(run.dialogs.texts(), (QStringList{run.folder.path(), report}));
        QCOMPARE(run.result(), u"本次更新成功...."_s);
        // Unlike the merge after a download, this one shows its report in the dialog only, and the
        // outcome text differs too.
        QVERIFY(!run.list()->isVisibleTo(run.window.get()));
        QCOMPARE(courses(run.folder), 2);
        // A picked file carries no list time, so the stored one stays and a later online check
        // still compares with 2026-12-01.
        QCOMPARE(run.ini(u"update_before_time"_s), u"2026-12-01"_s);
        QVERIFY(run.server.requests().isEmpty());
    }
};

QTEST_MAIN(UpdaterWindowTest)
#include "UpdaterWindowTest.moc"
