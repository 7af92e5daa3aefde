#include "platform/ui/AnswerShortcuts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

void bind(QWidget* window, const QList<QKeySequence>& keys, QAbstractButton* button) {
    if (!button) {
        return;
    }
    QPointer<QAbstractButton> target = button;
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, window);
        // Only while the focus is inside the window itself: a window of its own opened from
        // it (the calculator) takes its keys, digits included.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, [target] {
            // A hidden option (its text is "-") or a disabled button does not answer.
            if (target && target->isVisible() && target->isEnabled()) {
                target->click();
            }
        });
    }
}

void addKeysToTip(QAbstractButton* button, const QString& keys) {
    if (!button) {
        return;
    }
    const QString base = button->toolTip().isEmpty() ? button->text().trimmed() : button->toolTip();
    button->setToolTip(base + u" ("_s + keys + u")"_s);
}

}  // namespace

void installAnswerShortcuts(QWidget* window, const AnswerButtons& buttons) {
    for (qsizetype i = 0; i < buttons.options.size() && i < 6; ++i) {
        const QChar letter(char16_t(u'A' + i));
        const QChar digit(char16_t(u'1' + i));
        bind(window, {QKeySequence(QString(letter)), QKeySequence(QString(digit))},
             buttons.options.at(i));
        QAbstractButton* option = buttons.options.at(i);
        if (option) {
            option->setToolTip(u"选项"_s + letter + u" ("_s + letter + u"键或"_s + digit +
                               u"键)"_s);
        }
    }
    bind(window,
         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Right)},
         buttons.next);
    // Space ticks the option the keyboard's focus is on, as on any check box (a screen reader
    // has just said which); elsewhere it goes on to the next question.
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), window);
    space->setContext(Qt::WidgetWithChildrenShortcut);
    QPointer<QAbstractButton> next = buttons.next;
    QObject::connect(space, &QShortcut::activated, window, [window, next] {
        auto* option = qobject_cast<QCheckBox*>(QApplication::focusWidget());
        QAbstractButton* target = option && window->isAncestorOf(option) ? option : next.data();
        if (target && target->isVisible() && target->isEnabled()) {
            target->click();
        }
    });
    bind(window, {QKeySequence(Qt::Key_Left)}, buttons.previous);
    bind(window, {QKeySequence(u"M"_s)}, buttons.mark);
    bind(window, {QKeySequence(u"S"_s)}, buttons.showAnswer);
    addKeysToTip(buttons.next, u"空格、回车或→键"_s);
    addKeysToTip(buttons.previous, u"←键"_s);
    addKeysToTip(buttons.mark, u"M键"_s);
    addKeysToTip(buttons.showAnswer, u"S键"_s);
}

}  // namespace zr
