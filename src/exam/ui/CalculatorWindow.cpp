#include "exam/ui/CalculatorWindow.h"

#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Theme.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// Keys of a set size keep the window narrow enough to stand beside the exam's information
// column.
constexpr QSize kKey(42, 34);
constexpr int kKeySpacing = 4;

// The keys row by row as the window lays them out.
const QStringList kRows[] = {
    {u"MC"_s, u"MR"_s, u"MS"_s, u"M+"_s, u"M−"_s},
    {u"←"_s, u"CE"_s, u"C"_s, u"±"_s, u"√"_s},
    {u"7"_s, u"8"_s, u"9"_s, u"÷"_s, u"%"_s},
    {u"4"_s, u"5"_s, u"6"_s, u"×"_s, u"="_s},
    {u"1"_s, u"2"_s, u"3"_s, u"−"_s},
    {u"0"_s, u"."_s, u"+"_s},
};

// What a screen reader says for a key whose caption is a sign; digits say themselves.
QString spokenName(const QString& caption) {
    static const QHash<QString, QString> kNames{
        {u"MC"_s, u"清除存储"_s}, {u"MR"_s, u"读取存储"_s}, {u"MS"_s, u"存储"_s},
        {u"M+"_s, u"存储加"_s},   {u"M−"_s, u"存储减"_s},   {u"←"_s, u"退格"_s},
        {u"CE"_s, u"清除输入"_s}, {u"C"_s, u"全部清除"_s},  {u"±"_s, u"正负号"_s},
        {u"√"_s, u"平方根"_s},    {u"÷"_s, u"除"_s},        {u"%"_s, u"百分比"_s},
        {u"×"_s, u"乘"_s},        {u"="_s, u"等于"_s},      {u"−"_s, u"减"_s},
        {u"."_s, u"小数点"_s},    {u"+"_s, u"加"_s}};
    return kNames.value(caption, caption);
}

QString keyOf(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
            return u"="_s;
        case Qt::Key_Backspace:
            return u"←"_s;
        case Qt::Key_Escape:
            return u"C"_s;
        case Qt::Key_Delete:
            return u"CE"_s;
        default:
            break;
    }
    const QString text = event->text();
    if (text == u","_s) {
        return u"."_s;
    }
    return text;
}

}  // namespace

CalculatorWindow::CalculatorWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(u"Calculator"_s);
    setWindowTitle(u"计算器"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    // The exam window's style sheet reaches this window too and would give every key the
    // least width and padding of its buttons. A style sheet wins over sizes set in code, so
    // this window's own sheet sets the keys' sizes (inside their one-pixel border).
    const auto sized = [](const QString& selector, int columns, int rows) {
        constexpr int kBorders = 2;
        const int width = columns * kKey.width() + (columns - 1) * kKeySpacing - kBorders;
        const int height = rows * kKey.height() + (rows - 1) * kKeySpacing - kBorders;
        return u"%1 { min-width: %2px; max-width: %2px; min-height: %3px; max-height: %3px; }"_s
            .arg(selector)
            .arg(width)
            .arg(height);
    };
    setStyleSheet(
        themed(u"QWidget#Calculator { background: @panel; }"
               u"QLabel#display { background: @surface; color: @inkStrong; border: 1px solid "
               u"@lineStrong; padding: 4px 8px; font-size: 22px; }"
               u"QLabel#memory { color: @inkSoft; }"
               u"QPushButton { padding: 0; color: @ink; background: @surface;"
               u" border: 1px solid @lineStrong; border-radius: 3px; }"
               u"QPushButton:hover { background: @surfaceTint; }"
               u"QPushButton#key_equals { color: @onAccent; background: @accent; }"_s +
               sized(u"QPushButton"_s, 1, 1) + sized(u"QPushButton#key_0"_s, 2, 1) +
               // "=" stands three rows high, "0" two columns wide, as on a desk calculator.
               sized(u"QPushButton#key_equals"_s, 1, 3)));
    m_display = new QLabel(u"0"_s, this);
    m_display->setObjectName(u"display"_s);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_memory = new QLabel(this);
    m_memory->setObjectName(u"memory"_s);

    auto* keys = new QGridLayout;
    keys->setSpacing(kKeySpacing);
    int row = 0;
    for (const QStringList& captions : kRows) {
        int column = 0;
        for (const QString& caption : captions) {
            auto* key = new QPushButton(caption, this);
            key->setObjectName(caption == u"="_s ? u"key_equals"_s : u"key_"_s + caption);
            // The window takes the typed keys for all of them.
            key->setFocusPolicy(Qt::NoFocus);
            key->setFocusProxy(this);
            key->setAccessibleName(spokenName(caption));
            connect(key, &QPushButton::clicked, this, [this, caption] { press(caption); });
            const int rows = caption == u"="_s ? 3 : 1;
            const int columns = caption == u"0"_s ? 2 : 1;
            keys->addWidget(key, row, column, rows, columns);
            column += columns;
        }
        ++row;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memory);
    layout->addWidget(m_display);
    layout->addLayout(keys);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setFocusPolicy(Qt::StrongFocus);
}

void CalculatorWindow::press(const QString& key) {
    m_calculator.press(key);
    refresh();
}

QString CalculatorWindow::displayText() const {
    return m_display->text();
}

void CalculatorWindow::refresh() {
    m_display->setText(m_calculator.display());
    m_memory->setText(m_calculator.hasMemory() ? u"M"_s : QString());
}

bool CalculatorWindow::event(QEvent* event) {
    // Digits, operators and Enter are also the exam window's answering keys; typed here they
    // belong to the calculator.
    if (event->type() == QEvent::ShortcutOverride &&
        m_calculator.accepts(keyOf(static_cast<QKeyEvent*>(event)))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
    if (m_calculator.press(keyOf(event))) {
        refresh();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zr
