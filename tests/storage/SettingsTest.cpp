/*
 * Checks how loadSettings fills a Settings value from an ini file, with defaults for what is
 * missing and decoding for scrambled keys, how writeSetting changes one key and leaves the rest,
 * and how a stored colour becomes an RGB number. The sample texts go through writeIni into one
 * main.ini, each replacing the one before, in a folder that lasts for the whole run. Tests that
 * need a file not to exist therefore use names of their own, absent.ini and fresh.ini, which must
 * not be reused elsewhere.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "storage/Errors.h"
#include "storage/IniFile.h"
#include "storage/Settings.h"
#include "storage/ValueCodec.h"

using namespace Qt::StringLiterals;

class SettingsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Passed to loadSettings in place of the real date, so the default of update_before_time can
    // be compared with a fixed text, 2026-12-15.
    const QDate m_today{2026, 12, 15};

    // Returns the path only after the local QFile has been destroyed, which flushes and closes it,
    // so the caller reads the complete text. Truncate keeps the end of a longer earlier sample
    // from remaining.
    QString writeIni(const QByteArray& text) {
        const QString path = m_dir.filePath(u"main.ini"_s);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // QVERIFY cannot be used here: on failure it returns without a value, and this
            // function has to return a string.
            qFatal("cannot write main.ini");
        }
        file.write(text);
        return path;
    }

    // An unreadable file gives an empty array, which a comparison with a non-empty expected text
    // then reports as a difference.
    static QByteArray readAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    // The first three addresses default to "no", while po_url1 and user_pid default to empty.
    // Numbers and flags are held as text, just as they stand in the file.
    void missingFileGivesEveryDefault() {
        const zr::Settings s = zr::loadSettings(m_dir.filePath(u"absent.ini"_s), m_today);
        QCOMPARE(s.news_url, u"no"_s);
        QCOMPARE(s.anwser_url, u"no"_s);
        QCOMPARE(s.ftp_url, u"no"_s);
        QCOMPARE(s.po_url1, QString());
        QCOMPARE(s.user_pid, QString());
        QCOMPARE(s.auto_time, u"30"_s);
        QCOMPARE(s.exam_minutes, u"120"_s);
        QCOMPARE(s.beep, u"0"_s);
        QCOMPARE(s.user_logon, u"F"_s);
        QCOMPARE(s.update_before_time, u"2026-12-15"_s);
        QCOMPARE(s.update_days, u"30"_s);
        QCOMPARE(s.program_frame, u"$ff0000"_s);
        QCOMPARE(s.static_bar_color, u"$ff0000"_s);
    }

    void readsPlainAndScrambledKeysIgnoringCase() {
        // Mixes the case of sections, keys and hex digits, and puts blanks around some values:
        // "AUTO_TIME =  45  " has to load as "45". The scrambled values are made with encodeValue,
        // and being hex digits they lose nothing in toLatin1().
        const QByteArray ini =
            "; settings of the exam program\n"
            "[MAIN]\n"
            "News_URL = " +
            zr::encodeValue(u"news.example.com/首页"_s).toLatin1() +
            "\n"
            "ftp_url=" +
            zr::encodeValue(u"http://up.example.com/"_s).toLatin1() +
            "\n"
            "[Config]\n"
            "AUTO_TIME =  45  \n"
            "e_time_total=90\n"
            "user_LOGON=T\n"
            "user_pid=" +
            zr::encodeValue(u"s3cret"_s).toLower().toLatin1() +
            "\n"
            "update_before_time=2026-11-30 08:00:00\n"
            "program_frame=$00ff00\n";
        const zr::Settings s = zr::loadSettings(writeIni(ini), m_today);
        QCOMPARE(s.news_url, u"news.example.com/首页"_s);
        // The [main] section is there but this key is not, so the default applies key by key and
        // not only when the whole file is missing.
        QCOMPARE(s.anwser_url, u"no"_s);
        QCOMPARE(s.ftp_url, u"http://up.example.com/"_s);
        QCOMPARE(s.po_url1, QString());
        QCOMPARE(s.auto_time, u"45"_s);
        QCOMPARE(s.exam_minutes, u"90"_s);
        QCOMPARE(s.user_logon, u"T"_s);
        QCOMPARE(s.user_pid, u"s3cret"_s);
        QCOMPARE(s.update_before_time, u"2026-11-30 08:00:00"_s);
        QCOMPARE(s.program_frame, u"$00ff00"_s);
        QCOMPARE(s.beep, u"0"_s);
    }

    // A key that is present but empty gives an empty text, not the default "no" that a missing key
    // would give.
    void emptyScrambledValueIsEmpty() {
        const zr::Settings s = zr::loadSettings(writeIni("[main]\nnews_url=\n"), m_today);
        QCOMPARE(s.news_url, QString());
    }

    // Broken settings files: a value that cannot be decoded stops the load with a message
    // naming the file and the key; anything else loads. Reading never changes the file.
    void brokenFiles_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("refusedKey");  // empty: the file loads
        // The first pair, "4G", is not a hex number, so the value cannot be decoded.
        QTest::newRow("scrambled value not hex")
            << QByteArray("[config]\nuser_pid=4G4A\n") << u"user_pid"_s;
        // A single digit forms no pair. The codec ignores an odd last character, so this decodes
        // to an empty text and the file loads.
        QTest::newRow("scrambled value of odd length")
            << QByteArray("[main]\nnews_url=4\n") << QString();
        // Loading does not reject these: the fields are kept as text, so neither letters nor a
        // number too large for an integer stops the load.
        QTest::newRow("number field with letters")
            << QByteArray("[config]\ne_time_total=abc\nauto_time=\n") << QString();
        QTest::newRow("huge number")
            << QByteArray("[config]\nupdate_days=99999999999999999999\n") << QString();
        QTest::newRow("not UTF-8")
            << QByteArray("[config]\nuser_logon=\xff\xfe\xb2\n") << QString();
        QTest::newRow("duplicate keys") << QByteArray("[config]\nbeep=1\nbeep=0\n") << QString();
        QTest::newRow("no sections") << QByteArray("beep=1\n\x00\x01 junk\n") << QString();
    }
    void brokenFiles() {
        QFETCH(QByteArray, text);
        QFETCH(QString, refusedKey);
        const QString path = writeIni(text);
        if (refusedKey.isEmpty()) {
            // There is nothing to compare here: the row passes if no exception leaves the call.
            zr::loadSettings(path, m_today);
        } else {
            try {
                zr::loadSettings(path, m_today);
                QFAIL("the broken value was accepted");
            } catch (const zr::InputError& error) {
                // The message has to name both the file and the key, so that whoever reads it can
                // find the value to correct.
                QVERIFY2(error.message().contains(path), qPrintable(error.message()));
                QVERIFY2(error.message().contains(refusedKey), qPrintable(error.message()));
            }
        }
        QCOMPARE(readAll(path), text);
    }

    void writingOneKeyKeepsTheRest() {
        const QString path = writeIni(
            "; program settings\n"
            "[main]\n"
            "news_url=0504\n"
            "[config]\n"
            "; seconds per question\n"
            "auto_time=30\n"
            "user_logon=F\n"
            "beep=1\n");
        // Section and key are written in another case than in the file, and must still replace the
        // existing line instead of adding a second one.
        zr::writeSetting(path, u"CONFIG"_s, u"User_Logon"_s, u"T"_s);
        // This key is not in the file yet, so it is added to the existing section.
        zr::writeSetting(path, u"config"_s, u"next_update_time"_s, u"2027-01-14"_s);

        const QByteArray text = readAll(path);
        QVERIFY(text.contains("; program settings"));
        QVERIFY(text.contains("; seconds per question"));
        QCOMPARE(text.count("user_logon"), 1);
        // The key keeps the spelling it had in the file, not the User_Logon passed in.
        QVERIFY(text.contains("user_logon=T"));
        const zr::IniFile ini(path);
        // IniFile returns the stored digits as they are; decoding scrambled values happens in
        // loadSettings, not at this level.
        QCOMPARE(ini.value(u"main"_s, u"news_url"_s), u"0504"_s);
        QCOMPARE(ini.value(u"config"_s, u"auto_time"_s), u"30"_s);
        QCOMPARE(ini.value(u"config"_s, u"beep"_s), u"1"_s);
        QCOMPARE(ini.value(u"config"_s, u"next_update_time"_s), u"2027-01-14"_s);
        QVERIFY(text.indexOf("[main]") < text.indexOf("[config]"));
    }

    void writeCreatesAMissingFile() {
        const QString path = m_dir.filePath(u"fresh.ini"_s);
        zr::writeSetting(path, u"config"_s, u"user_logon"_s, u"T"_s);
        QCOMPARE(zr::IniFile(path).value(u"config"_s, u"user_logon"_s), u"T"_s);
    }

    // The stored number has red in its lowest byte and blue in its highest, the reverse of the
    // result. Decimal 1193046 is 0x123456: its low byte 0x56 becomes the red, giving 0x563412. A
    // leading $ marks hex, and blanks around the value are ignored.
    void colours_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qint64>("rgb");  // -1: not a colour
        QTest::newRow("default is blue") << u"$ff0000"_s << qint64(0x0000FF);
        QTest::newRow("red in low byte") << u"$0000FF"_s << qint64(0xFF0000);
        QTest::newRow("green") << u"$00ff00"_s << qint64(0x00FF00);
        QTest::newRow("decimal") << u"255"_s << qint64(0xFF0000);
        QTest::newRow("decimal mixed") << u"1193046"_s << qint64(0x563412);
        QTest::newRow("blanks") << u" $102030 "_s << qint64(0x302010);
        QTest::newRow("words") << u"blue"_s << qint64(-1);
        QTest::newRow("empty") << QString() << qint64(-1);
        QTest::newRow("bad hex") << u"$ggg"_s << qint64(-1);
    }
    void colours() {
        QFETCH(QString, stored);
        QFETCH(qint64, rgb);
        const auto colour = zr::colourFromSetting(stored);
        // Rows with -1 expect no value at all, so text that is not a colour stays distinct from
        // black, which is 0.
        QCOMPARE(colour.has_value(), rgb >= 0);
        if (colour) {
            QCOMPARE(qint64(*colour), rgb);
        }
    }
};

QTEST_GUILESS_MAIN(SettingsTest)
#include "SettingsTest.moc"
