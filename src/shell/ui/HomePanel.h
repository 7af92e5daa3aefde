#pragma once

#include <QPixmap>
#include <QWidget>

#include "shell/HomeTexts.h"

class QLabel;

namespace zr {

class WebView;

/// The panel the program opens on: a background picture, the program's title, the texts of
/// the bank and, on a connected machine, the configured news page.
class HomePanel : public QWidget {
    Q_OBJECT
public:
    HomePanel(const QString& programFolder, const QString& title, QWidget* parent);
    /// Places one label per text, named "sla" and its 0-based number.
    void addTexts(const QList<HomeText>& texts);
    /// Fills the panel with the web view and shows `address` in it.
    void showNews(const QString& address);
    WebView* browser() const { return m_browser; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap m_background;
    QLabel* m_title;
    QLabel* m_subtitle;
    WebView* m_browser;
    bool m_browserShown = false;
};

}  // namespace zr
