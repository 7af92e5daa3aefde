/*
 * Shows one notice in a small window that slides up from the bottom right corner and closes itself
 * after a countdown. The constructor lays everything out and places the window at its starting
 * point; showing it fills in the text and starts two timers, one for the slide and one for the
 * caption. The positions and captions come from the functions in Notice.cpp, whose nullopt stops
 * the timer concerned.
 */
#include "notices/ui/Tad_page.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>

#include "content/ContentAddress.h"
#include "platform/ui/OpenExternal.h"
#include "platform/ui/Theme.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The client area without the title bar; the strip takes the lowest 32 pixels, leaving 152 for the
// notice.
constexpr QSize kSize(258, 184);
constexpr int kStripHeight = 32;
constexpr int kLineHeight = 15;
constexpr int kMemoWidth = 250;

// The lines the text takes when wrapped at the hidden text box's width.
int wrappedLines(QTextEdit* memo) {
    // The text box stays hidden, so the width is set explicitly to have the document wrapped
    // before its lines are counted.
    memo->document()->setTextWidth(memo->viewport()->width());
    int lines = 0;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        // A block without laid-out lines still counts as one, so a blank paragraph keeps its
        // height.
        lines += std::max(1, block.layout()->lineCount());
    }
    return lines;
}

}  // namespace

// The window has no parent, stays on top and offers just a title and a close button. The order of
// creation matters: later children lie above earlier ones, so each picture comes before the text
// or button drawn over it.
Tad_page::Tad_page(const Notice& notice, const QPixmap& upper, const QPixmap& lower)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_notice(notice),
      m_open([](const QString& url) { return openExternal(QUrl(url)); }) {
    setObjectName(u"Tad_page"_s);
    // The window frees itself on closing, so it must be created with new and held through a
    // pointer that notices the deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"信息提示窗"_s);
    setFixedSize(kSize);

    auto* image1 = new QLabel(this);
    image1->setObjectName(u"Image1"_s);
    image1->setGeometry(0, 0, kSize.width(), kSize.height() - kStripHeight);
    image1->setScaledContents(true);
    image1->setPixmap(upper);
    image1->setStyleSheet(themed(u"background: @paper;"_s));

    m_memo = new QTextEdit(this);
    m_memo->setObjectName(u"Memo1"_s);
    m_memo->setAccessibleName(u"公告内容"_s);
    m_memo->setGeometry(4, 8, kMemoWidth, 100);
    m_memo->setLineWrapMode(QTextEdit::WidgetWidth);
    m_memo->setFrameShape(QFrame::NoFrame);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->hide();
    // The text has to be in the box before wrappedLines measures it for the label below.
    m_memo->setPlainText(notice.text);

    m_label = new QLabel(this);
    m_label->setObjectName(u"Label1"_s);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    // The height follows the text: three wrapped lines give 45 pixels.
    m_label->setGeometry(4, 8, kMemoWidth, kLineHeight * wrappedLines(m_memo));

    auto* image2 = new QLabel(this);
    image2->setObjectName(u"Image2"_s);
    image2->setGeometry(0, kSize.height() - kStripHeight, kSize.width(), kStripHeight);
    image2->setScaledContents(true);
    image2->setPixmap(lower);
    image2->setStyleSheet(themed(u"background: @surface;"_s));

    m_button = new QPushButton(u"点击查看详细内容.."_s, this);
    m_button->setObjectName(u"SpeedButton1"_s);
    m_button->setFlat(true);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setToolTip(notice.url);
    m_button->setGeometry(0, kSize.height() - kStripHeight, kSize.width(), kStripHeight);
    m_button->setStyleSheet(
        themed(u"QPushButton { color: @link; border: none; }"
               u"QPushButton:disabled { color: @inkDisabled; }"_s));
    connect(m_button, &QPushButton::clicked, this, &Tad_page::SpeedButton1Click);

    // The slow timer counts the caption down once a second; the fast one moves the window 3 pixels
    // every 100 ms, about 30 pixels a second.
    m_timer1 = new QTimer(this);
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &Tad_page::Timer1Timer);
    m_timer2 = new QTimer(this);
    m_timer2->setInterval(100);
    connect(m_timer2, &QTimer::timeout, this, &Tad_page::Timer2Timer);

    move(popUpStart(screenArea(), kSize));
}

QRect Tad_page::screenArea() const {
    // The available area, so the pop-up rests above a panel at the bottom of the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The fixed rectangle stands in when there is no primary screen, so the pointer is never
    // dereferenced as null.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void Tad_page::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_label->setText(m_memo->toPlainText());
    // The notice server names the link; only a web address may reach the system's "open".
    m_button->setEnabled(webAddress(m_notice.url).has_value());
    // Started here rather than in the constructor, so the countdown measures time since the window
    // was shown.
    m_timer1->start();
    m_timer2->start();
}

// The frame size is read afresh on each tick because the title bar's height is known only once the
// window is on screen.
void Tad_page::Timer2Timer() {
    if (const std::optional<QPoint> next =
            popUpSlide(pos(), screenArea(), frameGeometry().size())) {
        move(*next);
    } else {
        m_timer2->stop();
    }
}

// Twenty ticks change the caption and the 21st closes the window, so it stays about 21 seconds
// unless the user closes it sooner.
void Tad_page::Timer1Timer() {
    if (const std::optional<QString> caption = countdownCaption(m_ticks)) {
        setWindowTitle(*caption);
    } else {
        m_timer1->stop();
        close();
    }
}

void Tad_page::SpeedButton1Click() {
    // The address is checked again at the click, and the parsed form is what gets opened, not the
    // raw text of the notice.
    if (const std::optional<QUrl> address = webAddress(m_notice.url)) {
        m_open(address->toString());
    }
}

}  // namespace zr
