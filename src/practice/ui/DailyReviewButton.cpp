/*
 * Counts the questions due today, shows the number on a button and turns a click into a review
 * attempt. The count starts at -1, is first taken once the host reports its start, and is taken
 * again when the button is shown or clicked. A click builds the attempt through startAttempt and
 * opens it in a Tch_page; when that finishes, the chapter-practice panel is fetched, brought
 * forward and given the result.
 */
#include "practice/ui/DailyReviewButton.h"

#include <QEvent>
#include <QFontInfo>
#include <QToolTip>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Message.h"
#include "platform/ui/Theme.h"
#include "practice/MistakeBook.h"
#include "practice/MistakeSettings.h"
#include "practice/SpecialSetBuilder.h"
#include "practice/ui/ChapterPracticePanel.h"
#include "practice/ui/Tch_page.h"
#include "quiz/ui/StartRun.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"
#include "storage/Settings.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kKind = u"每日复习"_s;
constexpr QSize kSize(190, 46);

}  // namespace

DailyReviewButton::DailyReviewButton(MainWindowHost& host, PracticeRoomState& room,
                                     std::function<ChapterPracticePanel*()> practicePanel)
    : QPushButton(host.window()),
      m_host(host),
      m_state(host.state()),
      m_room(room),
      m_practicePanel(std::move(practicePanel)) {
    setObjectName(u"dailyReview"_s);
    setText(u"今日复习"_s);
    resize(kSize);
    // The window's font is sized in pixels, where a point size reads as -1.
    QFont bigger = font();
    // QFontInfo gives the pixel size really in use, so a 14-pixel font becomes 16 here.
    bigger.setPixelSize(QFontInfo(bigger).pixelSize() + 2);
    bigger.setBold(true);
    setFont(bigger);
    setStyleSheet(
        themed(u"QPushButton#dailyReview { color: @onAccent; background: @accent;"
               u" border: 1px solid @lineStrong; border-radius: 6px; }"_s));
    hide();
    // The home panel places it (shell/ui/HomePanel.cpp) and "首页" brings it back.
    host.addHomeLine(this);
    connect(this, &QPushButton::clicked, this, &DailyReviewButton::startReview);
    // The button stays hidden until the start is complete, and the count comes before show so that
    // it first appears with its number.
    host.onStarted(this, [this] {
        refresh();
        show();
    });
}

bool DailyReviewButton::event(QEvent* event) {
    // Counted afresh each time the home panel comes to the front: a review or a practice
    // since may have changed what is due.
    if (event->type() == QEvent::Show && m_count >= 0) {
        refresh();
    }
    // The split by course is asked for only when the user points at the button.
    if (event->type() == QEvent::ToolTip && m_state.db) {
        QStringList lines;
        for (const CourseDue& course : dueByCourse(m_state.bank(), m_state.clock->now().date())) {
            lines << u"%1: %2 题"_s.arg(course.name).arg(course.count);
        }
        // Set before the base class handles the event, because that is where the tooltip is
        // displayed; the other way round the user would see the previous text.
        setToolTip(lines.isEmpty() ? u"今天没有需要复习的题目"_s : lines.join(u'\n'));
    }
    return QPushButton::event(event);
}

void DailyReviewButton::refresh() {
    // Without an open database the old count and caption stay.
    if (!m_state.db) {
        return;
    }
    m_count = dueCount(m_state.bank(), m_state.clock->now().date());
    setText(u"今日复习  %1 题"_s.arg(m_count));
}

void DailyReviewButton::startReview() {
    // The number on the button may be from an earlier moment, even from yesterday, so it is taken
    // again before deciding. The test below also stops a count of -1, so nothing is built without
    // a database.
    refresh();
    if (m_count <= 0) {
        m_state.dialogs->inform(u"今天没有需要复习的题目。"_s, u"信息提示"_s);
        return;
    }
    // Read on each click, so a newly saved cap applies to the next review. With a cap of 50, the
    // query, the count text and startAttempt all receive 50.
    const MistakeSettings mistakeSettings =
        loadMistakeSettings(settingsPath(m_state.programFolder));
    SpecialSetSettings settings;
    settings.selection = dailyReviewQuery(m_state.clock->now().date(), mistakeSettings.reviewCap);
    settings.attemptKind = kKind;
    settings.countText = QString::number(mistakeSettings.reviewCap);
    settings.startText = u"1"_s;
    settings.paceText = u"30"_s;
    settings.fontText = u"12"_s;
    PracticeOpening opening;
    const StartPlace place{m_host.window(), m_host.preparingBox(), m_state.bank(),
                           m_state.bankKey()};
    startAttempt(
        place, *m_state.dialogs, mistakeSettings.reviewCap,
        [&](Database& db, const StartProgress& progress) {
            SpecialBuildOutcome outcome =
                SpecialSetBuilder(db, *m_state.clock).build(settings, progress);
            opening = outcome.build.opening;
            return StartVerdict{outcome.cancelled, outcome.build.refusal, {}, {}};
        },
        childField(this),
        [&] {
            // Set at opening rather than before the build, so the previous kind stays in place
            // while the attempt is still being built.
            m_state.attempt_kind = kKind;
            // An attempt of our own kinds says what it is in its caption.
            opening.windowCaption = kKind;
            opening.setName = kKind;
            Tch_page* page = Tch_page::open(m_state, m_room, opening, m_host.window());
            connect(page, &Tch_page::finished, this, [this](const ResultTexts& texts) {
                // The panel is asked for when the review finishes, not when it starts, so the
                // function may supply it as late as that.
                ChapterPracticePanel* panel = m_practicePanel();
                m_host.bringToFront(panel);
                panel->showResult(texts);
            });
        });
}

void installDailyReview(MainWindowHost& host, PracticeRoomState& room,
                        std::function<ChapterPracticePanel*()> practicePanel) {
    // The pointer need not be kept: the constructor makes the host's window the parent, and Qt
    // deletes the button along with it.
    new DailyReviewButton(host, room, std::move(practicePanel));
}

}  // namespace zr
