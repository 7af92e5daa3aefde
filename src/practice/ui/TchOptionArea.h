#pragma once

#include <QScrollArea>
#include <QString>
#include <array>

#include "quiz/OptionTicks.h"

class QCheckBox;
class QLabel;

namespace zr {

/// The option area (ScrollBox1) of the practice window: the check boxes da1 … df1 ("A、" …
/// "F、") with the option texts Label59 … Label64 beside them, one option under the other.
/// Each option is as high as the lines its text takes at a fixed measuring width, so long
/// options push the ones below them down instead of running into them.
class TchOptionArea : public QScrollArea {
    Q_OBJECT
public:
    /// Width at which an option text is measured for its line count.
    static constexpr int kMeasureWidth = 665;
    /// Height of one line of option text.
    static constexpr int kLineHeight = 22;
    /// Space between the end of one option and the start of the next.
    static constexpr int kGap = 10;
    /// Where the first option starts.
    static constexpr int kFirstTop = 10;

    explicit TchOptionArea(QWidget* parent = nullptr);

    /// Shows the texts of a question's options; an option that is not visible hides its box
    /// and label but keeps its place in the layout.
    void showOptions(const std::array<QString, kOptionCount>& texts,
                     const std::array<bool, kOptionCount>& visible);
    /// Ticks the boxes as `ticks` says.
    void setTicks(const OptionTicks& ticks);
    /// The ticked state of the boxes A to F.
    OptionTicks ticks() const;
    /// The point size of the option texts and their boxes.
    void setTextPointSize(int points);

    QCheckBox* box(int option) const { return m_boxes[option]; }
    QLabel* label(int option) const { return m_labels[option]; }

    /// The lines `text` takes when word-wrapped at kMeasureWidth in `font`; 0 for no text.
    static int lineCount(const QFont& font, const QString& text);
    /// The height of one line of option text in `font`: kLineHeight, unless the font's own
    /// line spacing needs more, as large practice fonts do.
    static int lineHeight(const QFont& font);

Q_SIGNALS:
    /// The user clicked the box of `option` (0 for A) or its text; the box has flipped.
    void optionClicked(int option);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();

    QWidget* m_content;
    std::array<QCheckBox*, kOptionCount> m_boxes{};
    std::array<QLabel*, kOptionCount> m_labels{};
};

}  // namespace zr
