/*
 * Writes the rows of a question bank straight into its tables and supplies the values tests
 * compare with. fillStandard() takes its ids from standardIds() and its answers from
 * standardAnswer(), so a test that asks those two functions gets what was written. The bank object
 * keeps just a reference to the database, which has to outlive it.
 */
#include "PracticeBank.h"

using namespace Qt::StringLiterals;

namespace zr::test {

PracticeSettings chapterSettings(const QString& single, const QString& multiple,
                                 const QString& judge) {
    PracticeSettings settings;
    settings.chapterId = QStringLiteral("C1");
    settings.attemptKind = QStringLiteral("章节练习");
    settings.countTexts = {{single, multiple, judge}};
    settings.paceTicked = true;
    settings.paceText = QStringLiteral("30");
    settings.randomOrder = false;
    settings.fontText = QStringLiteral("12");
    return settings;
}

namespace {

// Numbers are padded to two digits: S with 10 gives S10, S09 and so on down to S01.
QStringList countingDown(QChar prefix, int n) {
    QStringList ids;
    for (int i = n; i >= 1; --i) {
        ids << prefix + QString::number(i).rightJustified(2, u'0');
    }
    return ids;
}

}  // namespace

void PracticeBank::addCourse(const QString& id, const QString& name) {
    m_db.exec(u"insert into ma_id values (?, ?, ?, ?)"_s, {id, name, u"0"_s, u"0"_s});
}

void PracticeBank::addChapter(const QString& id, const QString& name, const QString& course,
                              const QString& kind) {
    m_db.exec(u"insert into cap_id values (?, ?, ?, ?)"_s, {id, name, course, kind});
}

void PracticeBank::addQuestion(const QString& chapter, const QString& id, QuestionType type,
                               const QString& answer, double score, const QStringList& options) {
    QStringList six = options;
    // A list of any length but six is replaced as a whole, so a partial list is not filled up but
    // lost. The dash stands for an absent option.
    if (six.size() != 6) {
        six = QStringList{u"选项A "_s + id, u"选项B "_s + id, u"选项C "_s + id,
                          u"选项D "_s + id, u"-"_s,           u"-"_s};
    }
    QVariantList values{chapter, id, typeCode(type), QString(u"题目 "_s + id)};
    for (const QString& option : six) {
        values << option;
    }
    // The insert names no columns, so order and number matter: four values, six options, then
    // these five make the fifteen placeholders.
    values << answer << QString(u"解析 "_s + id) << false << false << score;
    m_db.exec(u"insert into ex_page_id values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
              values);
}

QStringList PracticeBank::standardIds(QuestionType type) {
    switch (type) {
        case QuestionType::Single:
            return countingDown(u'S', 10);
        case QuestionType::Multiple:
            return countingDown(u'M', 5);
        case QuestionType::Judge:
            return countingDown(u'J', 6);
    }
    return {};
}

// The answer follows from the number in the id. For single questions the remainder by 4 picks the
// letter: S10 gives 2, so C, and S09 gives 1, so B. True/false questions have A for odd numbers
// and B for even. The id must not be empty, as its first character is read.
QString PracticeBank::standardAnswer(const QString& id) {
    const int number = id.mid(1).toInt();
    switch (id.at(0).unicode()) {
        case u'S':
            return QString(QChar(char16_t(u'A' + number % 4)));
        case u'M':
            return u"ABD"_s;
        default:
            return number % 2 ? u"A"_s : u"B"_s;
    }
}

void PracticeBank::fillStandard() {
    addCourse(u"M1"_s, u"计算机基础"_s);
    addChapter(u"C1"_s, u"第一章 计算机概述"_s, u"M1"_s);
    addChapter(u"P1"_s, u"模拟试卷一"_s, u"M1"_s, u"2"_s);
    addChapter(u"C2"_s, u"第二章 操作系统"_s, u"M1"_s);
    const QStringList judgeOptions{u"对"_s, u"错"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s};
    // A round writes the next question of each type that has one left. Round 0 writes S10, M05 and
    // J06; the multiple ones end after round 4 and the true/false ones after round 5, so the last
    // four rounds add single questions alone.
    for (int round = 0; round < 10; ++round) {
        for (QuestionType type : kQuestionTypes) {
            const QStringList ids = standardIds(type);
            if (round < ids.size()) {
                const QString& id = ids.at(round);
                addQuestion(u"C1"_s, id, type, standardAnswer(id), 0.5,
                            type == QuestionType::Judge ? judgeOptions : QStringList{});
            }
        }
        if (round == 0) {
            // Questions of other chapters between those of C1: the picks must stay in C1.
            addQuestion(u"C2"_s, u"X1"_s, QuestionType::Single, u"A"_s);
            addQuestion(u"P1"_s, u"X2"_s, QuestionType::Judge, u"B"_s);
            addQuestion(u"C2"_s, u"X3"_s, QuestionType::Multiple, u"AC"_s, 1.0);
        }
    }
}

qint64 PracticeBank::rowCount(const QString& table) {
    // A table name cannot be bound; the tests pass only names of the bank's own tables.
    return m_db.scalar(u"select count(*) from "_s + table).toLongLong();
}

QStringList PracticeBank::texts(const QString& sql, const QVariantList& params) {
    QStringList values;
    Statement rows = m_db.prepare(sql, params);
    while (rows.next()) {
        values << rows.text(0);
    }
    return values;
}

OptionTicks ticksOf(const QString& letters) {
    OptionTicks ticks{};
    for (QChar letter : letters) {
        // The distance from A is the index: ABD sets 0, 1 and 3. Letters must be capitals within
        // the range of options.
        ticks[std::size_t(letter.unicode() - u'A')] = true;
    }
    return ticks;
}

QString wrongAnswer(const QString& right) {
    // B is also wrong for an answer of several letters such as ABD, since one letter cannot match
    // it.
    return right == u"B"_s ? u"A"_s : u"B"_s;
}

}  // namespace zr::test
