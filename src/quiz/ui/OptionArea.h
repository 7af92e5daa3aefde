#pragma once

#include <QScrollArea>
#include <QString>
#include <array>

#include "quiz/OptionTicks.h"

class QCheckBox;
class QLabel;

namespace zr {

/// What the practice and exam windows' option areas do not share: the names of their boxes
/// and texts, and where they stand.
struct OptionAreaLook {
    std::array<QString, kOptionCount> boxNames;
    std::array<QString, kOptionCount> labelNames;
    int boxLeft = 14;
    int labelLeft = 64;
    /// The option texts stop this far before the right edge of the area.
    int rightMargin = 20;
    int firstTop = 10;
    /// Width at which a text is measured for its line count; 0 measures at the text's own.
    int measureWidth = 0;
};

/// The option area (ScrollBox1) of a question window: the check boxes "A、" … "F、" with the
/// option texts beside them, one option under the other. Each option is as high as the lines
/// its text takes, so long options push the ones below them down instead of running into
/// them. A click on a text ticks as a click on its box does.
class OptionArea : public QScrollArea {
    Q_OBJECT
public:
    /// Height of one line of option text.
    static constexpr int kLineHeight = 22;
    /// Space between the end of one option and the start of the next.
    static constexpr int kGap = 10;

    explicit OptionArea(const OptionAreaLook& look, QWidget* parent = nullptr);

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

    QCheckBox* box(int option) const { return m_boxes[std::size_t(option)]; }
    QLabel* label(int option) const { return m_labels[std::size_t(option)]; }
    /// The width at which option texts are measured for their line count.
    int measureWidth() const;

    /// The lines `text` takes when word-wrapped at `width` in `font`; 0 for no text.
    static int lineCount(const QFont& font, const QString& text, int width);
    /// The height of one line of option text in `font`: kLineHeight, unless the font's own
    /// line spacing needs more, as large fonts do.
    static int lineHeight(const QFont& font);

Q_SIGNALS:
    /// The user clicked the box of `option` (0 for A) or its text; the box has flipped.
    void optionClicked(int option);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int labelWidth() const;
    void relayout();

    OptionAreaLook m_look;
    QWidget* m_content;
    std::array<QCheckBox*, kOptionCount> m_boxes{};
    std::array<QLabel*, kOptionCount> m_labels{};
};

}  // namespace zr
