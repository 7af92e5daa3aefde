/*
 * Opens real message boxes through zr::QtDialogs and compares what they show and return. A dialog
 * call blocks until its box closes, so each test first arms answerNextBox, whose timer fires
 * inside the box's own event loop, records the box in a SeenBox and then presses a button. The
 * checks follow once the call has returned. Two further tests cover which window a box belongs to
 * and which windows it blocks.
 */
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/ui/QtDialogs.h"

using namespace Qt::StringLiterals;

// Lets the type serve as a column of test data. The macro specialises a Qt template, so it has to
// stand outside any namespace.
Q_DECLARE_METATYPE(zr::Severity)

namespace {

// Chooses which QtDialogs call a data row makes; boxesShowTextCaptionAndChineseButtons switches on
// it.
enum class Ask { Inform, YesNo, OkCancel };

// What the test saw of the box it answered.
struct SeenBox {
    QString title;
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Meant for comparing with a window the test still owns, not for use after that window is
    // gone.
    QWidget* parent = nullptr;
};

}  // namespace

// Has to follow the definition of Ask, and stands outside the unnamed namespace for the same
// reason as the one for zr::Severity.
Q_DECLARE_METATYPE(Ask)

class QtDialogsTest : public QObject {
    Q_OBJECT

    // Waits (through the box's own event loop) for a message box, notes what it shows and
    // presses the button labelled `press`, or closes it with Escape when `press` is empty.
    void answerNextBox(const QString& press, SeenBox* seen) {
        // A zero timer does not fire before an event loop runs, so it can be set before the box
        // exists. `seen` is kept as a plain pointer and has to outlive the answer; the tests pass
        // a local variable, which stays alive because the dialog call blocks them.
        QTimer::singleShot(0, this, [this, press, seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // No message box is up yet, so try again on the next round of the event loop.
            if (box == nullptr) {
                answerNextBox(press, seen);
                return;
            }
            // Everything is noted before a button is pressed, because the press closes the box.
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
            seen->parent = box->parentWidget();
            for (QAbstractButton* button : box->buttons()) {
                seen->buttons.append(button->text());
            }
            // The order of buttons depends on the platform's style, so they are compared as sorted
            // lists.
            seen->buttons.sort();
            if (press.isEmpty()) {
                // A real key press instead of reject(), so that the box's own choice of an escape
                // button is tested too.
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == press) {
                    button->click();
                    return;
                }
            }
            // Closing the box is still necessary, or the blocked dialog call would never return.
            box->reject();  // no such button: the comparison of the buttons reports it
        });
    }

