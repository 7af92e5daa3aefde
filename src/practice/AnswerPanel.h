#pragma once

#include <QString>

namespace zr {

/// The answer panel (Panel5) of the practice window with its two buttons: "显示答案"
/// (SpeedButton9) opens it for one question, "显示全部答案和解析" (SpeedButton6) keeps it open
/// across moves. The captions are the state.
class AnswerPanel {
public:
    explicit AnswerPanel(bool visible = false) : m_visible(visible) {}

    /// A click on SpeedButton9: shows or hides the panel.
    void toggleOne();
    /// A click on SpeedButton6: shows or hides the answers of all questions.
    void toggleAll();
    /// Before a move by next or previous: a panel opened for one question closes; in the
    /// show-all state it stays open.
    void beforeMove();

    bool visible() const { return m_visible; }
    const QString& oneCaption() const { return m_oneCaption; }  ///< SpeedButton9
    const QString& allCaption() const { return m_allCaption; }  ///< SpeedButton6

private:
    bool m_visible;
    QString m_oneCaption = QStringLiteral("显示答案");
    QString m_allCaption = QStringLiteral("显示全部答案和解析");
};

}  // namespace zr
