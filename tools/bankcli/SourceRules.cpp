#include "SourceRules.h"

using namespace Qt::StringLiterals;

namespace zr::bankio {

namespace {

QStringList words(const QString& list) {
    return list.split(u' ', Qt::SkipEmptyParts);
}

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

QString chapterProblem(const QHash<QString, QString>& row) {
    const QString kind = row.value(u"m_type"_s);
    if (kind != u"1"_s && kind != u"2"_s) {
        return u"m_type must be \"1\" (chapter) or \"2\" (paper), not "_s + quoted(kind);
    }
    return {};
}

// The windows judge an answer by comparing letter strings, so the stored answer must be in
// exactly the form they build: each ticked letter once, in letter order.
QString answerProblem(const QString& type, const QString& answer) {
    if (answer.isEmpty()) {
        return u"p_anwser is empty"_s;
    }
    for (qsizetype i = 0; i < answer.size(); ++i) {
        const QChar letter = answer[i];
        const bool inRange = letter >= u'A' && letter <= u'F';
        if (!inRange || (i > 0 && letter <= answer[i - 1])) {
            return u"p_anwser "_s + quoted(answer) +
                   u" must be letters A to F in increasing order, each once"_s;
        }
    }
    if (type == u"1"_s && answer.size() != 1) {
        return u"a single-choice question has one answer letter, not "_s + quoted(answer);
    }
    if (type == u"3"_s && answer != u"A"_s && answer != u"B"_s) {
        return u"a true/false answer is \"A\" (true) or \"B\" (false), not "_s + quoted(answer);
    }
    return {};
}

QString questionProblem(const QHash<QString, QString>& row) {
    const QString type = row.value(u"p_type"_s);
    if (type != u"1"_s && type != u"2"_s && type != u"3"_s) {
        return u"p_type must be \"1\" (single choice), \"2\" (multiple choice) or \"3\" "
               u"(true/false), not "_s +
               quoted(type);
    }
    const QString answer = row.value(u"p_anwser"_s);
    if (QString problem = answerProblem(type, answer); !problem.isEmpty()) {
        return problem;
    }
    // An option the question does not have holds "-"; a missing column or an empty field
    // is no option either, and a right answer the user cannot tick would be unreachable.
    for (const QChar letter : answer) {
        const QString column = u"p_"_s + letter.toLower();
        const QString option = row.value(column);
        if (option.isEmpty() || option == u"-"_s) {
            return u"answer letter %1 names option %2, which the question does not have (%3)"_s
                .arg(letter)
                .arg(column, option.isEmpty() ? u"empty"_s : quoted(option));
        }
    }
    return {};
}

}  // namespace

TableRules tableRules(const QString& table) {
    static const QHash<QString, TableRules> rules{
        {u"ma_id"_s, {words(u"m_id m_name m_speaker m_down"_s), {u"m_id"_s}, {}}},
        {u"cap_id"_s,
         {words(u"c_id c_name m_id m_type"_s),
          {u"c_id"_s},
          {{u"m_id"_s, u"ma_id"_s, u"course"_s}}}},
        {u"ex_page_id"_s,
         {words(u"c_id p_id p_type p_subject_name p_anwser p_score"_s),
          {u"p_id"_s},
          {{u"c_id"_s, u"cap_id"_s, u"chapter or paper"_s}}}},
        {u"test_page"_s,
         {words(u"page_id p_id"_s),
          words(u"page_id p_id"_s),
          {{u"p_id"_s, u"ex_page_id"_s, u"question"_s}}}},
        {u"page_total"_s, {{u"page_id"_s}, {u"page_id"_s}, {}}},
        {u"tmp_id"_s, {{u"p_id"_s}, {}, {{u"p_id"_s, u"ex_page_id"_s, u"question"_s}}}},
        {u"user_logon"_s, {{u"user_name"_s}, {}, {}}},
        {u"soft_text"_s, {words(u"name s_left s_top"_s), {u"name"_s}, {}}},
        {u"ks_ad"_s, {words(u"ks_way ks_url ks_type"_s), words(u"ks_way ks_url"_s), {}}},
        {u"ks_dg"_s, {words(u"ks_name ks_url ks_type"_s), words(u"ks_name ks_url"_s), {}}},
        {u"ks_net"_s,
         {words(u"c_id n_id n_name n_speaker n_url n_file"_s),
          words(u"c_id n_id n_name"_s),
          {{u"c_id"_s, u"cap_id"_s, u"chapter"_s}}}},
    };
    // The working table tmp is a copy of four others; it has nothing of its own to check.
    return rules.value(table);
}

QString contentProblem(const QString& table, const QHash<QString, QString>& row) {
    if (table == u"cap_id"_s) {
        return chapterProblem(row);
    }
    if (table == u"ex_page_id"_s) {
        return questionProblem(row);
    }
    return {};
}

}  // namespace zr::bankio
