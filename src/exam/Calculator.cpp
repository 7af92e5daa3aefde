/*
 * Runs a desk calculator on fixed-point whole numbers, so decimal fractions such as 0.1 are held
 * exactly. press() sends each key to a handler; typed keys grow the text m_entry and keep m_shown
 * in step with it, while operations combine m_accumulator with m_shown through apply().
 * m_newOperand records whether a number has arrived since the last operation. An error replaces
 * the display and blocks arithmetic until a digit, the point, C or CE clears it.
 */
#include "exam/Calculator.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

using Value = Calculator::Value;

constexpr int kPlaces = 12;
constexpr int kIntegerDigits = 13;
constexpr Value kScale = 1'000'000'000'000;          // 10^12
constexpr Value kIntegerLimit = 10'000'000'000'000;  // 10^13
constexpr Value kLimit = kIntegerLimit * kScale;

const QString kOverflow = u"溢出"_s;
const QString kDivideByZero = u"除数不能为零"_s;
const QString kInvalid = u"无效输入"_s;

Value absolute(Value v) {
    return v < 0 ? -v : v;
}

// numerator / denominator to the nearest whole number, halves away from zero: the rounding a
// desk calculator does at its last digit, so half of the smallest step shows that step, not 0.
Value divideRounded(Value numerator, Value denominator) {
    // Making the denominator positive leaves the sign in the numerator alone, which then sets the
    // rounding direction: -5 / 2 gives quotient -2 and remainder -1, and becomes -3. The
    // denominator must not be zero.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Value quotient = numerator / denominator;
    const Value remainder = numerator % denominator;
    if (absolute(remainder) * 2 >= denominator) {
        quotient += numerator < 0 ? -1 : 1;
    }
    return quotient;
}

// Expects n >= 0. Zero skips the loop, so n / x never divides by zero. For n = 3, x goes 3, 2, 1
// and the last line rounds up to 2, the nearest whole number to 1.73.
Value squareRootRounded(Value n) {
    // Newton's method from above converges to the floor of the root.
    Value x = n;
    Value y = (x + 1) / 2;
    while (y < x) {
        x = y;
        y = (x + n / x) / 2;
    }
    // The nearest whole root: round up when n lies beyond (x + 1/2)^2.
    return n - x * x > x ? x + 1 : x;
}

// Expects v >= 0; a negative value would give an empty text.
QString wholeText(Value v) {
    if (v == 0) {
        return u"0"_s;
    }
    QString text;
    while (v > 0) {
        text.prepend(QChar(char16_t(u'0' + int(v % 10))));
        v /= 10;
    }
    return text;
}

QString formatValue(Value v) {
    const bool negative = v < 0;
    const Value magnitude = absolute(v);
    QString text = wholeText(magnitude / kScale);
    // Padding restores the leading zeros of the fraction: 0.05 has the remainder 50000000000,
    // eleven digits, which becomes 050000000000 and then, without its trailing zeros, 05. A whole
    // number loses all twelve zeros and gets no point.
    QString fraction = wholeText(magnitude % kScale).rightJustified(kPlaces, u'0');
    while (fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    if (!fraction.isEmpty()) {
        text += u'.' + fraction;
    }
    return negative && magnitude != 0 ? u'-' + text : text;
}

Value parseEntry(const QString& entry) {
    Value whole = 0;
    Value fraction = 0;
    int places = 0;
    bool afterPoint = false;
    for (QChar c : entry) {
        if (c == u'.') {
            afterPoint = true;
        } else if (c.isDigit()) {
            if (afterPoint) {
                fraction = fraction * 10 + c.digitValue();
                ++places;
            } else {
                whole = whole * 10 + c.digitValue();
            }
        }
    }
    // Brings the fraction to twelve places: "2.05" has read 5 with two places, so ten more factors
    // of 10 give 50000000000. Entries longer than kPlaces would come out wrong; digit() prevents
    // them.
    for (int i = places; i < kPlaces; ++i) {
        fraction *= 10;
    }
    const Value value = whole * kScale + fraction;
    // The loop skips the sign, so it is applied to the whole value here; "-0.5" would lose it if
    // it were tied to the integer part.
    return entry.startsWith(u'-') ? -value : value;
}

}  // namespace

