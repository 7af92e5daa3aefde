/*
 * Shows the updater's window and drives one run, either on-line or from a local bank file. The
 * start button picks the path: OnlineUpdate reports back through signals, which move the bar and
 * texts, while the local merge runs inside a single call and paints its own progress. Both paths
 * end in showOutcome, which hides the progress, shows the result and a message box, and emits
 * runFinished; only a cancelled file pick skips it and emits the signal directly. The transfer
 * fields are shared by the download slots and are reset for each file by fileStarted.
 */
#include "updater/ui/Tupdate_tools.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <limits>

#include "platform/Dialogs.h"
#include "platform/ui/BusyAnimation.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"
#include "storage/Errors.h"
#include "storage/Schema.h"
#include "updater/RecordMerge.h"
#include "updater/TransferText.h"
#include "updater/UpdateTrust.h"
#include "updater/UpdaterStart.h"

using namespace Qt::StringLiterals;

namespace zr {

// Builds every widget once; the other methods only show, hide and fill them. The context is moved
// into m_context, so code here must read the member and not the parameter. The dialogs are held by
// reference and must outlive the window.
Tupdate_tools::Tupdate_tools(UpdaterContext context, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_context(std::move(context)), m_dialogs(dialogs) {
    setObjectName(u"update_tools"_s);
    setWindowTitle(u"数据库升级"_s);
    // makeHeader repeats the width of 460 for its band, so the two change together.
    setFixedSize(460, 420);

    m_online = new QRadioButton(u"从网上自动更新"_s, this);
    m_online->setObjectName(u"rb1"_s);
    // Radio buttons with the same parent exclude each other, so SpeedButton24Click needs to look
    // at m_local only.
    m_online->setChecked(true);
    m_local = new QRadioButton(u"本地文件库更新"_s, this);
    m_local->setObjectName(u"rb2"_s);
    m_start = new QPushButton(u"开始"_s, this);
    m_start->setObjectName(u"SpeedButton24"_s);
    m_start->setFixedSize(90, 30);
    connect(m_start, &QPushButton::clicked, this, &Tupdate_tools::SpeedButton24Click);

    m_progressArea = new QWidget(this);
    m_progressArea->setObjectName(u"Panel2"_s);
    m_status = new QLabel(m_progressArea);
    m_status->setObjectName(u"Label1"_s);
    m_animation = new BusyAnimation(m_progressArea);
    m_animation->setObjectName(u"Animate1"_s);
    m_animation->setFile(m_context.programFolder + u"/mafy.a"_s);
    m_bar = new QProgressBar(m_progressArea);
    m_bar->setObjectName(u"pb1"_s);
    // A starting range only: IdHTTP1WorkBegin and showMergeProgress set their own before the bar
    // is shown.
    m_bar->setRange(0, 100);
    m_transfer = new QLabel(m_progressArea);
    m_transfer->setObjectName(u"transferText"_s);
    m_cancel = new QPushButton(u"取消"_s, m_progressArea);
    m_cancel->setObjectName(u"cancelButton"_s);
    m_cancel->setFixedSize(70, 26);
    connect(m_cancel, &QPushButton::clicked, this, &Tupdate_tools::cancelClick);
    auto* progressLayout = new QHBoxLayout(m_progressArea);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    auto* progressTexts = new QVBoxLayout;
    progressTexts->addWidget(m_status);
    progressTexts->addWidget(m_bar);
    auto* transferRow = new QHBoxLayout;
    transferRow->addWidget(m_transfer, 1);
    transferRow->addWidget(m_cancel);
    progressTexts->addLayout(transferRow);
    progressLayout->addWidget(m_animation);
    progressLayout->addLayout(progressTexts, 1);
    m_progressArea->hide();

    m_resultArea = new QWidget(this);
    m_resultArea->setObjectName(u"Panel3"_s);
    m_result = new QLabel(m_resultArea);
    m_result->setObjectName(u"Label3"_s);
    m_result->setFont(headingFont(16, true));
    m_result->setStyleSheet(themed(u"color: @heading;"_s));
    auto* resultLayout = new QHBoxLayout(m_resultArea);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    resultLayout->addWidget(m_result);
    m_resultArea->hide();

    m_list = new QPlainTextEdit(this);
    m_list->setObjectName(u"Memo2"_s);
    m_list->setAccessibleName(u"更新内容"_s);
    m_list->setReadOnly(true);
    m_list->setStyleSheet(themed(u"background: @surface; color: @ink;"_s));
    m_list->hide();

    auto* choices = new QHBoxLayout;
    choices->addWidget(m_online);
    choices->addWidget(m_local);
    choices->addStretch(1);
    choices->addWidget(m_start);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 10, 16, 14);
    body->setSpacing(10);
    body->addLayout(choices);
    // The note is worked out once, here; editing main.ini while the window is open does not change
    // it.
    body->addWidget(makeTrustNote());
    body->addWidget(m_progressArea);
    body->addWidget(m_resultArea);
    body->addWidget(m_list, 1);
    // Takes up the spare height while the list is hidden, so the widgets above stay at the top.
    body->addStretch(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addLayout(body, 1);
    setStyleSheet(
        themed(u"QWidget#update_tools { background: @panel; }"
               u"QRadioButton, QLabel { color: @ink; }"_s));

    if (const QScreen* screen = this->screen()) {
        // Centres the window in the space left by taskbars. With 1920 by 1080 available, (959,
        // 539) minus (229, 209) puts the corner at (730, 330).
        move(screen->availableGeometry().center() - rect().center());
    }
}

Tupdate_tools::~Tupdate_tools() = default;

QWidget* Tupdate_tools::makeHeader() {
    auto* picture = new QLabel(this);
    picture->setObjectName(u"Image1"_s);
    picture->setFixedHeight(96);
    picture->setScaledContents(true);
    const QString header = m_context.programFolder + u"/skin/bg11.bmp"_s;
    picture->setPixmap(loadPicture(header));
    // The path is captured by value because the local variable is gone by the time the theme
    // changes.
    reloadOnThemeChange(picture, [picture, header] { picture->setPixmap(loadPicture(header)); });

    auto* band = new QWidget(picture);
    band->setStyleSheet(themed(u"background: @accent;"_s));
    // The band is a child of the 96 pixel high picture: 18 above, 60 of band and 18 below, so the
    // picture shows on both sides.
    band->setGeometry(0, 18, 460, 60);
    auto* title = new QLabel(u"题库升级"_s, band);
    title->setObjectName(u"Label4"_s);
    title->setFont(headingFont(30, true));
    title->setStyleSheet(themed(u"color: @onAccent;"_s));
    title->setGeometry(20, 8, 170, 44);
    auto* subject = new QLabel(u"Update Subject"_s, band);
    subject->setObjectName(u"Label5"_s);
    auto* guide = new QLabel(u"Update Guide"_s, band);
    guide->setObjectName(u"Label6"_s);
    for (QLabel* small : {subject, guide}) {
        small->setFont(headingFont(12));
        small->setStyleSheet(themed(u"color: @onAccent;"_s));
    }
    subject->setGeometry(200, 12, 200, 18);
    guide->setGeometry(200, 32, 200, 18);
    return picture;
}

QLabel* Tupdate_tools::makeTrustNote() {
    auto* note = new QLabel(this);
    note->setObjectName(u"trustNote"_s);
    note->setWordWrap(true);
    // The warning colour is the default, and only a usable key replaces it. A missing key and an
    // exception both keep it.
    QString colour = u"@danger"_s;
    try {
        if (readUpdateTrust(m_context.programFolder)) {
            note->setText(u"网上更新须经签名验证: 列表和文件都要与受信任的密钥所签清单相符"_s);
            colour = u"@ink"_s;
        } else {
            note->setText(u"注意: 未设置更新公钥, 网上更新未经签名验证"_s);
        }
    } catch (const AppError& error) {
        // The run refuses such a key with the same text; the window says so up front.
        note->setText(error.message());
    }
    note->setStyleSheet(themed(u"color: "_s + colour + u';'));
    return note;
}

void Tupdate_tools::closeEvent(QCloseEvent* event) {
    // Destroying the window under one of its own boxes would end the program mid-handler.
    if (m_dialogs.isShowing()) {
        // The close() in SpeedButton24Click passes through here as well, so the button cannot
        // close the window under a box either.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Tupdate_tools::SpeedButton24Click() {
    // The button's caption is the state of the window: once it reads "关闭", a press closes, even
    // during an on-line run. It is changed before the run begins, so a second run cannot start. A
    // new caption must be changed in both places.
    if (m_start->text() == u"关闭"_s) {
        close();
        return;
    }
    m_list->show();
    m_list->clear();
    m_start->setText(u"关闭"_s);
    m_online->setEnabled(false);
    m_local->setEnabled(false);
    if (m_local->isChecked()) {
        // A local merge has no m_run to cancel and does not return to the event loop until it is
        // done.
        m_cancel->hide();
        localRun();
        return;
    }
    showProgressArea(true);
    m_run = std::make_unique<OnlineUpdate>(m_context);
    // All signals are connected before start(), so nothing emitted from within it is lost.
    connect(m_run.get(), &OnlineUpdate::status, this, &Tupdate_tools::setStatus);
    connect(m_run.get(), &OnlineUpdate::entriesLeft, this,
            [this](const QStringList& entries) { m_list->setPlainText(entries.join(u'\n')); });
    connect(m_run.get(), &OnlineUpdate::downloadBegun, this, &Tupdate_tools::IdHTTP1WorkBegin);
    connect(m_run.get(), &OnlineUpdate::downloadProgressed, this, &Tupdate_tools::IdHTTP1Work);
    connect(m_run.get(), &OnlineUpdate::downloadEnded, this, &Tupdate_tools::IdHTTP1WorkEnd);
    connect(m_run.get(), &OnlineUpdate::fileStarted, this, &Tupdate_tools::fileStarted);
    connect(m_run.get(), &OnlineUpdate::mergeBegun, this, [this] {
        // The merge is one transaction that runs to its end; there is nothing to stop.
        m_cancel->setEnabled(false);
        m_transfer->clear();
        // Step 0 switches the bar from bytes to tables and shows it again after IdHTTP1WorkEnd has
        // hidden it.
        showMergeProgress(0);
    });
    connect(m_run.get(), &OnlineUpdate::mergeProgressed, this, &Tupdate_tools::showMergeProgress);
    connect(m_run.get(), &OnlineUpdate::finished, this, &Tupdate_tools::showOutcome);
    m_run->start();
}

void Tupdate_tools::cancelClick() {
    // Disabled first, so a second press cannot ask again; nothing in this class enables the button
    // afterwards.
    m_cancel->setEnabled(false);
    if (m_run) {
        m_run->cancel();
    }
}

// Must run before IdHTTP1WorkBegin for the same file, since it resets the size to -1 for unknown
// and would wipe out the announced one.
void Tupdate_tools::fileStarted(const QString& name, qint64 resumedFrom) {
    m_transferName = name;
    m_transferFrom = resumedFrom;
    m_transferSize = -1;
    m_transferClock.restart();
    m_transfer->setText(transferText(name, {resumedFrom, -1, 0, 0}));
}

void Tupdate_tools::localRun() {
    const QString source = m_dialogs.chooseFileToOpen(m_context.programFolder);
    // An empty path means the pick was cancelled. The run still counts as finished, and the button
    // keeps its closing caption.
    if (source.isEmpty()) {
        m_list->hide();
        Q_EMIT runFinished();
        return;
    }
    showProgressArea(true);
    setStatus(u"请稍等,正在分析题库升级信息..."_s);
    // The merge runs to its end in one go; the status is painted before it starts.
    m_progressArea->repaint();
    // On success the result appears before the box with the report, and the list is hidden. On
    // failure the box comes first, and its empty caption is filled in by showOutcome.
    UpdateOutcome outcome;
    try {
        outcome.listText = Button1Click(source);
        outcome.result = u"本次更新成功...."_s;
        outcome.box = Message{outcome.listText, u"记录变动提示"_s};
        outcome.keepList = false;
    } catch (const AppError& error) {
        outcome.result = u"本次更新失败...."_s;
        outcome.box = Message{error.message(), {}, Severity::Error};
        outcome.boxBeforeResult = true;
    }
    showOutcome(outcome);
}

// The same key opens the local bank and is passed on for the source file. Errors are not caught
// here but in localRun, which turns them into an outcome.
QString Tupdate_tools::Button1Click(const QString& sourcePath) {
    showMergeProgress(0);
    Database local = openLocalBank(m_context.programFolder, m_context.key);
    const MergeResult merged =
        mergeBank(local, sourcePath, m_context.key, [this](int step) { showMergeProgress(step); });
    m_list->setPlainText(merged.reportText());
    return merged.reportText();
}

void Tupdate_tools::showMergeProgress(int step) {
    if (step == 0) {
        // One step per merged table: if there were four, step 3 would put the bar at three
        // quarters. Step 0 must come first, or the bar keeps the range of the last download.
        m_bar->setRange(0, int(mergedTables().size()));
        m_bar->show();
    }
    m_bar->setValue(step);
    // The merge runs to its end in one go; the bar is painted as each table is done.
    m_bar->repaint();
}

void Tupdate_tools::IdHTTP1WorkBegin(qint64 size) {
    const qint64 largest = std::numeric_limits<int>::max();
    // The bar counts in int, so larger files are scaled down. For 5000000000 bytes the division
    // gives 2, plus one is 3, and the range ends at 1666666666. Rounding down alone would still
    // overflow.
    m_scale = size > largest ? size / largest + 1 : 1;
    // An unknown size of -1 becomes 0, and a range of 0 to 0 makes Qt show a busy bar without a
    // percentage.
    m_bar->setRange(0, int(qMax<qint64>(size, 0) / m_scale));
    m_bar->setValue(0);
    m_bar->show();
    m_transferSize = size;
}

void Tupdate_tools::IdHTTP1Work(qint64 received) {
    // QProgressBar ignores values beyond its range, so bytes past the announced size are held at
    // the maximum.
    m_bar->setValue(int(qMin<qint64>(received / m_scale, m_bar->maximum())));
    m_transfer->setText(
        transferText(m_transferName, {received, m_transferSize, received - m_transferFrom,
                                      m_transferClock.isValid() ? m_transferClock.elapsed() : 0}));
}

void Tupdate_tools::IdHTTP1WorkEnd() {
    m_bar->hide();
    setStatus(u"请稍等,正在分析升级信息..."_s);
}

void Tupdate_tools::showOutcome(const UpdateOutcome& outcome) {
    showProgressArea(false);
    // An empty list text leaves what the list already shows, such as the entries still left.
    if (!outcome.listText.isEmpty()) {
        m_list->setPlainText(outcome.listText);
    }
    m_list->setVisible(outcome.keepList);
    const auto showBox = [&] {
        if (!outcome.box || outcome.box->text.isEmpty()) {
            return;
        }
        // The outcome is const, so the default caption goes into a copy.
        Message box = *outcome.box;
        if (box.caption.isEmpty()) {
            box.caption = kUpdaterTitle;
        }
        showMessage(m_dialogs, box);
    };
    if (outcome.boxBeforeResult) {
        showBox();
        showResult(outcome.result);
    } else {
        showResult(outcome.result);
        showBox();
    }
    // Emitted last, when both the result and the box have been handled.
    Q_EMIT runFinished();
}

void Tupdate_tools::showProgressArea(bool shown) {
    m_progressArea->setVisible(shown);
    if (shown) {
        // The bar stays hidden until a download or merge sets its range, so localRun must call
        // this before showMergeProgress(0).
        m_bar->hide();
        m_animation->start();
    } else {
        m_animation->stop();
    }
}

void Tupdate_tools::showResult(const QString& text) {
    m_result->setText(text);
    // An empty result hides the whole area instead of leaving a blank row.
    m_resultArea->setVisible(!text.isEmpty());
}

void Tupdate_tools::setStatus(const QString& text) {
    m_status->setText(text);
}

}  // namespace zr
