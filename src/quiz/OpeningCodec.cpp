/*
 * Turns a room's opening into compact JSON and reads it back. The reader parses once in its
 * constructor, and each typed read then goes through field(). Failures are not returned but clear
 * m_whole, which no later read sets again, so one look at whole() after the last field covers them
 * all.
 */
#include "quiz/OpeningCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace zr {

void OpeningWriter::texts(const QString& name, QStringList& values) {
    m_object[name] = QJsonArray::fromStringList(values);
}

QByteArray OpeningWriter::data() const {
    return QJsonDocument(m_object).toJson(QJsonDocument::Compact);
}

OpeningReader::OpeningReader(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    m_whole = error.error == QJsonParseError::NoError && document.isObject();
    // An empty object when the parse failed, so every later read simply finds its field missing.
    m_object = document.object();
}

QJsonValue OpeningReader::field(const QString& name, QJsonValue::Type type) {
    const QJsonValue value = m_object.value(name);
    if (value.type() != type) {
        m_whole = false;
        return QJsonValue(QJsonValue::Undefined);
    }
    return value;
}

void OpeningReader::text(const QString& name, QString& value) {
    value = field(name, QJsonValue::String).toString();
}

void OpeningReader::number(const QString& name, int& value, int least, int most) {
    // Taken as a double first: a JSON number beyond an int's range has no int value at all.
    const double read = field(name, QJsonValue::Double).toDouble();
    // The clamp comes before the conversion, so int() gets a value that fits: with a range of 8 to
    // 72, 400 gives 72 and 12.6 gives 13.
    value = int(std::round(qBound(double(least), read, double(most))));
}

void OpeningReader::choice(const QString& name, int& value, int count) {
    // The default of -1 sends a missing field into the rejection below, which leaves `value`
    // untouched.
    const double read = field(name, QJsonValue::Double).toDouble(-1);
    if (read < 0 || read >= count || read != std::floor(read)) {
        m_whole = false;
        return;
    }
    value = int(read);
}

void OpeningReader::fraction(const QString& name, double& value) {
    value = field(name, QJsonValue::Double).toDouble();
}

void OpeningReader::flag(const QString& name, bool& value) {
    value = field(name, QJsonValue::Bool).toBool();
}

void OpeningReader::texts(const QString& name, QStringList& values) {
    values.clear();
    for (const QJsonValue& value : field(name, QJsonValue::Array).toArray()) {
        if (!value.isString()) {
            m_whole = false;
            return;
        }
        values << value.toString();
    }
}

}  // namespace zr
