#pragma once

#include <QGroupBox>

class QLabel;

namespace zr {

/// The box " 考试信息 " (GroupBox2) of the exam window: the course (DBText8) and paper
/// (DBText10) of the record shown, the start time (Label8), the time left (Label9), the time
/// used (Label12) and whether the record is marked (Label14).
class TexInformationBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TexInformationBox(QWidget* parent = nullptr);

    void setNames(const QString& course, const QString& paper);
    void setStartTime(const QString& text);
    void setRemaining(const QString& text);
    void setUsed(const QString& text);
    /// "已标记" in red or "未标记" in white.
    void showMark(bool marked);

    QString course() const;
    QString paper() const;
    QString startTime() const;
    QString used() const;

private:
    QLabel* m_course;
    QLabel* m_paper;
    QLabel* m_startTime;
    QLabel* m_remaining;
    QLabel* m_used;
    QLabel* m_marked;
};

}  // namespace zr
