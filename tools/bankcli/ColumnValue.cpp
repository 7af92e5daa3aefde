/*
 * Converts between the text of CSV fields and the values a bank column stores, in both directions.
 * On the way in, columnValue picks a rule from the column definition and either returns a value or
 * fills in a message for the caller to report; fieldText is the way back. Numbers go through one
 * shared C locale, so the result does not depend on the machine's settings.
 */
#include "ColumnValue.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace zr::bankio {

namespace {

// Numbers are read the same way on every machine; a digit-group comma would only hide a
// field that was meant as two.
const QLocale& numberLocale() {
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    return locale;
}

QString quotedValue(const QString& text) {
    return u'"' + text + u'"';
}

// Widths are characters, as the column types count them; a character outside the basic
// plane is one character even though it takes two UTF-16 units.
qsizetype characterCount(const QString& text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The second half of a surrogate pair is not counted, so "a" plus an emoji is three units
        // but two characters; a lone surrogate counts as one.
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())) {
            ++count;
        }
    }
    return count;
}

}  // namespace

int columnWidth(const ColumnDef& column) {
    static const QRegularExpression varchar(u"^varchar\\((\\d+)\\)"_s);
    const QRegularExpressionMatch match = varchar.match(column.type);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// An invalid QVariant means either NULL or a refused field. `problem` is written only on refusal
// and never cleared here, so the caller must pass it in empty to tell the two apart.
QVariant columnValue(const ColumnDef& column, const QString& field, QString* problem) {
    if (column.isFlag()) {
        if (field == u"1"_s || field.compare(u"true"_s, Qt::CaseInsensitive) == 0) {
            return 1;
        }
        if (field == u"0"_s || field.compare(u"false"_s, Qt::CaseInsensitive) == 0) {
            return 0;
        }
        *problem = column.name + u" must be 0 or 1 (or true/false), not "_s + quotedValue(field);
        return {};
    }
    if (column.type == u"double"_s) {
        if (field.isEmpty()) {
            return {};
        }
        bool ok = false;
        const double number = numberLocale().toDouble(field, &ok);
        // The locale accepts "inf" and "nan" as numbers, hence the separate test for finite
        // values.
        if (!ok || !std::isfinite(number)) {
            *problem = column.name + u" must be a number, not "_s + quotedValue(field);
            return {};
        }
        return number;
    }
    if (column.type == u"integer"_s) {
        if (field.isEmpty()) {
            return {};
        }
        bool ok = false;
        const qlonglong number = numberLocale().toLongLong(field, &ok);
        if (!ok) {
            *problem = column.name + u" must be a whole number, not "_s + quotedValue(field);
            return {};
        }
        return number;
    }
    const int width = columnWidth(column);
    if (width >= 0 && characterCount(field) > width) {
        *problem = u"%1 is %2 characters long; the column holds at most %3"_s.arg(column.name)
                       .arg(characterCount(field))
                       .arg(width);
        return {};
    }
    return field;
}

QString fieldText(const QVariant& value) {
    if (value.isNull()) {
        return {};
    }
    if (value.typeId() == QMetaType::Double) {
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    return value.toString();
}

}  // namespace zr::bankio
