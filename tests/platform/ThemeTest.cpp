/*
 * Checks how style sheets written with @role names become colours, and how such sheets and the
 * skin's pictures follow a change between the light and the dark set. themed() writes each colour
 * followed by a comment naming its role, and rethemed() later finds the colour by that comment and
 * replaces it. The current set is shared by the whole program, so a slot that changes it has to
 * put Light back for the slots after it. The last slot turns from samples to the sources and tries
 * the role names found there.
 */
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"

using namespace Qt::StringLiterals;

class ThemeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rolesBecomeColours_data() {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one role") << u"color: @ink;"_s << u"color: #1f3a68/*@ink*/;"_s;
        // The whole run of letters has to be read as the name: a plain search for @ink would also
        // hit the start of @inkStrong and leave "Strong" behind the colour.
        QTest::newRow("two roles, longer name first")
            << u"color: @inkStrong; border: 1px solid @ink"_s
            << u"color: #0d2b5c/*@inkStrong*/; border: 1px solid #1f3a68/*@ink*/"_s;
        QTest::newRow("gradient")
            << u"stop:0 @accentLight, stop:1 @accent)"_s
            << u"stop:0 #3b6fc0/*@accentLight*/, stop:1 #2a5caa/*@accent*/)"_s;
        QTest::newRow("object names untouched")
            << u"QLabel#Label24 { color: @danger; }"_s
            << u"QLabel#Label24 { color: #c00c0c/*@danger*/; }"_s;
        // Qt style sheets read eight hex digits as alpha, red, green, blue, so 1e is an alpha of
        // 30 out of 255 in front of the colour 2a5caa.
        QTest::newRow("translucent role, with its alpha first")
            << u"background: @tintHover;"_s << u"background: #1e2a5caa/*@tintHover*/;"_s;
        QTest::newRow("unknown name kept, so it shows")
            << u"color: @nosuch;"_s << u"color: @nosuch;"_s;
        // A digit does not start a name, so "@1" stays, and the bare sign after @ink stays too.
        QTest::newRow("signs without a name, at both ends")
            << u"@ @1 x@ink@"_s << u"@ @1 x#1f3a68/*@ink*/@"_s;
    }
    void rolesBecomeColours() {
        QFETCH(QString, sheet);
        QFETCH(QString, shown);
        QCOMPARE(zr::themed(sheet), shown);
    }

    // A sheet made in one set, alone or joined with another, comes out of rethemed() as if it
    // had been made in the other; colours the sheet names itself stay.
    void sheetsFollowTheSet() {
        // The slot relies on Light being current here: joined is compared again at the end with a
        // sheet brought back to Light.
        const QString panel = zr::themed(u"QWidget#Panel9 { background: @panel; }"_s);
        const QString joined = panel + zr::themed(u"QLabel { color: @ink; }"_s) +
                               zr::themed(u"QLabel:hover { background: @tintHover; }"_s) +
                               u"QLabel#own { color: #123456; }"_s;
        zr::setCurrentThemeSet(zr::ThemeSet::Dark);
        const QString dark = zr::rethemed(joined);
        // Three sheets joined as text and one sheet made whole in the dark set must give the same
        // result, so each colour is replaced on its own, wherever it stands.
        QCOMPARE(dark, zr::themed(u"QWidget#Panel9 { background: @panel; }"
                                  u"QLabel { color: @ink; }"
                                  u"QLabel:hover { background: @tintHover; }"_s) +
                           u"QLabel#own { color: #123456; }"_s);
        QVERIFY(dark.contains(u"#1e8cb4ff/*@tintHover*/"_s));
        QVERIFY(dark.contains(u"#161b24/*@panel*/"_s));
        QVERIFY(dark.contains(u"#d3def0/*@ink*/"_s));
        zr::setCurrentThemeSet(zr::ThemeSet::Light);
        // The way back restores the text exactly, so repeated switching does not wear a sheet
        // down.
        QCOMPARE(zr::rethemed(dark), joined);
        // These digits are the light ink, but without the role comment they count as the sheet's
        // own colour.
        QCOMPARE(zr::rethemed(u"color: #1f3a68;"_s), u"color: #1f3a68;"_s);
        // Only a whole mark is a colour written before; the rest is the sheet's own.
        for (const QString& own : {u"#1f3a6/*@ink*/"_s, u"#1f3a6g/*@ink*/"_s, u"1f3a68/*@ink*/"_s,
                                   u"#1f3a68/*@ink */"_s, u"#1f3a68/*@nosuch*/"_s, u"/*@ink*/"_s}) {
            // In turn: five digits, a digit that is not hex, no number sign, a space inside the
            // comment, an unknown role, and a comment with no colour before it.
            QCOMPARE(zr::rethemed(own), own);
        }
        // The role in the comment decides, not the digits before it: black marked as ink becomes
        // the current ink. Two marks with nothing between them are still replaced separately.
        QCOMPARE(zr::rethemed(u"#000000/*@ink*/#000000/*@panel*/"_s), zr::themed(u"@ink@panel"_s));
    }

    // The dark set takes a picture's variant only where the skin has one.
    void darkPicturesComeFromTheirVariant() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString light = folder.filePath(u"bg16.bmp"_s);
        const QString dark = folder.filePath(u"bg16-dark.bmp"_s);
        const QString alone = folder.filePath(u"bg16-2.bmp"_s);
        // Empty files are enough, since the choice expected below depends on which names exist and
        // not on readable pictures.
        for (const QString& path : {light, dark, alone}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QFile::remove(folder.filePath(u"bg16-2-dark.bmp"_s));
        QCOMPARE(zr::themedPicturePath(light, zr::ThemeSet::Dark), dark);
        QCOMPARE(zr::themedPicturePath(light, zr::ThemeSet::Light), light);
        QCOMPARE(zr::themedPicturePath(alone, zr::ThemeSet::Dark), alone);
    }

    // Every role a window's style sheet names exists: a misspelt one would leave its control
    // in the default colour without a word.
    void everyRoleInTheWindowsExists() {
        static const QRegularExpression role(u"@([A-Za-z]+)"_s);
        QDirIterator files(QStringLiteral(ZR_SOURCE_DIR), {u"*.cpp"_s}, QDir::Files,
                           QDirIterator::Subdirectories);
        int named = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            // An @ in a source that does not mention themed( may mean something else, so such
            // files are passed over.
            if (!text.contains(u"themed("_s)) {
                continue;
            }
            for (auto it = role.globalMatch(text); it.hasNext();) {
                // captured(0) keeps the @, so the token can go through themed() as it is. Matches
                // are taken from the whole text, so in a file that uses themed( even an @word in a
                // comment has to be a role.
                const QString token = it.next().captured(0);
                // A known role comes back as a colour starting with #, while an unknown one comes
                // back unchanged and still starts with @.
                QVERIFY2(!zr::themed(token).startsWith(u'@'),
                         qPrintable(file.fileName() + u": "_s + token));
                ++named;
            }
        }
        // With a wrong source folder the loops would find nothing and pass without checking a
        // single role.
        QVERIFY(named > 0);
    }
};

QTEST_GUILESS_MAIN(ThemeTest)
#include "ThemeTest.moc"
