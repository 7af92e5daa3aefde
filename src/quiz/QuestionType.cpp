/*
 * Maps question types to their stored codes and shown names, and codes back to types by trying
 * typeCode on each type.
 */
#include "quiz/QuestionType.h"

using namespace Qt::StringLiterals;

namespace zr {

QString typeCode(QuestionType type) {
    // Codes start at 1 and positions at 0, so Judge at position 2 gives "3".
    return QString::number(typeIndex(type) + 1);
}

QString typeName(QuestionType type) {
    switch (type) {
        case QuestionType::Single:
            return u"单选题"_s;
        case QuestionType::Multiple:
            return u"多选题"_s;
        case QuestionType::Judge:
            return u"判断题"_s;
    }
    return {};
}

std::optional<QuestionType> typeFromCode(const QString& code) {
    for (QuestionType type : kQuestionTypes) {
        // Compared as text, so "01" matches nothing.
        if (code == typeCode(type)) {
            return type;
        }
    }
    return std::nullopt;
}

QString typeNameForCode(const QString& code) {
    const std::optional<QuestionType> type = typeFromCode(code);
    return type ? typeName(*type) : QString();
}

}  // namespace zr
