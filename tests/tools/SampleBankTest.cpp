/*
 * Builds one bank file from the asset folders, then checks what its tables hold, whether the files
 * they name exist, and whether the shipped settings match the built-in defaults. Qt Test runs
 * initTestCase before the other slots; it leaves the finished file's path in m_bank, and the bank
 * tests open that path and only read from it, so they do not depend on each other's order. The
 * checks on points, pages and media collect the offending rows first and fail once with the whole
 * list. The settings test leaves the bank alone and works on the ini file among the assets.
 */
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "BankBuilder.h"
#include "storage/IniFile.h"
#include "storage/Schema.h"
#include "storage/Settings.h"

using namespace Qt::StringLiterals;

namespace {

// The slash is added here, so `relative` comes without a leading one, as in "bank" or
// "data/ks_jy.htm".
QString assets(const QString& relative) {
    return QString::fromUtf8(ZR_ASSETS_DIR) + u'/' + relative;
}

// Each subfolder of the bank assets counts as a source, so a new folder joins the build without a
// change here. Sorting by name keeps the order handed to the builder the same on every file
// system.
QStringList sourceFolders() {
    const QDir bank(assets(u"bank"_s));
    QStringList folders;
    for (const QString& name : bank.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        folders << bank.filePath(name);
    }
    return folders;
}

// Collects the first selected column of each row in the query's own order; further columns would
// be ignored. No rows give an empty list.
QStringList column(zr::Database& db, const QString& sql) {
    QStringList values;
    zr::Statement rows = db.prepare(sql);
    while (rows.next()) {
        values << rows.text(0);
    }
    return values;
}

}  // namespace

