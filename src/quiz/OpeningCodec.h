#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>

#include "quiz/AttemptResume.h"

namespace zr {

/// Writes a window's opening as one JSON object, field by field. A room lists its fields once,
/// in a function template that takes either this or OpeningReader, so what is kept for a
/// resume and what is read back cannot drift apart.
class OpeningWriter {
public:
    void text(const QString& name, QString& value) { m_object[name] = value; }
    void number(const QString& name, int& value, int, int) { m_object[name] = value; }
    void choice(const QString& name, int& value, int) { m_object[name] = value; }
    void fraction(const QString& name, double& value) { m_object[name] = value; }
    void flag(const QString& name, bool& value) { m_object[name] = value; }
    void texts(const QString& name, QStringList& values);
    void check(bool) {}

    QByteArray data() const;

private:
    QJsonObject m_object;
};

/// Reads an opening OpeningWriter wrote. A field that is missing or of another type makes the
/// opening unreadable (whole() false), as a damaged or half-written row is; a number outside
/// the range its window works with is taken to the nearest end of it, since a value the
/// window would show as given (a font of 400 points) is damage too.
class OpeningReader {
public:
    explicit OpeningReader(const QByteArray& data);

    void text(const QString& name, QString& value);
    /// A whole number within [least, most].
    void number(const QString& name, int& value, int least, int most);
    /// One of `count` choices, 0 to count - 1; any other value leaves the opening unreadable,
    /// since no nearest choice means the same.
    void choice(const QString& name, int& value, int count);
    void fraction(const QString& name, double& value);
    void flag(const QString& name, bool& value);
    void texts(const QString& name, QStringList& values);
    /// Marks the opening unreadable unless `holds`: a rule between fields, checked once they
    /// are read.
    void check(bool holds) { m_whole = m_whole && holds; }

    bool whole() const { return m_whole; }

private:
    /// The field `name`, or an undefined value with the opening marked unreadable when it is
    /// not of `type`.
    QJsonValue field(const QString& name, QJsonValue::Type type);

    QJsonObject m_object;
    bool m_whole = true;
};

/// The fields every room's opening has, under the same names: the attempt's key and kind, its
/// start time and its question count.
template <typename Io, typename Opening>
void attemptOpeningFields(Io& io, Opening& o) {
    io.text(QStringLiteral("pageId"), o.pageId);
    io.text(QStringLiteral("attemptKind"), o.attemptKind);
    io.text(QStringLiteral("startTimeText"), o.startTimeText);
    io.number(QStringLiteral("questionTotal"), o.questionTotal, 0, std::numeric_limits<int>::max());
}

/// `opening` as kept for a resume, by the room's field list `fields(io, opening)`.
template <typename Opening, typename Fields>
QByteArray writeOpening(Opening opening, Fields fields) {
    OpeningWriter writer;
    fields(writer, opening);
    return writer.data();
}

/// The opening `data` holds, read by the same field list; nullopt when it is not whole.
template <typename Opening, typename Fields>
std::optional<Opening> readOpening(const QByteArray& data, Fields fields) {
    OpeningReader reader(data);
    Opening opening;
    fields(reader, opening);
    if (!reader.whole()) {
        return std::nullopt;
    }
    return opening;
}

/// The opening kept for `attempt`, read by `fields`; nullopt when it cannot be read or is the
/// opening of another attempt (a row copied or damaged by hand).
template <typename Opening, typename Fields>
std::optional<Opening> keptOpening(const UnfinishedAttempt& attempt, Fields fields) {
    std::optional<Opening> opening = readOpening<Opening>(attempt.opening, fields);
    if (opening && opening->pageId != attempt.pageId) {
        return std::nullopt;
    }
    return opening;
}

/// The start of every resume: the opening kept for `attempt` at the point it was kept at, or,
/// when that cannot be read, `plain()` at the first question with the clock at 0 and the
/// message that says so (`noun` names the attempt).
template <typename Opening, typename Fields, typename Plain>
ResumeOutcome<Opening> keptOrPlainOpening(const UnfinishedAttempt& attempt, Fields fields,
                                          Plain plain, const QString& noun) {
    ResumeOutcome<Opening> outcome;
    if (std::optional<Opening> kept = keptOpening<Opening>(attempt, fields)) {
        outcome.opening = *kept;
        outcome.opening.resumeAt = attempt.point;
    } else {
        outcome.opening = plain();
        outcome.opening.resumeAt = ResumePoint{1, 0, -1, attempt.point.answered};
        outcome.message = damagedResumeMessage(noun);
    }
    return outcome;
}

}  // namespace zr
