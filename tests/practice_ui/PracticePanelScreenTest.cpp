#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "PracticeSteps.h"
#include "platform/ui/ClickableLabel.h"
#include "platform/ui/PictureGroupBox.h"
#include "practice/ui/ChapterPracticePanel.h"
#include "practice/ui/PracticeResultBox.h"
#include "practice/ui/SpecialSetBox.h"

using namespace Qt::StringLiterals;
using zr::test::MainWindowHarness;
using zr::test::PracticeBank;

namespace {

// The main window at its least size with the chapter practice panel in front.
bool startSmall(MainWindowHarness& run) {
    run.fill<zr::test::PracticeBank>([](PracticeBank& bank) { bank.fillStandard(); });
    if (!startPracticeRoom(run)) {
        return false;
    }
    openPracticePanel(run);
    // Laying out the panel's pictures and lists settles the least size in a step or two.
    for (int step = 0; step < 3 && run.window().size() != run.window().minimumSize(); ++step) {
        run.window().resize(run.window().minimumSize());
        QCoreApplication::processEvents();
    }
    return run.window().size() == run.window().minimumSize();
}

// Each text of `box`'s own content as drawn over the box's picture; texts inside a box with
// a picture of its own are that box's business.
QList<QImage> textsOver(zr::PictureGroupBox* box) {
    QList<QImage> shots;
    for (QLabel* label : box->findChildren<QLabel*>()) {
        QWidget* owner = label->parentWidget();
        while (!qobject_cast<zr::PictureGroupBox*>(owner)) {
            owner = owner->parentWidget();
        }
        if (owner == box && label->isVisible()) {
            shots.append(
                box->grab(QRect(label->mapTo(box, QPoint(0, 0)), label->size())).toImage());
        }
    }
    return shots;
}

// A picture of fine dark dots on white, saved as `path`.
QString writeDots(const QString& path) {
    QImage dots(454, 205, QImage::Format_RGB32);
    dots.fill(Qt::white);
    for (int y = 0; y < dots.height(); y += 3) {
        for (int x = y % 2; x < dots.width(); x += 3) {
            dots.setPixelColor(x, y, Qt::darkBlue);
        }
    }
    dots.save(path, "BMP");
    return path;
}

// The texts of `box` look the same over its own picture and over a field of dots.
void verifyTextsHideThePicture(zr::PictureGroupBox* box, const QString& dots) {
    QVERIFY(box->isVisible());
    const QList<QImage> overOwn = textsOver(box);
    QVERIFY(overOwn.size() >= 3);
    box->loadPicture(dots);
    const QList<QImage> overDots = textsOver(box);
    QCOMPARE(overDots.size(), overOwn.size());
    for (qsizetype i = 0; i < overOwn.size(); ++i) {
        QVERIFY2(overDots[i] == overOwn[i],
                 qPrintable(box->objectName() + u" text "_s + QString::number(i)));
    }
}

}  // namespace

class PracticePanelScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // At the least size the stretched pictures behind the result and special-set boxes put
    // their dot pattern under the captions; whatever the picture, the captions read the same.
    void captionsHideTheBoxPictures() {
        MainWindowHarness run;
        QVERIFY(startSmall(run));
        const QString dots = writeDots(run.folder.path() + u"/dots.bmp"_s);
        practicePanel(run)->bringBoxToFront(practicePanel(run)->resultBox());
        QCoreApplication::processEvents();
        verifyTextsHideThePicture(practicePanel(run)->resultBox(), dots);

        QTest::mouseClick(run.find<QPushButton>(u"SpeedButton23"_s), Qt::LeftButton);
        QCoreApplication::processEvents();
        auto* special = run.find<zr::SpecialSetBox>(u"GroupBox12"_s);
        QCOMPARE(practicePanel(run)->frontBox(), special);
        verifyTextsHideThePicture(special, dots);
    }

    // The period texts stand clear of the longest period caption.
    void periodRangesClearOfTheirCaptions() {
        MainWindowHarness run;
        QVERIFY(startSmall(run));
        QTest::mouseClick(run.find<QPushButton>(u"SpeedButton23"_s), Qt::LeftButton);
        QCoreApplication::processEvents();
        const zr::SpecialSetControls& c = run.find<zr::SpecialSetBox>(u"GroupBox12"_s)->controls();
        QVERIFY(c.periodBox->isVisible());
        const std::pair<zr::ClickableLabel*, QLabel*> rows[] = {
            {c.periodCaptions[1], c.lastWeekRange}, {c.periodCaptions[2], c.lastMonthRange}};
        for (const auto& [caption, range] : rows) {
            const int captionEnd =
                caption->x() + caption->fontMetrics().horizontalAdvance(caption->text());
            const int rangeStart = range->x() + range->contentsRect().x() + range->indent();
            QVERIFY2(rangeStart - captionEnd >= 12, qPrintable(caption->text()));
        }
    }

    // The special set's "开始练习" looks exactly like the chapter panel's, enabled or not.
    void specialStartLooksLikeTheChapterStart() {
        MainWindowHarness run;
        QVERIFY(startSmall(run));
        auto* chapterStart = run.find<QPushButton>(u"sd1"_s);
        QImage chapterLook[2];
        for (bool enabled : {false, true}) {
            chapterStart->setEnabled(enabled);
            chapterLook[enabled] = chapterStart->grab().toImage();
        }
        QTest::mouseClick(run.find<QPushButton>(u"SpeedButton23"_s), Qt::LeftButton);
        auto* specialStart = run.find<QPushButton>(u"SpeedButton24"_s);
        QVERIFY(specialStart->isVisible());
        QCOMPARE(specialStart->text(), chapterStart->text());
        for (bool enabled : {false, true}) {
            specialStart->setEnabled(enabled);
            QCOMPARE(specialStart->grab().toImage(), chapterLook[enabled]);
        }
    }
};

QTEST_MAIN(PracticePanelScreenTest)
#include "PracticePanelScreenTest.moc"