bool Calculator::accepts(const QString& key) {
    static const QStringList keys{u"."_s, u"+"_s,  u"−"_s,  u"-"_s,  u"×"_s,  u"*"_s, u"÷"_s,
                                  u"/"_s, u"="_s,  u"%"_s,  u"√"_s,  u"±"_s,  u"C"_s, u"CE"_s,
                                  u"←"_s, u"MC"_s, u"MR"_s, u"MS"_s, u"M+"_s, u"M−"_s};
    return (key.size() == 1 && key[0] >= u'0' && key[0] <= u'9') || keys.contains(key);
}

// Returns false only for an unknown key. A known key that has no effect, such as an operation
// while an error shows, still returns true.
bool Calculator::press(const QString& key) {
    if (key.size() == 1 && key[0] >= u'0' && key[0] <= u'9') {
        digit(key[0].unicode());
    } else if (key == u"."_s) {
        point();
    } else if (key == u"+"_s) {
        operation(Op::Add);
    } else if (key == u"−"_s || key == u"-"_s) {
        operation(Op::Subtract);
    } else if (key == u"×"_s || key == u"*"_s) {
        operation(Op::Multiply);
    } else if (key == u"÷"_s || key == u"/"_s) {
        operation(Op::Divide);
    } else if (key == u"="_s) {
        equals();
    } else if (key == u"%"_s) {
        percent();
    } else if (key == u"√"_s) {
        squareRoot();
    } else if (key == u"±"_s) {
        negate();
    } else if (key == u"C"_s) {
        clearAll();
    } else if (key == u"CE"_s) {
        clearEntry();
    } else if (key == u"←"_s) {
        backspace();
    } else if (key == u"MC"_s) {
        m_memory = 0;
        m_hasMemory = false;
    } else if (key == u"MR"_s) {
        if (m_error.isEmpty()) {
            showResult(true, m_memory, {});
        }
    } else if (key == u"MS"_s || key == u"M+"_s || key == u"M−"_s || key == u"M-"_s) {
        if (!m_error.isEmpty()) {
            return true;
        }
        // The sum goes into a local first, so an overflow in M+ or M− leaves the stored memory as
        // it was.
        Value memory = m_shown;
        QString error;
        if (key != u"MS"_s &&
            !apply(key == u"M+"_s ? Op::Add : Op::Subtract, m_memory, m_shown, memory, error)) {
            showResult(false, 0, error);
            return true;
        }
        m_memory = memory;
        m_hasMemory = true;
        // Ends the typing, so the next digit starts a new number.
        m_entry.clear();
    } else {
        return false;
    }
    return true;
}

QString Calculator::display() const {
    if (!m_error.isEmpty()) {
        return m_error;
    }
    // The typed text wins over the formatted value, so "2." and "2.50" stay visible as entered.
    return m_entry.isEmpty() ? formatValue(m_shown) : m_entry;
}

void Calculator::digit(char16_t d) {
    if (!m_error.isEmpty()) {
        clearAll();
    }
    if (m_entry.isEmpty()) {
        m_entry = u"0"_s;
    }
    const qsizetype point = m_entry.indexOf(u'.');
    const qsizetype digits = m_entry.size() - (m_entry.startsWith(u'-') ? 1 : 0);
    // Before the point the limit counts digits without the sign, after it only the decimals.
    // Further digits are ignored, which keeps every entry below kLimit.
    if (point < 0 ? digits >= kIntegerDigits : m_entry.size() - point - 1 >= kPlaces) {
        return;
    }
    // A lone zero gives way to the digit, and "-0" keeps its sign: 7 makes it "-7".
    if (m_entry == u"0"_s || m_entry == u"-0"_s) {
        m_entry.chop(1);
    }
    m_entry += QChar(d);
    m_shown = parseEntry(m_entry);
    m_newOperand = true;
}

void Calculator::point() {
    if (!m_error.isEmpty()) {
        clearAll();
    }
    if (m_entry.isEmpty()) {
        m_entry = u"0"_s;
    }
    if (!m_entry.contains(u'.')) {
        m_entry += u'.';
    }
    m_shown = parseEntry(m_entry);
    m_newOperand = true;
}

// `result` is meaningful only when this returns true, and `error` is set only when it returns
// false.
bool Calculator::apply(Op op, Value left, Value right, Value& result, QString& error) const {
    switch (op) {
        case Op::None:
            result = right;
            break;
        case Op::Add:
            result = left + right;
            break;
        case Op::Subtract:
            result = left - right;
            break;
        case Op::Multiply: {
            Value product = 0;
            // Two values below 10^25 can multiply past the integer's range, so the check has to
            // come before kLimit is tested. The raw product carries the scale twice and is divided
            // by it once: 1.5 × 2 gives 3 × 10^24, then 3 × 10^12, which is 3.
            if (__builtin_mul_overflow(left, right, &product)) {
                error = kOverflow;
                return false;
            }
            result = divideRounded(product, kScale);
            break;
        }
        case Op::Divide:
            if (right == 0) {
                error = kDivideByZero;
                return false;
            }
            // |left| < 10^25, so left × 10^12 stays well inside the wide integer.
            result = divideRounded(left * kScale, right);
            break;
    }
    if (absolute(result) >= kLimit) {
        error = kOverflow;
        return false;
    }
    return true;
}

