/*
 * Shows the unfinished attempts as words and a drop-down, and keeps the attempt list, the
 * drop-down's row and the words in step. showAttempts() refills the list and the drop-down in the
 * same order, which chosen() relies on when it uses the current row as an index into the list.
 * choose() moves row and words together, both after a refill and after the user's pick. The
 * buttons only emit signals, so ending or reopening an attempt is left to the receiver.
 */
#include "quiz/ui/ResumeBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/Theme.h"

using namespace Qt::StringLiterals;

namespace zr {

/// The bar's words. Chinese text may break between any two characters, so a label that wraps
/// by itself cuts a name or the time in two beside the drop-down; this one breaks only between
/// the parts it is given, each line taking as many as fit.
class ResumeText : public QLabel {
public:
    explicit ResumeText(QWidget* parent) : QLabel(parent) {}

    void setParts(const QStringList& parts) {
        m_parts = parts;
        fill();
        // The minimum width comes from the parts, not from the label's text, so the layout has to
        // be told that it may have changed.
        updateGeometry();
    }

    /// No narrower than the widest part, which cannot break.
    QSize minimumSizeHint() const override {
        int widest = 0;
        for (const QString& part : m_parts) {
            widest = qMax(widest, fontMetrics().horizontalAdvance(part));
        }
        const QMargins margins = contentsMargins();
        // The height is QLabel's own for the text as fill() last broke it, so it follows the
        // number of lines.
        return {widest + margins.left() + margins.right(), QLabel::minimumSizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fill();
    }

private:
    void fill() {
        const int room = contentsRect().width();
        QStringList lines;
        QString line;
        for (const QString& part : m_parts) {
            // An empty line takes its part whatever the width, so a part too wide for the room
            // gets a line to itself with no blank line before it. In a room of 100, parts 60, 30
            // and 40 wide give two lines: 60 and 30 fit together, but 40 more would need 130.
            if (!line.isEmpty() && fontMetrics().horizontalAdvance(line + part) > room) {
                lines << line;
                line.clear();
            }
            line += part;
        }
        // The last line is still open when the loop ends; without parts it is empty, and so is the
        // text.
        lines << line;
        const QString text = lines.join(u'\n');
        // A new text can make the layout resize the label, which leads back here through
        // resizeEvent(). Leaving an unchanged text alone ends that circle.
        if (text != this->text()) {
            setText(text);
        }
    }

    QStringList m_parts;
};

ResumeBar::ResumeBar(QWidget* parent) : QFrame(parent) {
    setObjectName(u"resumeBar"_s);
    m_text = new ResumeText(this);
    m_text->setObjectName(u"resumeText"_s);
    m_others = new QComboBox(this);
    m_others->setObjectName(u"resumeChoice"_s);
    m_others->setToolTip(u"其他未完成的记录"_s);
    m_resume = new QPushButton(u"继续"_s, this);
    m_resume->setObjectName(u"resumeButton"_s);
    m_finish = new QPushButton(u"结束"_s, this);
    m_finish->setObjectName(u"finishButton"_s);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_others);
    layout->addWidget(m_resume);
    layout->addWidget(m_finish);

    setStyleSheet(themed(
        u"QFrame#resumeBar { background: @paper; border: 1px solid @paperBorder;"
        u" border-radius: 5px; }"
        u"QLabel#resumeText { color: @inkStrong; font-weight: bold; background: transparent; }"
        u"QPushButton { color: @onAccent; border: 1px solid @accentBorder; border-radius: 4px;"
        u" padding: 3px 14px; background: @accent; }"
        u"QPushButton:hover { background: @accentHover; }"
        u"QPushButton#finishButton { border-color: @warmBorder; background: @warm; }"
        u"QPushButton#finishButton:hover { background: @warmHover; }"_s));

    // activated reports only a pick by the user, not setCurrentIndex(), so choose() can set the
    // row without being called again.
    connect(m_others, &QComboBox::activated, this, &ResumeBar::choose);
    connect(m_resume, &QPushButton::clicked, this, &ResumeBar::resumeRequested);
    connect(m_finish, &QPushButton::clicked, this, &ResumeBar::finishRequested);
    hide();
}

void ResumeBar::showAttempts(const QList<UnfinishedAttempt>& attempts) {
    m_attempts = attempts;
    m_others->clear();
    for (const UnfinishedAttempt& attempt : attempts) {
        m_others->addItem(unfinishedAttemptChoice(attempt));
    }
    // One attempt needs no choice; the words say which it is.
    m_others->setVisible(attempts.size() > 1);
    setVisible(!attempts.isEmpty());
    if (!attempts.isEmpty()) {
        choose(0);
    }
}

const UnfinishedAttempt& ResumeBar::chosen() const {
    // The bounds turn a current index of -1 into 0. An empty list has no element to return, so
    // attemptCount() must be checked first. The reference points into m_attempts and lasts only
    // until the next showAttempts().
    return m_attempts.at(qBound(0, m_others->currentIndex(), int(m_attempts.size()) - 1));
}

void ResumeBar::choose(int index) {
    if (index < 0 || index >= m_attempts.size()) {
        return;
    }
    m_others->setCurrentIndex(index);
    m_text->setParts(unfinishedAttemptParts(m_attempts.at(index)));
}

}  // namespace zr
