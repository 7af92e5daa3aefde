#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"

#include <QTemporaryDir>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

double relativeLuminance(const QColor& colour) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double one = relativeLuminance(a);
    const double other = relativeLuminance(b);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

}  // namespace

class ThemeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rolesBecomeColours_data() {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one role") << u"color: @ink;"_s << u"color: #1f3a68/*@ink*/;"_s;
        QTest::newRow("two roles, longer name first")
            << u"color: @inkStrong; border: 1px solid @ink"_s
            << u"color: #0d2b5c/*@inkStrong*/; border: 1px solid #1f3a68/*@ink*/"_s;
        QTest::newRow("gradient")
            << u"stop:0 @accentLight, stop:1 @accent)"_s
            << u"stop:0 #3b6fc0/*@accentLight*/, stop:1 #2a5caa/*@accent*/)"_s;
        QTest::newRow("object names untouched")
            << u"QLabel#Label24 { color: @danger; }"_s
            << u"QLabel#Label24 { color: #d01010/*@danger*/; }"_s;
        QTest::newRow("unknown name kept, so it shows")
            << u"color: @nosuch;"_s << u"color: @nosuch;"_s;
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
        const QString panel = zr::themed(u"QWidget#Panel9 { background: @panel; }"_s);
        const QString joined =
            panel + zr::themed(u"QLabel { color: @ink; }"_s) + u"QLabel#own { color: #123456; }"_s;
        zr::setCurrentThemeSet(zr::ThemeSet::Dark);
        const QString dark = zr::rethemed(joined);
        QCOMPARE(dark, zr::themed(u"QWidget#Panel9 { background: @panel; }"
                                  u"QLabel { color: @ink; }"_s) +
                           u"QLabel#own { color: #123456; }"_s);
        QVERIFY(dark.contains(u"#161b24/*@panel*/"_s));
        QVERIFY(dark.contains(u"#d3def0/*@ink*/"_s));
        zr::setCurrentThemeSet(zr::ThemeSet::Light);
        QCOMPARE(zr::rethemed(dark), joined);
        QCOMPARE(zr::rethemed(u"color: #1f3a68;"_s), u"color: #1f3a68;"_s);
        // Only a whole mark is a colour written before; the rest is the sheet's own.
        for (const QString& own : {u"#1f3a6/*@ink*/"_s, u"#1f3a6g/*@ink*/"_s, u"1f3a68/*@ink*/"_s,
                                   u"#1f3a68/*@ink */"_s, u"#1f3a68/*@nosuch*/"_s, u"/*@ink*/"_s}) {
            QCOMPARE(zr::rethemed(own), own);
        }
        QCOMPARE(zr::rethemed(u"#000000/*@ink*/#000000/*@panel*/"_s), zr::themed(u"@ink@panel"_s));
    }

    // Text must stand out from what it is written on: WCAG 2.x contrast of at least 4.5:1 for
    // every pair of roles the windows put text on, in both sets. Disabled controls are left
    // out, as WCAG leaves them out.
    void textIsReadableOnItsBackground_data() {
        using zr::ColourRole;
        QTest::addColumn<ColourRole>("text");
        QTest::addColumn<ColourRole>("background");
        QTest::addColumn<zr::ThemeSet>("set");
        struct Pair {
            const char* where;
            ColourRole text;
            ColourRole background;
        };
        const Pair pairs[] = {
            {"captions on panels", ColourRole::Ink, ColourRole::Panel},
            {"captions on the question header", ColourRole::Ink, ColourRole::PanelAlt},
            {"fields and lists", ColourRole::Ink, ColourRole::Surface},
            {"group boxes and cards", ColourRole::Ink, ColourRole::SurfaceTint},
            {"login and answers", ColourRole::Ink, ColourRole::Paper},
            {"figures in fields", ColourRole::InkStrong, ColourRole::Surface},
            {"figures on cards", ColourRole::InkStrong, ColourRole::SurfaceTint},
            {"figures on panels", ColourRole::InkStrong, ColourRole::Panel},
            {"titles on panels", ColourRole::Heading, ColourRole::Panel},
            {"titles on the question header", ColourRole::Heading, ColourRole::PanelAlt},
            {"titles on the login", ColourRole::Heading, ColourRole::Paper},
            {"titles in fields", ColourRole::Heading, ColourRole::Surface},
            {"titles on cards", ColourRole::Heading, ColourRole::SurfaceTint},
            {"hints on panels", ColourRole::InkSoft, ColourRole::Panel},
            {"hints in fields", ColourRole::InkSoft, ColourRole::Surface},
            {"hints on cards", ColourRole::InkSoft, ColourRole::SurfaceTint},
            {"question texts", ColourRole::Body, ColourRole::Surface},
            {"question texts on the header", ColourRole::Body, ColourRole::PanelAlt},
            {"answers", ColourRole::Body, ColourRole::Paper},
            {"wrong answers in fields", ColourRole::Danger, ColourRole::Surface},
            {"warnings on the login settings", ColourRole::Danger, ColourRole::Paper},
            {"the count-down on the side bar", ColourRole::Danger, ColourRole::PanelAlt},
            {"wrong answers on cards", ColourRole::Danger, ColourRole::SurfaceTint},
            {"answer box captions", ColourRole::PaperInk, ColourRole::Paper},
            {"links on fields", ColourRole::Link, ColourRole::Surface},
            {"chosen entries on cards", ColourRole::Link, ColourRole::SurfaceTint},
            {"chosen papers on panels", ColourRole::Link, ColourRole::Panel},
            {"blue buttons", ColourRole::OnAccent, ColourRole::Accent},
            {"blue buttons, top", ColourRole::OnAccent, ColourRole::AccentLight},
            {"blue buttons, pointed at", ColourRole::OnAccent, ColourRole::AccentHover},
            {"blue buttons, pressed", ColourRole::OnAccent, ColourRole::AccentPressed},
            {"orange button", ColourRole::OnAccent, ColourRole::Warm},
            {"orange button, top", ColourRole::OnAccent, ColourRole::WarmLight},
            {"orange button, pointed at", ColourRole::OnAccent, ColourRole::WarmHover},
            {"player captions", ColourRole::OnAccent, ColourRole::Screen},
            {"selected lines", ColourRole::OnAccent, ColourRole::Selection},
            {"selected answered lines", ColourRole::DangerLight, ColourRole::Selection},
        };
        for (const zr::ThemeSet set : {zr::ThemeSet::Light, zr::ThemeSet::Dark}) {
            for (const Pair& pair : pairs) {
                QTest::addRow("%s, %s", set == zr::ThemeSet::Dark ? "dark" : "light", pair.where)
                    << pair.text << pair.background << set;
            }
        }
    }
    void textIsReadableOnItsBackground() {
        QFETCH(zr::ColourRole, text);
        QFETCH(zr::ColourRole, background);
        QFETCH(zr::ThemeSet, set);
        const double ratio =
            contrastRatio(zr::themeColour(text, set), zr::themeColour(background, set));
        QVERIFY2(ratio >= 4.5, qPrintable(u"contrast %1:1"_s.arg(ratio, 0, 'f', 2)));
    }

    // The formula itself, on pairs whose ratios WCAG's own examples give.
    void contrastFollowsWcag_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same colour") << QColor(0x77, 0x77, 0x77) << QColor(0x77, 0x77, 0x77) << 1.0;
        QTest::newRow("#767676 on white, the lightest grey that passes")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    }
    void contrastFollowsWcag() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QCOMPARE(std::round(contrastRatio(a, b) * 100) / 100, ratio);
        QCOMPARE(std::round(contrastRatio(b, a) * 100) / 100, ratio);
    }

    // The application palette carries the roles, so widgets without a sheet follow the set.
    void paletteComesFromTheRoles() {
        for (const zr::ThemeSet set : {zr::ThemeSet::Light, zr::ThemeSet::Dark}) {
            const QPalette palette = zr::themePalette(set);
            QCOMPARE(palette.color(QPalette::Base), zr::themeColour(zr::ColourRole::Surface, set));
            QCOMPARE(palette.color(QPalette::Text), zr::themeColour(zr::ColourRole::Ink, set));
            QCOMPARE(palette.color(QPalette::Window), zr::themeColour(zr::ColourRole::Panel, set));
            QCOMPARE(palette.color(QPalette::Highlight),
                     zr::themeColour(zr::ColourRole::Selection, set));
            QVERIFY(contrastRatio(palette.color(QPalette::Text), palette.color(QPalette::Base)) >=
                    4.5);
        }
        QVERIFY(zr::themePalette(zr::ThemeSet::Dark).color(QPalette::Base).lightnessF() < 0.2);
    }

    // The dark set takes a picture's variant only where the skin has one.
    void darkPicturesComeFromTheirVariant() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString light = folder.filePath(u"bg16.bmp"_s);
        const QString dark = folder.filePath(u"bg16-dark.bmp"_s);
        const QString alone = folder.filePath(u"bg16-2.bmp"_s);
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
            if (!text.contains(u"themed("_s)) {
                continue;
            }
            for (auto it = role.globalMatch(text); it.hasNext();) {
                const QString token = it.next().captured(0);
                QVERIFY2(!zr::themed(token).startsWith(u'@'),
                         qPrintable(file.fileName() + u": "_s + token));
                ++named;
            }
        }
        QVERIFY(named > 0);
    }
};

QTEST_GUILESS_MAIN(ThemeTest)
#include "ThemeTest.moc"