// A failure also drops the pending operation. A success counts as a new operand, so the result of
// √ or MR can be the right side of a waiting operation.
void Calculator::showResult(bool ok, Value value, const QString& error) {
    m_entry.clear();
    if (!ok) {
        m_error = error;
        m_op = Op::None;
        m_accumulator = 0;
        m_shown = 0;
        m_newOperand = false;
        return;
    }
    m_shown = value;
    m_newOperand = true;
}

void Calculator::operation(Op op) {
    if (!m_error.isEmpty()) {
        return;
    }
    // Keys work strictly left to right: in 2 + 3 × 4 the × first turns 2 + 3 into 5, and = then
    // gives 20.
    if (m_op != Op::None && m_newOperand) {
        Value result = 0;
        QString error;
        if (!apply(m_op, m_accumulator, m_shown, result, error)) {
            showResult(false, 0, error);
            return;
        }
        m_accumulator = result;
        m_shown = result;
    } else if (m_op == Op::None) {
        m_accumulator = m_shown;
    }
    // Pressing another operation before a new number only changes the operation.
    m_op = op;
    m_entry.clear();
    m_newOperand = false;
}

void Calculator::equals() {
    if (!m_error.isEmpty() || m_op == Op::None) {
        m_entry.clear();
        return;
    }
    Value result = 0;
    QString error;
    // The shown number serves as right operand even if none was typed after the operation, so 5 +
    // = gives 10.
    const bool ok = apply(m_op, m_accumulator, m_shown, result, error);
    showResult(ok, result, error);
    m_op = Op::None;
    m_accumulator = result;
    m_newOperand = false;
}

void Calculator::percent() {
    if (!m_error.isEmpty()) {
        return;
    }
    // "50 + 10 %" takes ten per cent of fifty; elsewhere the number becomes hundredths.
    Value base = m_shown;
    QString error;
    if ((m_op == Op::Add || m_op == Op::Subtract) &&
        !apply(Op::Multiply, m_accumulator, m_shown, base, error)) {
        showResult(false, 0, error);
        return;
    }
    // For 50 + 10 % the base is 500 and the result 5, so = gives 55. With × pending, 10 % is
    // simply 0.1.
    showResult(true, divideRounded(base, 100), {});
}

void Calculator::squareRoot() {
    if (!m_error.isEmpty()) {
        return;
    }
    if (m_shown < 0) {
        showResult(false, 0, kInvalid);
        return;
    }
    // The extra factor kScale makes up for the root halving the scale: √2 takes the root of 2 ×
    // 10^24, which is 1.414213562373 × 10^12.
    showResult(true, squareRootRounded(m_shown * kScale), {});
}

void Calculator::negate() {
    if (!m_error.isEmpty()) {
        return;
    }
    // Changing the text and not just the value lets typing go on after the sign.
    if (!m_entry.isEmpty()) {
        m_entry = m_entry.startsWith(u'-') ? m_entry.mid(1) : u'-' + m_entry;
        m_shown = parseEntry(m_entry);
        m_newOperand = true;
        return;
    }
    showResult(true, -m_shown, {});
}

void Calculator::backspace() {
    // Results and errors have no entry text, so only a typed number can be shortened.
    if (m_entry.isEmpty()) {
        return;
    }
    m_entry.chop(1);
    if (m_entry.isEmpty() || m_entry == u"-"_s) {
        m_entry = u"0"_s;
    }
    m_shown = parseEntry(m_entry);
}

// The memory is kept; only MC empties it.
void Calculator::clearAll() {
    m_accumulator = 0;
    m_shown = 0;
    m_op = Op::None;
    m_entry.clear();
    m_newOperand = false;
    m_error.clear();
}

void Calculator::clearEntry() {
    m_entry.clear();
    m_shown = 0;
    m_error.clear();
    // The zero counts as an operand, and the pending operation stays: 5 + 3 CE 4 = gives 9.
    m_newOperand = true;
}

}  // namespace zr
