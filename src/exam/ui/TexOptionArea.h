#pragma once

#include <QScrollArea>
#include <QString>
#include <array>

#include "quiz/OptionTicks.h"

class QCheckBox;
class QLabel;

namespace zr {

/// The option area (ScrollBox1) of the exam window: tick boxes cb2 … cb7 ("A、" … "F、")
/// beside the word-wrapped option texts Label31 … Label36. Each label is 22 pixels high per
/// line its text takes at the label's width, and each starts 10 pixels below the one above.
class TexOptionArea : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kLineHeight = 22;
    static constexpr int kGap = 10;
    static constexpr int kFirstTop = 8;

    explicit TexOptionArea(QWidget* parent = nullptr);

    /// Shows the option texts; an option whose text is exactly "-" hides box and label.
    void showOptions(const std::array<QString, kOptionCount>& texts);
    void setTicks(const OptionTicks& ticks);
    OptionTicks ticks() const;
    void setTextPointSize(int points);

    QCheckBox* box(int option) const { return m_boxes[std::size_t(option)]; }
    QLabel* label(int option) const { return m_labels[std::size_t(option)]; }

    /// The lines `text` takes word-wrapped at `width` pixels in `font`; at least 1.
    static int lineCount(const QFont& font, const QString& text, int width);

Q_SIGNALS:
    /// The user clicked the box of `option` (0 for A); the box has flipped.
    void optionClicked(int option);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    QWidget* m_content;
    std::array<QCheckBox*, kOptionCount> m_boxes{};
    std::array<QLabel*, kOptionCount> m_labels{};
};

}  // namespace zr
