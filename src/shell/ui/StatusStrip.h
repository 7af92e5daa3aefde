#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace zr {

/// The status bar of the main window: three text panels of 200 and 500 pixels and one that
/// takes the rest, in the configured colour.
class StatusStrip : public QWidget {
    Q_OBJECT
public:
    StatusStrip(const QColor& colour, QWidget* parent);
    void setText(int panel, const QString& text);
    QString text(int panel) const;

private:
    QList<QLabel*> m_panels;
};

}  // namespace zr
