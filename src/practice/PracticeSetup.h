#pragma once

#include <QString>
#include <array>

#include "practice/ChapterCatalog.h"
#include "practice/PracticeSettings.h"
#include "quiz/QuestionType.h"

namespace zr {

/// Points texts shown beside the per-type counts (display only; scoring uses p_score).
using PointsTexts = PerType<QString>;

/// The points texts of a bank whose settings name none.
inline const PointsTexts kDefaultPointsTexts{
    {QStringLiteral("0.5分"), QStringLiteral("1分"), QStringLiteral("0.5分")}};

/// A check box as the panel shows it.
struct BoxState {
    bool checked = true;
    bool enabled = true;
    bool operator==(const BoxState&) const = default;
};

/// A count field with its spinner.
struct CountFieldState {
    QString text = QStringLiteral("0");
    bool enabled = false;
    int maximum = 0;  ///< the spinner's upper end; typing above it is still accepted
    bool operator==(const CountFieldState&) const = default;
};

/// The settings of the chapter-practice panel as a state object. The panel's controls are
/// linked by rules that fire whenever a box's tick or a field's text changes, also when one
/// rule sets another control, so the rules run in chains. Keeping them here lets the window
/// forward each user event and then copy every state back onto its controls.
class PracticeSetup {
public:
    PracticeSetup();

    // ---- steps of the panel ----

    /// The panel is opened: the pace field takes `autoTime`, "全部习题" is ticked (locking
    /// the counts with their texts), the start button is disabled and the type counts read "0".
    void openPanel(const QString& autoTime);

    /// A course was chosen; `hasChapters` tells whether its chapter list has buttons.
    void showCourse(bool hasChapters);

    /// A chapter was chosen: its name, its question counts and the points texts.
    void showChapter(const QString& chapterId, const QString& chapterName,
                     const QuestionCounts& counts, const PointsTexts& points = kDefaultPointsTexts);

    // ---- user events ----

    /// The user ticked or unticked "全部习题" (CheckBox9); ignored while it is disabled.
    void tickAll(bool ticked);
    /// A click on the caption "全部习题" (Label165) flips the box, enabled or not.
    void clickAllCaption();
    /// The user ticked or unticked the box of a type; ignored while it is disabled.
    void tickType(QuestionType type, bool ticked);
    /// The user typed into a count field or used its spinner; ignored while it is disabled.
    void editCount(QuestionType type, const QString& text);
    /// The user changed the font field; the preview follows a positive whole number and keeps
    /// its size otherwise. Returns whether the preview took the text.
    bool editFont(const QString& text);
    /// The pace box (CheckBox1), pace field (Edit3) and random-order box (CheckBox2) have no
    /// rules of their own; the builder reads them.
    void tickPace(bool ticked) { m_paceTicked = ticked; }
    void editPace(const QString& text) { m_paceText = text; }
    void tickRandom(bool ticked) { m_randomTicked = ticked; }

    // ---- resulting states ----

    const BoxState& allBox() const { return m_all; }  ///< CheckBox9
    const BoxState& typeBox(QuestionType t) const { return m_type[t]; }
    const CountFieldState& countField(QuestionType t) const { return m_count[t]; }
    bool startEnabled() const { return m_startEnabled; }      ///< sd1
    const QString& totalText() const { return m_totalText; }  ///< Label12
    /// Label98, Label145, Label146.
    const QString& typeCountText(QuestionType t) const { return m_typeCount[t]; }
    /// Label95, Label96, Label97.
    const QString& pointsText(QuestionType t) const { return m_points[t]; }
    const QString& chapterText() const { return m_chapterText; }      ///< Label15
    bool chapterListVisible() const { return m_chapterListVisible; }  ///< gb3
    const QString& chapterId() const { return m_chapterId; }          ///< current_chapter_id
    bool paceTicked() const { return m_paceTicked; }
    const QString& paceText() const { return m_paceText; }
    bool randomTicked() const { return m_randomTicked; }
    const QString& fontText() const { return m_fontText; }  ///< Edit8
    int previewFontSize() const { return m_previewSize; }   ///< Label94

    /// How many questions the counts ask for, each at most its spinner's upper end.
    qint64 questionsAsked() const;
    /// The settings that "开始练习" hands to the attempt builder.
    PracticeSettings settings(const QString& attemptKind = QStringLiteral("章节练习")) const;

private:
    // Setters that behave like the controls: a change fires the control's rule, setting the
    // same value fires nothing.
    void setAllChecked(bool checked);
    void setTypeChecked(QuestionType type, bool checked);
    void setCountText(QuestionType type, const QString& text);
    void countRule(QuestionType type);

    BoxState m_all;
    PerType<BoxState> m_type;
    PerType<CountFieldState> m_count;
    bool m_startEnabled = false;
    QString m_totalText;
    PerType<QString> m_typeCount;
    PerType<QString> m_points;
    QString m_chapterText;
    bool m_chapterListVisible = false;
    QString m_chapterId;
    bool m_paceTicked = true;
    QString m_paceText;
    bool m_randomTicked = true;
    QString m_fontText;
    int m_previewSize = 12;
};

}  // namespace zr
