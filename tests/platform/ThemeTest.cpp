#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "platform/ui/Theme.h"

using namespace Qt::StringLiterals;

class ThemeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rolesBecomeColours_data() {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one role") << u"color: @ink;"_s << u"color: #1f3a68;"_s;
        QTest::newRow("two roles, longer name first")
            << u"color: @inkStrong; border: 1px solid @ink"_s
            << u"color: #0d2b5c; border: 1px solid #1f3a68"_s;
        QTest::newRow("gradient") << u"stop:0 @accentLight, stop:1 @accent)"_s
                                  << u"stop:0 #5b90dc, stop:1 #2a5caa)"_s;
        QTest::newRow("object names untouched")
            << u"QLabel#Label24 { color: @danger; }"_s << u"QLabel#Label24 { color: #d01010; }"_s;
        QTest::newRow("unknown name kept, so it shows")
            << u"color: @nosuch;"_s << u"color: @nosuch;"_s;
    }
    void rolesBecomeColours() {
        QFETCH(QString, sheet);
        QFETCH(QString, shown);
        QCOMPARE(zr::themed(sheet), shown);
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
