#include "practice/ui/DailyReviewButton.h"

#include <QEvent>
#include <QToolTip>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Message.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WaitBox.h"
#include "practice/MistakeBook.h"
#include "practice/MistakeSettings.h"
#include "practice/SpecialSetBuilder.h"
#include "practice/ui/ChapterPracticePanel.h"
#include "practice/ui/Tch_page.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"
#include "storage/Settings.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kKind = u"每日复习"_s;
constexpr QSize kSize(190, 46);
constexpr int kMargin = 24;

}  // namespace

DailyReviewButton::DailyReviewButton(MainWindowHost& host, PracticeRoomState& room,
                                     std::function<ChapterPracticePanel*()> practicePanel)
    : QPushButton(host.homeArea()),
      m_host(host),
      m_state(host.state()),
      m_room(room),
      m_practicePanel(std::move(practicePanel)) {
    setObjectName(u"dailyReview"_s);
    setText(u"今日复习"_s);
    resize(kSize);
    QFont bigger = font();
    bigger.setPointSize(bigger.pointSize() + 2);
    bigger.setBold(true);
    setFont(bigger);
    setStyleSheet(
        themed(u"QPushButton#dailyReview { color: @onAccent; background: @accent;"
               u" border: 1px solid @lineStrong; border-radius: 6px; }"_s));
    hide();
    host.homeArea()->installEventFilter(this);
    connect(this, &QPushButton::clicked, this, &DailyReviewButton::startReview);
    host.onStarted(this, [this] {
        refresh();
        show();
        raise();
    });
}

void DailyReviewButton::place() {
    const QWidget* home = parentWidget();
    move(home->width() - width() - kMargin, home->height() - height() - kMargin);
}

bool DailyReviewButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            place();
        } else if (event->type() == QEvent::Show && m_count >= 0) {
            refresh();
        }
    }
    return QPushButton::eventFilter(watched, event);
}

bool DailyReviewButton::event(QEvent* event) {
    // The split by course is asked for only when the user points at the button.
    if (event->type() == QEvent::ToolTip && m_state.db) {
        QStringList lines;
        for (const CourseDue& course : dueByCourse(m_state.bank(), m_state.clock->now().date())) {
            lines << u"%1: %2 题"_s.arg(course.name).arg(course.count);
        }
        setToolTip(lines.isEmpty() ? u"今天没有需要复习的题目"_s : lines.join(u'\n'));
    }
    return QPushButton::event(event);
}

void DailyReviewButton::refresh() {
    if (!m_state.db) {
        return;
    }
    m_count = dueCount(m_state.bank(), m_state.clock->now().date());
    setText(u"今日复习  %1 题"_s.arg(m_count));
    place();
}

void DailyReviewButton::startReview() {
    refresh();
    if (m_count <= 0) {
        m_state.dialogs->inform(u"今天没有需要复习的题目。"_s, u"信息提示"_s);
        return;
    }
    const MistakeSettings mistakeSettings =
        loadMistakeSettings(settingsPath(m_state.programFolder));
    SpecialSetSettings settings;
    settings.selection = dailyReviewQuery(m_state.clock->now().date(), mistakeSettings.reviewCap);
    settings.attemptKind = kKind;
    settings.countText = QString::number(mistakeSettings.reviewCap);
    settings.startText = u"1"_s;
    settings.paceText = u"30"_s;
    settings.fontText = u"12"_s;
    SpecialBuildOutcome outcome;
    {
        const WaitBox::Shown wait(m_host.preparingBox());
        outcome = SpecialSetBuilder(m_state.bank(), *m_state.clock).build(settings);
    }
    if (outcome.build.refusal) {
        showMessage(*m_state.dialogs, *outcome.build.refusal);
        return;
    }
    m_state.attempt_kind = kKind;
    // An attempt of our own kinds says what it is in its caption.
    outcome.build.opening.windowCaption = kKind;
    Tch_page* page = Tch_page::open(m_state, m_room, outcome.build.opening, m_host.window());
    connect(page, &Tch_page::finished, this, [this](const ResultTexts& texts) {
        ChapterPracticePanel* panel = m_practicePanel();
        m_host.bringToFront(panel);
        panel->showResult(texts);
    });
}

void installDailyReview(MainWindowHost& host, PracticeRoomState& room,
                        std::function<ChapterPracticePanel*()> practicePanel) {
    new DailyReviewButton(host, room, std::move(practicePanel));
}

}  // namespace zr
