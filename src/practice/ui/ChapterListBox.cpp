/*
 * Builds the box from which the user picks a course, a chapter or a special set, and swaps the
 * chapter buttons when asked. The constructor creates everything that stays, while chapter buttons
 * come and go through clearChapterButtons() and addChapterButtons(), in that order. No separate
 * list of them is kept: the children of the scroll content are the record, and chapterButtons()
 * reads it back. Reacting to clicks and course changes is left to the caller, who reaches the
 * controls through the accessors.
 */
#include "practice/ui/ChapterListBox.h"
#include "platform/ui/ArrowKeyGroup.h"
#include "platform/ui/Theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// Chapter buttons sit at fixed places from the catalog; the area leaves a small margin right
// of them before its scroll bar.
constexpr int kContentWidth = 258;
constexpr int kBottomMargin = 10;

// One entry button. The table's order is the order on screen from left to right, while `kind`
// decides the slot in m_specialSets, so rows can be reordered freely.
struct Entry {
    SpecialKind kind;
    const char16_t* name;
    const char16_t* caption;
};

// The special practice sets open from here.
constexpr Entry kSpecialSets[] = {
    {SpecialKind::Wrong, u"SpeedButton23", u"错题复习"},
    {SpecialKind::Search, u"SpeedButton22", u"搜索试题"},
    {SpecialKind::Essence, u"SpeedButton21", u"精华试题"},
};

}  // namespace

ChapterListBox::ChapterListBox(QWidget* parent)
    : PictureGroupBox(u"GroupBox1"_s, u" 章节信息 "_s, parent) {
    auto* courseCaption = new QLabel(u"课程名称:"_s, this);
    courseCaption->setObjectName(u"courseCaption"_s);
    m_courses = new QComboBox(this);
    m_courses->setObjectName(u"ComboBox1"_s);
    courseCaption->setBuddy(m_courses);
    m_courses->setMinimumHeight(26);
    auto* hint = new QLabel(u"请选择课程,进而列出需要练习的章节"_s, this);
    hint->setObjectName(u"courseHint"_s);
    hint->setWordWrap(true);

    // The chapter list keeps its place while hidden, so the entries below do not jump.
    auto* chapterPlace = new QWidget(this);
    auto* placeLayout = new QVBoxLayout(chapterPlace);
    placeLayout->setContentsMargins(0, 0, 0, 0);
    m_chapterBox = new QGroupBox(u"章节列表"_s, chapterPlace);
    m_chapterBox->setObjectName(u"gb3"_s);
    placeLayout->addWidget(m_chapterBox);
    m_scroll = new QScrollArea(m_chapterBox);
    m_scroll->setObjectName(u"ScrollBox1"_s);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The chapters take the focus, and scroll the list as it moves among them.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scrollContent = new QWidget;
    m_scrollContent->setObjectName(u"ScrollBox1Content"_s);
    // The content has no layout and the scroll area does not resize it, so its fixed size alone
    // determines how far the list scrolls. It starts as an empty list, just the margin high.
    m_scrollContent->setFixedSize(kContentWidth, kBottomMargin);
    // The content was created without a parent because the scroll area takes ownership of it here.
    m_scroll->setWidget(m_scrollContent);
    m_scroll->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget(), which turns background filling on for the widget it
    // receives.
    m_scrollContent->setAutoFillBackground(false);
    auto* chapterLayout = new QVBoxLayout(m_chapterBox);
    chapterLayout->setContentsMargins(2, 6, 0, 2);
    chapterLayout->addWidget(m_scroll);
    m_chapterBox->hide();
    m_chapterKeys = new ArrowKeyGroup(this);

    auto* entries = new QHBoxLayout;
    entries->setSpacing(6);
    for (const Entry& entry : kSpecialSets) {
        auto* button = new QPushButton(QString::fromUtf16(entry.caption), this);
        button->setObjectName(QString::fromUtf16(entry.name));
        button->setMinimumHeight(30);
        // The enumerator's value is the index: Essence 0, Wrong 1, Search 2. A further kind needs
        // a larger array.
        m_specialSets[std::size_t(entry.kind)] = button;
        entries->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 24, 10, 12);
    layout->setSpacing(6);
    layout->addWidget(courseCaption);
    layout->addWidget(m_courses);
    layout->addWidget(hint);
    layout->addSpacing(4);
    // The stretch of 1 gives the chapter place all spare height; the other rows keep their own.
    layout->addWidget(chapterPlace, 1);
    layout->addSpacing(4);
    layout->addLayout(entries);

    // The chapter rules match dynamic properties, not names. Qt does not reevaluate such selectors
    // when a property changes later, so a button already styled needs a repolish after its
    // "chosen" value changes.
    setStyleSheet(
        themed(u"QLabel#courseHint { color: @inkSoft; }"
               u"QScrollArea#ScrollBox1, QWidget#ScrollBox1Content { background: transparent; }"
               u"QPushButton[chapter=\"true\"] { text-align: left; padding-left: 4px; border: none;"
               u" border-radius: 3px; color: @inkStrong; background: transparent; }"
               u"QPushButton[chapter=\"true\"]:hover { background: @tintHover; }"
               u"QPushButton[chapter=\"true\"]:pressed { background: @tintPressed; }"
               u"QPushButton[chapter=\"true\"][chosen=\"true\"] { color: @link;"
               u" background: @tintChosen; }"_s));
}

