#pragma once

#include <QString>
#include <array>

#include "quiz/QuestionType.h"

namespace zr {

/// The font sizes the practice window lays out well; the font spinner offers exactly these.
inline constexpr int kMinFontSize = 9;
inline constexpr int kMaxFontSize = 16;

/// What "开始练习" hands to the attempt builder: the chosen chapter and the panel's fields as
/// the user left them. Texts stay texts here; the builder decides what it accepts.
struct PracticeSettings {
    QString chapterId;            ///< current_chapter_id
    QString attemptKind;          ///< "章节练习"
    PerType<QString> countTexts;  ///< Edit1, Edit2, Edit9
    bool paceTicked = true;       ///< CheckBox1
    QString paceText;             ///< Edit3
    bool randomOrder = true;      ///< CheckBox2
    QString fontText;             ///< Edit8
};

}  // namespace zr
