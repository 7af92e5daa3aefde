/*
 * Shows one exam record: heading line, question text, options and answers. The window pushes a
 * record in through showRecord() and sets the status line, the banner and the ticks separately;
 * nothing here reads the bank or changes the attempt. The three heading labels and the two panels
 * are placed by arrange(), while the contents of each panel follow a layout of their own.
 * typeText() hands back the type word on display, which the window uses when an option is clicked.
 */
#include "exam/ui/TexQuestionArea.h"

#include <QVBoxLayout>
#include <algorithm>

#include "exam/ExamRecordSet.h"
#include "exam/ui/NamedControls.h"
#include "exam/ui/TexAnswerBox.h"
#include "quiz/QuestionType.h"
#include "quiz/ui/OptionArea.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kGap = 10;

// The option boxes cb2 … cb7 with their texts Label31 … Label36, measured at their own width.
OptionAreaLook optionLook() {
    OptionAreaLook look;
    for (int i = 0; i < kOptionCount; ++i) {
        // Option 0 becomes cb2 with Label31, option 5 would be cb7 with Label36.
        look.boxNames[std::size_t(i)] = u"cb%1"_s.arg(i + 2);
        look.labelNames[std::size_t(i)] = u"Label%1"_s.arg(31 + i);
    }
    look.boxLeft = 12;
    look.labelLeft = 60;
    look.rightMargin = 10;
    look.firstTop = 8;
    return look;
}

// A true/false answer is stored as a letter: "A" reads 对, anything else 错.
QString answerText(const QString& code, const QString& value) {
    if (code == typeCode(QuestionType::Judge)) {
        return value == u"A"_s ? u"对"_s : u"错"_s;
    }
    return value;
}

}  // namespace

TexQuestionArea::TexQuestionArea(QWidget* parent) : QWidget(parent) {
    m_type = namedLabel(u"Label1"_s, QString(), this);
    m_status = namedLabel(u"Label3"_s, QString(), this);
    m_banner = namedLabel(u"Image3"_s, QString(), this);

    m_questionPanel = new QWidget(this);
    m_questionPanel->setObjectName(u"Panel6"_s);
    // Lets the window's style sheet paint this panel's background and border.
    m_questionPanel->setAttribute(Qt::WA_StyledBackground);
    auto* questionLayout = new QVBoxLayout(m_questionPanel);
    questionLayout->addWidget(namedLabel(u"Label2"_s, u"题干:"_s, m_questionPanel));
    m_question = namedMemo(u"DBMemo1"_s, m_questionPanel);
    m_question->setAccessibleName(u"题目"_s);
    questionLayout->addWidget(m_question);

    m_optionsPanel = new QWidget(this);
    m_optionsPanel->setObjectName(u"Panel3"_s);
    m_optionsPanel->setAttribute(Qt::WA_StyledBackground);
    auto* optionsLayout = new QVBoxLayout(m_optionsPanel);
    optionsLayout->addWidget(namedLabel(u"Label4"_s, u"备选答案"_s, m_optionsPanel));
    m_options = new OptionArea(optionLook(), m_optionsPanel);
    // The options take all spare height, so they grow when the answer box below is hidden and
    // shrink when it is shown.
    optionsLayout->addWidget(m_options, 1);
    m_answerBox = new TexAnswerBox(m_optionsPanel);
    optionsLayout->addWidget(m_answerBox);
}

void TexQuestionArea::showRecord(const ExamRecord& record) {
    const QString word = typeNameForCode(record.type);
    // A type code without a word leaves the former heading in place.
    if (!word.isEmpty()) {
        m_type->setText(word);
    }
    m_question->setPlainText(record.text);
    std::array<bool, kOptionCount> shown{};
    // An option the bank writes as "-" is not part of the question.
    std::ranges::transform(record.options, shown.begin(),
                           [](const QString& t) { return t != u"-"; });
    m_options->showOptions(record.options, shown);
    // The answers are filled in even while the box is hidden, so showing it later needs no further
    // call. Both the right answer and the candidate's own pass through answerText().
    m_answerBox->showAnswer(answerText(record.type, record.correctAnswer), record.explanation,
                            answerText(record.type, record.answer));
}

void TexQuestionArea::showNoRecord() {
    m_question->clear();
    // The empty flags are all false, so every option is hidden.
    m_options->showOptions({}, {});
}

void TexQuestionArea::setStatus(const QString& text) {
    m_status->setText(text);
}

void TexQuestionArea::setBanner(const QPixmap& picture) {
    m_banner->setPixmap(picture);
}

QString TexQuestionArea::typeText() const {
    return m_type->text();
}

void TexQuestionArea::setTextPointSize(int points) {
    QFont text = font();
    text.setPointSize(points);
    m_question->setFont(text);
    m_answerBox->setTextPointSize(points);
    m_options->setTextPointSize(points);
}

// At a width of 754 the status line runs from 130 for 754 - 130 - 160 = 464 pixels and ends 10
// before the banner at 604. The caller must size the area first, since the options box takes what
// height() leaves.
void TexQuestionArea::arrange(int questionTop, int questionHeight) {
    const int w = width();
    m_type->setGeometry(0, 8, 120, 32);
    m_status->setGeometry(130, 8, qMax(0, w - 130 - 160), 32);
    m_banner->setGeometry(w - 150, 4, 150, 40);
    m_questionPanel->setGeometry(0, questionTop, w, questionHeight);
    // For a question box at 58 and 170 high this gives 58 + 170 + 10 = 238.
    const int optionsTop = questionTop + questionHeight + kGap;
    m_optionsPanel->setGeometry(0, optionsTop, w, height() - optionsTop);
}

}  // namespace zr