void ChapterListBox::setCourses(const QStringList& names) {
    // Clearing, filling and selecting can each change the current index; the blocker silences all
    // of them until the function returns.
    const QSignalBlocker quiet(m_courses);
    m_courses->clear();
    m_courses->addItems(names);
    m_courses->setCurrentIndex(names.isEmpty() ? -1 : 0);
}

void ChapterListBox::clearChapterButtons() {
    // Works on a copy of the list, since each delete also removes the button from the content's
    // children. The buttons die at once, so pointers returned earlier are invalid afterwards, and
    // a button's own click handler must not call this directly.
    QList<QPushButton*> buttons = chapterButtons();
    while (!buttons.isEmpty()) {
        delete buttons.takeLast();
    }
    m_scrollContent->setFixedHeight(kBottomMargin);
}

// Expects a cleared list: the content height and the arrow-key members are taken from this call's
// buttons alone, not from any that were there before.
QList<QPushButton*> ChapterListBox::addChapterButtons(const QList<ChapterButton>& buttons,
                                                      const QPixmap& picture) {
    QList<QPushButton*> created;
    int bottom = 0;
    for (const ChapterButton& chapter : buttons) {
        auto* button = new QPushButton(QIcon(picture), chapter.caption, m_scrollContent);
        button->setObjectName(chapter.objectName);
        // Set before the button is first shown, so the style sheet's chapter rules apply from the
        // start.
        button->setProperty("chapter", true);
        button->setToolTip(chapter.toolTip);
        button->setFlat(true);
        button->setIconSize(picture.size());
        QFont font = button->font();
        font.setPointSize(chapter.fontPointSize);
        button->setFont(font);
        button->setGeometry(chapter.left, chapter.top, chapter.width, chapter.height);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        button->show();
        // Tracks the lowest edge, whatever order the chapters come in. Buttons 28 high at tops 0
        // and 30 give 58, and the content becomes 68 high with the margin.
        bottom = std::max(bottom, chapter.top + chapter.height);
        created.append(button);
    }
    m_scrollContent->setFixedHeight(bottom + kBottomMargin);
    m_chapterKeys->setMembers({created.begin(), created.end()}, m_scroll);
    return created;
}

QList<QPushButton*> ChapterListBox::chapterButtons() const {
    QList<QPushButton*> buttons;
    // Qt keeps children in the order they were added, which makes this list order; raising or
    // lowering a button would change it.
    for (QObject* child : m_scrollContent->children()) {
        if (auto* button = qobject_cast<QPushButton*>(child)) {
            buttons.append(button);
        }
    }
    return buttons;
}

void ChapterListBox::setChapterListVisible(bool visible) {
    m_chapterBox->setVisible(visible);
}

}  // namespace zr
