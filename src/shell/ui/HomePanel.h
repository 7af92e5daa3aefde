#pragma once

#include <QPixmap>
#include <QWidget>

#include "shell/HomeTexts.h"

class QLabel;

namespace zr {

class WebView;

/// The panel the program opens on, and "首页" brings back: a background picture, the program's
/// title, the texts of the bank, the lines rooms add (the practice room's "今日复习",
/// practice/ui/DailyReviewButton.cpp) and, on a connected machine, the configured news page.
class HomePanel : public QWidget {
    Q_OBJECT
public:
    HomePanel(const QString& programFolder, const QString& title, QWidget* parent);
    /// Places one label per text, named "sla" and its 0-based number.
    void addTexts(const QList<HomeText>& texts);
    /// Fills the panel with the web view and shows `address` in it.
    void showNews(const QString& address);
    /// Hides the web view a page put over the panel, so its texts and lines show.
    void hideNews();
    /// Adds a room's line to the column at the bottom right. Lines keep their own size and
    /// stand one above the other, the first lowest; a line that would cover a text of the
    /// bank ("题库版本：…") moves above it, and none covers the title, however small the
    /// panel. A hidden line takes no place. The lines stay above the news page.
    void addLine(QWidget* line);
    WebView* browser() const { return m_browser; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeLines();

    QPixmap m_background;
    QLabel* m_title;
    QLabel* m_subtitle;
    WebView* m_browser;
    bool m_browserShown = false;
    QList<QLabel*> m_texts;
    QList<QWidget*> m_lines;
};

}  // namespace zr
