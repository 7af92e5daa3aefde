/*
 * Holds the state of a practice setup panel (texts, ticks, locks and limits) and keeps its fields
 * consistent with one another. Changes to ticks and counts go through setAllChecked,
 * setTypeChecked and setCountText, which reach one another by way of countRule. Each of the three
 * returns at once when its value is unchanged, and that ends the recursion. Showing a chapter
 * fills the fields and their limits, and settings later hands the texts on as they stand.
 */
#include "practice/PracticeSetup.h"

#include "platform/WholeNumber.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kZero = u"0"_s;
constexpr int kDefaultFontSize = 12;

}  // namespace

PracticeSetup::PracticeSetup()
    : m_totalText(kZero),
      m_typeCount{kZero, kZero, kZero},
      m_points{u"题"_s, u"题"_s, u"题"_s},
      m_fontText(QString::number(kDefaultFontSize)),
      m_previewSize(kDefaultFontSize) {
    // "全部习题" starts ticked, so the type boxes are ticked and locked with the fields.
    for (BoxState& box : m_type) {
        box.enabled = false;
    }
}

void PracticeSetup::openPanel(const QString& autoTime) {
    m_paceText = autoTime;
    setAllChecked(true);
    // Stays off until showChapter is given a chapter that has questions.
    m_startEnabled = false;
    m_typeCount = {kZero, kZero, kZero};
}

void PracticeSetup::showCourse(bool hasChapters) {
    m_chapterListVisible = hasChapters;
    if (!hasChapters) {
        m_chapterText.clear();
        return;
    }
    m_chapterText = u"请选择章节..."_s;
    m_totalText = kZero;
}

void PracticeSetup::showChapter(const QString& chapterId, const QString& chapterName,
                                const QuestionCounts& counts, const PointsTexts& points) {
    m_chapterId = chapterId;
    m_chapterText = chapterName;
    m_totalText = QString::number(counts.total);
    if (counts.total > 0) {
        // The ticks are set before the counts are filled in, since a count of 0 in the loop below
        // has to be able to untick them again.
        setAllChecked(true);
        m_all.enabled = true;
        // Needed besides the call above, which does nothing when "全部习题" was already ticked and
        // would leave an unticked type box as it was.
        for (QuestionType type : kQuestionTypes) {
            setTypeChecked(type, true);
        }
        m_startEnabled = true;
        for (QuestionType type : kQuestionTypes) {
            const QString count = QString::number(counts.byType[type]);
            m_typeCount[type] = count;
            m_points[type] = u"题,每题"_s + points[type];
            if (m_count[type].text == count) {
                // A field that already shows this count raises no change, yet a chapter
                // without questions of a type must always end with "全部习题" unticked and
                // the counts editable, whatever the previous chapter left in the field.
                countRule(type);
            } else {
                setCountText(type, count);
            }
            m_count[type].maximum = counts.byType[type];
        }
        return;
    }
    // The zeros go in before the boxes are ticked: replacing another text with 0 runs countRule,
    // which unticks "全部习题" and unlocks the fields.
    for (QuestionType type : kQuestionTypes) {
        m_typeCount[type] = kZero;
        m_points[type] = u"题"_s;
        setCountText(type, kZero);
    }
    setAllChecked(true);
    for (QuestionType type : kQuestionTypes) {
        setTypeChecked(type, true);
    }
    // With no questions to choose from, "全部习题" is locked too, until a chapter with questions is
    // shown.
    m_all.enabled = false;
    for (QuestionType type : kQuestionTypes) {
        m_type[type].enabled = false;
        m_count[type].enabled = false;
        m_count[type].maximum = 0;
    }
    m_startEnabled = false;
}

void PracticeSetup::tickAll(bool ticked) {
    if (m_all.enabled) {
        setAllChecked(ticked);
    }
}

void PracticeSetup::clickAllCaption() {
    setAllChecked(!m_all.checked);
}

void PracticeSetup::tickType(QuestionType type, bool ticked) {
    if (m_type[type].enabled) {
        setTypeChecked(type, ticked);
    }
}

void PracticeSetup::editCount(QuestionType type, const QString& text) {
    if (m_count[type].enabled) {
        setCountText(type, text);
    }
}

bool PracticeSetup::editFont(const QString& text) {
    // The text is kept even when it is not a usable size, so settings passes on what was typed,
    // while the preview stays at the last valid size.
    m_fontText = text;
    const std::optional<int> size = parseWholeNumber(text);
    if (!size || *size <= 0) {
        return false;
    }
    m_previewSize = *size;
    return true;
}

qint64 PracticeSetup::questionsAsked() const {
    qint64 questions = 0;
    for (QuestionType type : kQuestionTypes) {
        questions += boundedCount(m_count[type].text, m_count[type].maximum);
    }
    return questions;
}

PracticeSettings PracticeSetup::settings(const QString& attemptKind) const {
    PracticeSettings settings;
    settings.chapterId = m_chapterId;
    settings.attemptKind = attemptKind;
    for (QuestionType type : kQuestionTypes) {
        // The text goes out as typed, without the limit that questionsAsked applies.
        settings.countTexts[type] = m_count[type].text;
    }
    settings.paceTicked = m_paceTicked;
    settings.paceText = m_paceText;
    settings.randomOrder = m_randomTicked;
    settings.fontText = m_fontText;
    return settings;
}

void PracticeSetup::setAllChecked(bool checked) {
    if (m_all.checked == checked) {
        return;
    }
    m_all.checked = checked;
    // Either way the type boxes end ticked; only the lock differs. The fields keep their texts.
    for (QuestionType type : kQuestionTypes) {
        setTypeChecked(type, true);
        m_type[type].enabled = !checked;
        m_count[type].enabled = !checked;
    }
}

void PracticeSetup::setTypeChecked(QuestionType type, bool checked) {
    BoxState& box = m_type[type];
    if (box.checked == checked) {
        return;
    }
    // Stored before the count is cleared, because setCountText can call back here through
    // countRule and must find the box already unticked. Ticking does not bring a count back: a
    // type unticked and ticked again still shows 0.
    box.checked = checked;
    if (!checked) {
        setCountText(type, kZero);
    }
}

void PracticeSetup::setCountText(QuestionType type, const QString& text) {
    CountFieldState& field = m_count[type];
    if (field.text == text) {
        return;
    }
    field.text = text;
    countRule(type);
}

void PracticeSetup::countRule(QuestionType type) {
    // The comparison is with the exact text "0", so an empty field or "00" ticks the type.
    if (m_count[type].text == kZero) {
        setTypeChecked(type, false);
        // If "全部习题" was ticked, this ticks all type boxes again, including the one just unticked.
        // For a new chapter with counts 5, 0 and 0, the second type therefore ends ticked, while
        // the third finds "全部习题" already unticked and stays unticked.
        setAllChecked(false);
    } else {
        setTypeChecked(type, true);
    }
}

}  // namespace zr
