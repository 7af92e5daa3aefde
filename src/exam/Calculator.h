#pragma once

#include <QString>

namespace zr {

/// The arithmetic of the exam window's calculator. Numbers are decimal fixed-point values
/// with twelve places after the point, held in a wide integer, so 0.1 + 0.2 is exactly 0.3:
/// a candidate checking a sum never sees the noise of binary floating point. A result with
/// more places is rounded at the twelfth, halves away from zero. Results of thirteen integer
/// digits or more are refused as an overflow.
class Calculator {
public:
    /// Presses one key by its caption: "0" … "9", ".", "+", "−", "×", "÷", "=", "%", "√",
    /// "±", "C" (clear all), "CE" (clear the entry), "←" (backspace), "MC", "MR", "MS",
    /// "M+", "M−". The ASCII forms "-", "*", "/" are taken too. False for an unknown key.
    bool press(const QString& key);
    /// True for a key that press() takes.
    static bool accepts(const QString& key);

    /// What the display shows: the entry as typed, a result without trailing zeros, or an
    /// error text ("除数不能为零", "无效输入", "溢出") until the next clear or digit.
    QString display() const;
    /// True while the memory holds a value ("M" beside the display).
    bool hasMemory() const { return m_hasMemory; }

    /// Fixed-point value: the number times 10^12.
    __extension__ typedef __int128 Value;

private:
    enum class Op { None, Add, Subtract, Multiply, Divide };

    void digit(char16_t d);
    void point();
    void operation(Op op);
    void equals();
    void percent();
    void squareRoot();
    void negate();
    void backspace();
    void clearAll();
    void clearEntry();
    /// Makes `value` the shown operand, or the error when `ok` is false.
    void showResult(bool ok, Value value, const QString& error);
    bool apply(Op op, Value left, Value right, Value& result, QString& error) const;

    Value m_accumulator = 0;
    Value m_shown = 0;
    Value m_memory = 0;
    Op m_op = Op::None;
    QString m_entry;  ///< the number being typed; empty when none is
    bool m_newOperand = false;
    bool m_hasMemory = false;
    QString m_error;
};

}  // namespace zr
