#pragma once

#include <QString>
#include <array>
#include <optional>

namespace zr {

/// The three kinds of question a bank holds, in the order every list shows them.
enum class QuestionType { Single, Multiple, Judge };

/// All types in display order: single choice, multiple choice, true/false.
inline constexpr std::array<QuestionType, 3> kQuestionTypes{
    QuestionType::Single, QuestionType::Multiple, QuestionType::Judge};

/// Position of `type` in kQuestionTypes.
constexpr int typeIndex(QuestionType type) {
    return static_cast<int>(type);
}

/// One value for each type (single, multiple, true/false), indexed by the type itself, so
/// per-type figures never go through parallel arrays or positions.
template <class T>
struct PerType {
    std::array<T, 3> values{};

    T& operator[](QuestionType type) { return values[std::size_t(typeIndex(type))]; }
    const T& operator[](QuestionType type) const { return values[std::size_t(typeIndex(type))]; }
    auto begin() { return values.begin(); }
    auto end() { return values.end(); }
    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }
    bool operator==(const PerType&) const = default;
};

/// The stored p_type code: "1", "2" or "3".
QString typeCode(QuestionType type);

/// The shown name: "单选题", "多选题" or "判断题".
QString typeName(QuestionType type);

/// The type a stored code stands for; nullopt for any other text.
std::optional<QuestionType> typeFromCode(const QString& code);

/// The shown name of a stored code, empty for a code that is no known type (the windows show
/// nothing rather than guess).
QString typeNameForCode(const QString& code);

}  // namespace zr