private Q_SLOTS:
    void boxesShowTextCaptionAndChineseButtons_data() {
        QTest::addColumn<Ask>("ask");
        QTest::addColumn<zr::Severity>("severity");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("answer");

        // These captions are Chinese whatever the system's language, so Qt's untranslated standard
        // texts would fail the comparison.
        const QStringList ok{u"确定"_s};
        const QStringList yesNo = QStringList{u"是"_s, u"否"_s};
        const QStringList okCancel = QStringList{u"确定"_s, u"取消"_s};
        QTest::newRow("information") << Ask::Inform << zr::Severity::Information << u"确定"_s << ok
                                     << int(QMessageBox::Information) << true;
        QTest::newRow("warning") << Ask::Inform << zr::Severity::Warning << u"确定"_s << ok
                                 << int(QMessageBox::Warning) << true;
        QTest::newRow("error") << Ask::Inform << zr::Severity::Error << u"确定"_s << ok
                               << int(QMessageBox::Critical) << true;
        // The questions expect the Question icon. askYesNo and askOkCancel take no severity, so
        // the value in these rows only fills the column.
        QTest::newRow("yes") << Ask::YesNo << zr::Severity::Information << u"是"_s << yesNo
                             << int(QMessageBox::Question) << true;
        QTest::newRow("no") << Ask::YesNo << zr::Severity::Information << u"否"_s << yesNo
                            << int(QMessageBox::Question) << false;
        // An empty `press` makes answerNextBox send Escape, which must count as the negative
        // answer.
        QTest::newRow("escape means no") << Ask::YesNo << zr::Severity::Information << QString()
                                         << yesNo << int(QMessageBox::Question) << false;
        QTest::newRow("ok") << Ask::OkCancel << zr::Severity::Information << u"确定"_s << okCancel
                            << int(QMessageBox::Question) << true;
        QTest::newRow("cancel") << Ask::OkCancel << zr::Severity::Information << u"取消"_s
                                << okCancel << int(QMessageBox::Question) << false;
        QTest::newRow("escape means cancel")
            << Ask::OkCancel << zr::Severity::Information << QString() << okCancel
            << int(QMessageBox::Question) << false;
    }
    void boxesShowTextCaptionAndChineseButtons() {
        QFETCH(Ask, ask);
        QFETCH(zr::Severity, severity);
        QFETCH(QString, press);
        QFETCH(QStringList, buttons);
        QFETCH(int, icon);
        QFETCH(bool, answer);

        const QString text = u"确定进行结束练习吗?"_s;
        const QString caption = u"提示信息"_s;
        zr::QtDialogs dialogs;
        SeenBox seen;
        // Must come before the dialog call, which does not return until the box is answered.
        answerNextBox(press, &seen);
        // inform returns nothing, so the rows for Ask::Inform expect this starting value; the
        // questions overwrite it.
        bool result = true;
        switch (ask) {
            case Ask::Inform:
                dialogs.inform(text, caption, severity);
                break;
            case Ask::YesNo:
                result = dialogs.askYesNo(text, caption);
                break;
            case Ask::OkCancel:
                result = dialogs.askOkCancel(text, caption);
                break;
        }

        QCOMPARE(seen.title, caption);
        QCOMPARE(seen.text, text);
        // Sorted like the list in answerNextBox, so that only the set of captions counts.
        buttons.sort();
        QCOMPARE(seen.buttons, buttons);
        QCOMPARE(int(seen.icon), icon);
        QCOMPARE(result, answer);
    }

    void boxBelongsToTheActiveWindow() {
        QWidget window;
        window.setWindowTitle(u"ruz题库软件"_s);
        window.show();
        window.activateWindow();
        // No parent is passed to inform, so the box has to find the active window itself.
        // Activation is up to the window system and takes time, hence the wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        zr::QtDialogs dialogs;
        SeenBox seen;
        answerNextBox(u"确定"_s, &seen);
        dialogs.inform(u"成功修改..."_s, u"信息提示"_s);
        QCOMPARE(seen.parent, &window);
    }

    // A box of the main window blocks that window but not a tool window of the program's own
    // (the notice pop-up): clicks that come through the window system while the box waits
    // reach the pop-up's button and not the main window's.
    void toolWindowStaysUsableWhileABoxIsUp() {
        QWidget window;
        auto* mainButton = new QPushButton(u"章节练习"_s, &window);
        mainButton->setGeometry(10, 10, 160, 30);
        window.resize(300, 200);
        // Has no parent, so it is a top-level window of its own and not part of the main window
        // that the box blocks.
        QWidget popUp(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        auto* popUpButton = new QPushButton(u"点击查看详细内容.."_s, &popUp);
        popUpButton->setGeometry(10, 10, 160, 30);
        popUp.resize(200, 60);
        popUp.show();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popUp));
        // The pop-up was shown as well and may have become active, but the box is to belong to the
        // main window.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        int mainClicks = 0;
        int popUpClicks = 0;
        connect(mainButton, &QPushButton::clicked, this, [&mainClicks] { ++mainClicks; });
        connect(popUpButton, &QPushButton::clicked, this, [&popUpClicks] { ++popUpClicks; });

        // Queued ahead of answerNextBox's timer, so the clicks start while the box is still open.
        QTimer::singleShot(0, this, [&] {
            // Sent to the QWindow and not to the button, because a click given straight to a
            // widget would bypass the blocking by the modal box. Both buttons cover x 10 to 169
            // and y 10 to 39, so (90, 25) hits the middle of either.
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(90, 25));
            QTest::mouseClick(popUp.windowHandle(), Qt::LeftButton, {}, QPoint(90, 25));
        });
        SeenBox seen;
        answerNextBox(u"是"_s, &seen);
        zr::QtDialogs dialogs;
        QVERIFY(dialogs.askYesNo(u"发现新版本,是否升级?"_s, u"信息提示"_s));
        QCOMPARE(seen.parent, &window);
        // The pop-up's count shows that such clicks do arrive, which gives the main window's zero
        // its meaning.
        QCOMPARE(popUpClicks, 1);
        QCOMPARE(mainClicks, 0);
    }
};

QTEST_MAIN(QtDialogsTest)
#include "QtDialogsTest.moc"
