#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <stdexcept>

#include "platform/ui/ProgressBox.h"

using namespace Qt::StringLiterals;

namespace {

// The box of the running work, once it is shown.
zr::ProgressBox* shownBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<zr::ProgressBox*>(widget); box && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

}  // namespace

class ProgressBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The window keeps answering while the work runs: the bar follows the reports, and
    // "取消" reaches the work, which ends itself; the box goes only then.
    void cancelReachesTheWork() {
        QWidget window;
        window.show();
        std::atomic<bool> stopped{false};
        int barSeen = -1;
        QTimer::singleShot(0, &window, [&] {
            QTRY_VERIFY(shownBox() != nullptr);
            QTRY_COMPARE(shownBox()->findChild<QProgressBar*>(u"ProgressBar"_s)->value(), 500);
            barSeen = shownBox()->findChild<QProgressBar*>(u"ProgressBar"_s)->value();
            QTest::mouseClick(shownBox()->findChild<QPushButton*>(u"CancelButton"_s),
                              Qt::LeftButton);
        });
        zr::ProgressBox::run(&window, u"请稍等"_s, [&](const zr::ProgressReport& report) {
            // Works on until told to stop, as a start of many rows does; a box that never
            // answers ends it after twenty seconds, and the checks below fail.
            for (qint64 done = 1; done < 20000; ++done) {
                if (!report(std::min<qint64>(done, 500), 1000)) {
                    stopped = true;
                    return;
                }
                QThread::msleep(1);
            }
        });
        QVERIFY(stopped);
        QCOMPARE(barSeen, 500);
        QVERIFY(shownBox() == nullptr);
    }

    // Closing the box asks to cancel like the button; it does not leave the work behind.
    void closingAsksToCancel() {
        QWidget window;
        window.show();
        QTimer::singleShot(0, &window, [&] {
            QTRY_VERIFY(shownBox() != nullptr);
            shownBox()->reject();
        });
        bool stopped = false;
        zr::ProgressBox::run(&window, u"请稍等"_s, [&](const zr::ProgressReport& report) {
            for (int tries = 0; tries < 20000; ++tries) {
                if (!report(1, 2)) {
                    stopped = true;
                    return;
                }
                QThread::msleep(1);
            }
        });
        QVERIFY(stopped);
    }

    // What the work throws comes out of run on the window's thread.
    void failureComesBack() {
        QWidget window;
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            zr::ProgressBox::run(&window, u"请稍等"_s, [](const zr::ProgressReport&) {
                throw std::runtime_error("disk full");
            }));
    }
};

QTEST_MAIN(ProgressBoxTest)
#include "ProgressBoxTest.moc"
