#include <QApplication>
#include <QLabel>
#include <QTest>

#include "PracticeWindowFixture.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/ThemeSwitch.h"
#include "practice/PracticeSummary.h"
#include "practice/ui/TchSideBar.h"

using namespace Qt::StringLiterals;
using zr::test::AttemptRequest;
using zr::test::PracticeWindowFixture;

namespace {

AttemptRequest fiveQuestions() {
    AttemptRequest request;
    request.single = u"5"_s;
    request.paceOn = false;
    return request;
}

// Where `widget` lies in its window.
QRect inWindow(const QWidget* widget) {
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

}  // namespace

class PracticeWindowScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A review at the window's least size, with names as long as real banks have: the
    // review banner shows whole and lies over none of the header's texts.
    void reviewBannerWholeAtMinimumSize() {
        PracticeWindowFixture f;
        f.db().exec(u"update ma_id set m_name=? where m_id=?"_s,
                    {u"全国计算机等级考试二级公共基础知识"_s, u"M1"_s});
        f.db().exec(u"update cap_id set c_name=? where c_id=?"_s,
                    {u"第三章 数据结构与算法基础及其在程序设计中的应用"_s, u"C1"_s});
        zr::Tch_page* page = f.open(fiveQuestions());
        QVERIFY(page);
        const QPixmap banner = zr::loadPicture(f.state.file(u"skin/e_1.bmp"_s));
        page->setKindPicture(banner);
        page->showNormal();
        page->resize(page->minimumSize());
        QCoreApplication::processEvents();
        QCOMPARE(page->size(), page->minimumSize());

        auto* picture = f.find<QLabel>(u"Image1"_s);
        QVERIFY(picture->isVisible());
        QVERIFY(picture->width() >= banner.width());
        QVERIFY(picture->height() >= banner.height());
        QVERIFY(picture->parentWidget()->rect().contains(picture->geometry()));
        const QRect placed = inWindow(picture);
        for (const QString& name : {u"DBText10"_s, u"DBText11"_s, u"Label39"_s, u"DBText8"_s}) {
            QVERIFY2(!inWindow(f.find<QLabel>(name)).intersects(placed), qPrintable(name));
        }
        // Both names keep room for a few characters; neither is pushed out by the other.
        for (const QString& name : {u"DBText10"_s, u"DBText11"_s}) {
            auto* text = f.find<QLabel>(name);
            QVERIFY2(text->width() >= 4 * text->fontMetrics().horizontalAdvance(u'章'),
                     qPrintable(name));
        }
    }

    // An open practice window follows a switch of the colours: the side bar's captions, set
    // apart from its heading colour, and the window's sheets.
    void openWindowFollowsTheColours() {
        PracticeWindowFixture f;
        zr::Tch_page* page = f.open(fiveQuestions());
        QVERIFY(page);
        QList<QLabel*> captions;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label->property("caption").toBool()) {
                captions.append(label);
            }
        }
        QVERIFY(captions.size() > 5);
        // The side bar's skin picture, at its bottom edge where no control covers it.
        auto* side = page->findChild<zr::TchSideBar*>();
        QVERIFY(side);
        const auto pictureLightness = [side] {
            return side->grab()
                .toImage()
                .pixelColor(side->width() / 2, side->height() - 3)
                .lightness();
        };
        QHash<int, int> lightness;
        for (const zr::ThemeChoice choice : {zr::ThemeChoice::Dark, zr::ThemeChoice::Light}) {
            zr::ThemeSwitch::instance().setChoice(choice);
            lightness[int(choice)] = pictureLightness();
            const QColor ink = zr::themeColour(zr::ColourRole::Ink);
            for (QLabel* label : captions) {
                QCOMPARE(label->palette().color(QPalette::WindowText), ink);
            }
            QCOMPARE(f.find<QLabel>(u"Label24"_s)->palette().color(QPalette::WindowText),
                     zr::themeColour(zr::ColourRole::Danger));
        }
        QVERIFY2(
            lightness[int(zr::ThemeChoice::Dark)] + 40 < lightness[int(zr::ThemeChoice::Light)],
            qPrintable(
                u"side bar lightness dark %1, light %2"_s.arg(lightness[int(zr::ThemeChoice::Dark)])
                    .arg(lightness[int(zr::ThemeChoice::Light)])));
    }

    // A new practice while one is open: the old window asks its question, the user keeps it
    // open, and the new window is the one in front and taking the keys.
    void newWindowInFrontAfterTheOldOneStays() {
        PracticeWindowFixture f;
        QPointer<zr::Tch_page> first = f.open(fiveQuestions());
        QVERIFY(QTest::qWaitForWindowActive(first));
        QPointer<zr::Tch_page> second =
            zr::Tch_page::open(f.state, f.room, f.build(fiveQuestions()), &f.mainWindow);
        f.dialogs.expectNo();
        // The question's box comes up over the old window and hands it the focus back.
        f.dialogs.whileNextShown([first] {
            first->raise();
            first->activateWindow();
        });
        QTRY_COMPARE(f.dialogs.texts(), QStringList{zr::PracticeSummary::closeQuestion()});
        QVERIFY(first && first->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), second.data());
    }

    // The same when the old window is finished and closes: the new one comes to the front,
    // not the main window the old one hands back to.
    void newWindowInFrontAfterTheOldOneCloses() {
        PracticeWindowFixture f;
        f.mainWindow.show();
        QPointer<zr::Tch_page> first = f.open(fiveQuestions());
        QVERIFY(QTest::qWaitForWindowActive(first));
        QPointer<zr::Tch_page> second =
            zr::Tch_page::open(f.state, f.room, f.build(fiveQuestions()), &f.mainWindow);
        f.dialogs.expectYes();
        f.dialogs.expectYes();
        QTRY_VERIFY(!first || !first->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), second.data());
    }
};

QTEST_MAIN(PracticeWindowScreenTest)
#include "PracticeWindowScreenTest.moc"