// The sample bank ships with the program; a user opening it expects full courses to practise
// and sit, with working lesson and guide pages.
class SampleBankTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Lies inside m_dir, so the bank file is removed together with the test object.
    QString m_bank;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_bank = m_dir.filePath(u"sys.htm"_s);
        zr::bankio::buildBank(m_bank, sourceFolders());
    }

    void coursesHaveChaptersAndPapers() {
        zr::Database db = zr::openBank(m_bank);
        const QStringList courses = column(db, u"select m_id from ma_id order by rowid"_s);
        // The loop below would pass on an empty list, so the number of courses is checked first.
        QVERIFY2(courses.size() >= 2, qPrintable(courses.join(u' ')));
        for (const QString& course : courses) {
            const auto count = [&](const char* kind) {
                return db
                    .scalar(u"select count(*) from cap_id where m_id=? and m_type=?"_s,
                            {course, QString::fromLatin1(kind)})
                    .toInt();
            };
            QVERIFY2(count("1") >= 4, qPrintable(u"chapters of course "_s + course));
            QVERIFY2(count("2") >= 2, qPrintable(u"papers of course "_s + course));
        }
    }

    void everyChapterAndPaperHasAllThreeTypes() {
        zr::Database db = zr::openBank(m_bank);
        QVERIFY(db.scalar(u"select count(*) from ex_page_id"_s).toInt() >= 300);
        // cap_id holds chapters and papers alike, so one loop covers both. At the least the test
        // above allows, two courses with four chapters and two papers each, that is 12 ids and 36
        // counts.
        for (const QString& chapter : column(db, u"select c_id from cap_id order by rowid"_s)) {
            for (const QString& type : {u"1"_s, u"2"_s, u"3"_s}) {
                const int n =
                    db.scalar(u"select count(*) from ex_page_id where c_id=? and p_type=?"_s,
                              {chapter, type})
                        .toInt();
                QVERIFY2(n > 0, qPrintable(chapter + u" has no question of type "_s + type));
            }
        }
    }

    void pointsFollowTheType_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("points");
        QTest::newRow("single choice") << u"1"_s << 0.5;
        QTest::newRow("multiple choice") << u"2"_s << 1.0;
        QTest::newRow("true/false") << u"3"_s << 0.5;
    }
    void pointsFollowTheType() {
        QFETCH(QString, type);
        QFETCH(double, points);
        zr::Database db = zr::openBank(m_bank);
        QStringList odd;
        // Both allowed scores, 0.5 and 1.0, are exact in binary, so `<>` needs no tolerance.
        zr::Statement rows = db.prepare(
            u"select p_id from ex_page_id where p_type=? and p_score<>? order by rowid"_s,
            {type, points});
        while (rows.next()) {
            odd << rows.text(0);
        }
        QVERIFY2(odd.isEmpty(), qPrintable(odd.join(u' ')));
    }

    void localPagesExist() {
        zr::Database db = zr::openBank(m_bank);
        QStringList pages =
            column(db, u"select n_url from ks_net where n_file=1 and n_url<>'0' order by rowid"_s);
        pages += column(db, u"select ks_url from ks_dg where ks_type=1 order by rowid"_s);
        pages += column(db, u"select ks_url from ks_ad where ks_type=1 order by rowid"_s);
        // The course panel falls back to this page for a lesson without one.
        pages << u"ks_jy.htm"_s;
        // The fallback page is always in the list, so more than one entry proves that the tables
        // named at least one page themselves.
        QVERIFY(pages.size() > 1);
        QStringList missing;
        for (const QString& page : pages) {
            if (!QFileInfo::exists(assets(u"data/"_s + page))) {
                missing << page;
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
    }

    // Every lesson has its medium, named from the program folder, where the build copies
    // assets/data to data/.
    void lessonMediaExist() {
        zr::Database db = zr::openBank(m_bank);
        const QStringList media =
            column(db, u"select n_speaker from ks_net where n_speaker<>'0' order by rowid"_s);
        // The query drops rows holding '0' or null, so equal counts mean that no lesson goes
        // without a medium.
        QCOMPARE(media.size(), int(db.scalar(u"select count(*) from ks_net"_s).toInt()));
        QStringList missing;
        for (const QString& medium : media) {
            // The prefix is tested apart from existence: a path outside data/ is reported even if
            // such a file lies among the assets.
            if (!medium.startsWith(u"data/"_s) || !QFileInfo::exists(assets(medium))) {
                missing << medium;
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
    }

    // The shipped settings spell out every default and nothing else.
    void shippedSettingsAreTheDefaults() {
        const QString ini = assets(u"main.ini"_s);
        // A fixed day keeps the result independent of when the test runs; it comes back below as
        // update_before_time.
        const QDate today(2026, 12, 15);
        const zr::Settings read = zr::loadSettings(ini, today);
        const zr::Settings defaults;
        QCOMPARE(read.news_url, defaults.news_url);
        QCOMPARE(read.anwser_url, defaults.anwser_url);
        QCOMPARE(read.ftp_url, defaults.ftp_url);
        QCOMPARE(read.po_url1, defaults.po_url1);
        QCOMPARE(read.auto_time, defaults.auto_time);
        QCOMPARE(read.exam_minutes, defaults.exam_minutes);
        QCOMPARE(read.beep, defaults.beep);
        QCOMPARE(read.user_logon, defaults.user_logon);
        QCOMPARE(read.user_pid, defaults.user_pid);
        QCOMPARE(read.update_days, defaults.update_days);
        QCOMPARE(read.program_frame, defaults.program_frame);
        QCOMPARE(read.static_bar_color, defaults.static_bar_color);
        QCOMPARE(read.update_before_time, today.toString(u"yyyy-MM-dd"_s));

        // The comparisons above would also pass for a key that is absent and simply left at its
        // default, so the file itself is asked which keys it spells out.
        const zr::IniFile file(ini);
        for (const QString& key : {u"news_url"_s, u"anwser_url"_s, u"ftp_url"_s}) {
            QVERIFY2(file.contains(u"main"_s, key), qPrintable(key));
        }
        for (const QString& key :
             {u"auto_time"_s, u"e_time_total"_s, u"beep"_s, u"user_logon"_s, u"user_pid"_s,
              u"po_url1"_s, u"program_frame"_s, u"static_bar_color"_s, u"update_days"_s}) {
            QVERIFY2(file.contains(u"config"_s, key), qPrintable(key));
        }
        // This key must stay out of the file: its expected value is the day passed to
        // loadSettings, not a constant.
        QVERIFY(!file.contains(u"config"_s, u"update_before_time"_s));
    }
};

QTEST_GUILESS_MAIN(SampleBankTest)
#include "SampleBankTest.moc"
