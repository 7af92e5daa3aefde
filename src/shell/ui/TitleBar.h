#pragma once

#include <QPixmap>
#include <QWidget>

class QToolButton;

namespace zr {

/// The title bar of the frameless main window: a picture that drags the window, and the
/// minimise, maximise/restore and close buttons from right to left.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    TitleBar(const QString& programFolder, QWidget* parent);
    /// Shows the restore picture while maximised and the maximise picture otherwise.
    void showMaximised(bool maximised);

Q_SIGNALS:
    void minimiseClicked();
    void maximiseClicked();
    void closeClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* frameButton(const QString& name, const QString& hint, const QString& picture);

    QString m_skin;
    QToolButton* m_maximise;
    bool m_maximised = false;
    QPixmap m_background;  // stretched under the drag area and the buttons
};

}  // namespace zr
