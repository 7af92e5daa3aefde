/*
 * Draws the home panel: a picture over the whole area, the title, the bank's texts at their stored
 * positions and a browser that can cover them. Lines handed in through addLine form a column
 * rising from the bottom right corner, and placeLines works out the whole column anew when a line,
 * the texts or the panel's size change. It reads the subtitle's geometry, so resizeEvent sets that
 * first.
 */
#include "shell/ui/HomePanel.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QUrl>

#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WebView.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kLineMargin = 24;  // from the panel's right and bottom edges
constexpr int kLineGap = 8;      // between a line and a text or another line

}  // namespace

HomePanel::HomePanel(const QString& programFolder, const QString& title, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"Panel2"_s);
    m_background = loadPicture(programFolder + u"/skin/bg.bmp"_s);
    // The folder is captured by value because the callback runs long after the constructor's
    // argument is gone.
    reloadOnThemeChange(this, [this, programFolder] {
        m_background = loadPicture(programFolder + u"/skin/bg.bmp"_s);
        update();
    });

    m_title = new QLabel(title, this);
    m_title->setObjectName(u"Label3"_s);
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFont = font();
    titleFont.setPixelSize(53);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(themed(u"color: @heading; background: transparent;"_s));

    m_subtitle = new QLabel(u"Examination  System"_s, this);
    m_subtitle->setObjectName(u"Label4"_s);
    m_subtitle->setAlignment(Qt::AlignCenter);
    QFont subtitleFont = font();
    subtitleFont.setPixelSize(20);
    subtitleFont.setLetterSpacing(QFont::PercentageSpacing, 115);
    m_subtitle->setFont(subtitleFont);
    m_subtitle->setStyleSheet(themed(u"color: @inkSoft; background: transparent;"_s));

    // The browser waits out of sight until it has a page to show.
    m_browser = new WebView(this);
    m_browser->setObjectName(u"wb1"_s);
    m_browser->hide();
}

void HomePanel::addTexts(const QList<HomeText>& texts) {
    for (int i = 0; i < texts.size(); ++i) {
        auto* label = new QLabel(texts[i].name, this);
        label->setObjectName(u"sla%1"_s.arg(i));
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setStyleSheet(themed(u"color: @ink; background: transparent;"_s));
        label->adjustSize();
        label->move(texts[i].left, texts[i].top);
        // A child added to a parent that is already visible stays hidden until it is shown.
        label->show();
        m_texts.append(label);
    }
    placeLines();
}

// Changing the parent hides a widget, so the line still has to be shown afterwards; the filter
// sees that Show event and places it.
void HomePanel::addLine(QWidget* line) {
    line->setParent(this);
    line->installEventFilter(this);
    m_lines.append(line);
    placeLines();
}

bool HomePanel::eventFilter(QObject* watched, QEvent* event) {
    if (m_lines.contains(qobject_cast<QWidget*>(watched)) &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
         event->type() == QEvent::Resize)) {
        // placeLines moves a line but keeps its size, so it causes no Resize that would lead back
        // here.
        placeLines();
    }
    return QWidget::eventFilter(watched, event);
}

void HomePanel::placeLines() {
    // Rows are counted inclusively: a gap of 8 leaves 8 free rows.
    const int lowestTop = m_subtitle->geometry().bottom() + kLineGap + 1;
    int bottom = height() - kLineMargin - 1;
    for (QWidget* line : std::as_const(m_lines)) {
        // Unlike isVisible, isHidden does not depend on the panel being on screen, so the column
        // is laid out before the panel first shows.
        if (line->isHidden()) {
            continue;
        }
        QRect place(QPoint(width() - line->width() - kLineMargin, bottom - line->height() + 1),
                    line->size());
        // Each move is upwards, so this ends above the highest text in the way.
        for (bool moved = true; moved;) {
            // A move can push the line into a text already checked, so the passes repeat until one
            // moves nothing.
            moved = false;
            for (const QLabel* text : std::as_const(m_texts)) {
                const QRect clear =
                    text->geometry().adjusted(-kLineGap, -kLineGap, kLineGap, kLineGap);
                if (place.intersects(clear)) {
                    // For a text starting at row 550, clear starts at 542 and the line ends at
                    // 541.
                    place.moveBottom(clear.top() - 1);
                    moved = true;
                }
            }
        }
        // On a panel too low for the column the lines stand just below the title, over the
        // bank's texts rather than over the title.
        place.moveTop(std::max(place.top(), lowestTop));
        line->setGeometry(place);
        line->raise();
        bottom = place.top() - kLineGap - 1;
    }
}

void HomePanel::showNews(const QString& address) {
    m_browserShown = true;
    m_browser->setGeometry(rect());
    m_browser->show();
    m_browser->raise();
    m_browser->showUrl(QUrl::fromUserInput(address));
    // Raising the browser put it above the lines as well; this brings them back over the page.
    for (QWidget* line : std::as_const(m_lines)) {
        line->raise();
    }
}

void HomePanel::hideNews() {
    m_browserShown = false;
    m_browser->hide();
}

void HomePanel::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(rect(), m_background);
}

void HomePanel::resizeEvent(QResizeEvent*) {
    // The subtitle ends at row 139, so the highest line may start at 148.
    m_title->setGeometry(0, 40, width(), 70);
    m_subtitle->setGeometry(0, 110, width(), 30);
    if (m_browserShown) {
        m_browser->setGeometry(rect());
    }
    placeLines();
}

}  // namespace zr
