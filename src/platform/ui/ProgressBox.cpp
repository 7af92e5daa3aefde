/*
 * Runs a piece of work on its own thread while a modal box follows it. The work's reports only
 * store two counts and read the stop flag; a timer on the box's thread passes the counts to
 * showProgress(). Cancelling sets the flag, and the end of the thread, not the button, closes the
 * box.
 */
#include "platform/ui/ProgressBox.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>

#include "platform/ui/Theme.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// How often the bar follows the work; the work itself never waits for the window.
constexpr int kRefreshMs = 50;

}  // namespace

ProgressBox::ProgressBox(const QString& text, QWidget* parent) : QDialog(parent) {
    setObjectName(u"ProgressBox"_s);
    setWindowTitle(u"请稍等"_s);
    setModal(true);
    setStyleSheet(
        themed(u"QDialog#ProgressBox { background: @surface; }"
               u" QLabel { color: @ink; }"_s));
    auto* layout = new QVBoxLayout(this);
    m_text = new QLabel(text, this);
    layout->addWidget(m_text);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(u"ProgressBar"_s);
    // An empty range shows a busy bar until showProgress() gets a positive total.
    m_bar->setRange(0, 0);
    m_bar->setMinimumWidth(320);
    layout->addWidget(m_bar);
    m_cancel = new QPushButton(u"取消"_s, this);
    m_cancel->setObjectName(u"CancelButton"_s);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    connect(m_cancel, &QPushButton::clicked, this, &ProgressBox::reject);
}

void ProgressBox::showProgress(qint64 done, qint64 total) {
    if (total <= 0) {
        return;
    }
    // The bar counts in thousandths, so no count overflows its int range.
    m_bar->setRange(0, 1000);
    // 3 of 8 gives 375; the cap makes 9 of 8 show 1000, as the bar ignores values beyond its
    // range.
    m_bar->setValue(int(std::min<qint64>(done, total) * 1000 / total));
}

// QDialog::reject() would hide the box, so it is not called here; the flag lets cancelClicked()
// out once.
void ProgressBox::reject() {
    if (m_cancelAsked) {
        return;
    }
    m_cancelAsked = true;
    m_cancel->setEnabled(false);
    m_text->setText(u"正在取消,请稍等....."_s);
    Q_EMIT cancelClicked();
}

void ProgressBox::run(QWidget* parent, const QString& text,
                      const std::function<void(const ProgressReport&)>& work) {
    ProgressBox box(text, parent);
    // Declared before the thread, so they outlive it: the worker's lambda holds them by reference.
    std::atomic<bool> stop{false};
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work([&](qint64 d, qint64 t) {
                done = d;
                total = t;
                return !stop.load();
            });
        } catch (...) {
            // An exception leaving the thread's function would end the program.
            failure = std::current_exception();
        }
    }));
    connect(&box, &ProgressBox::cancelClicked, &box, [&] { stop = true; });
    // finished() comes from the worker, so accept() is queued for the box's thread and still
    // closes it when the work ends before exec() starts.
    connect(thread.get(), &QThread::finished, &box, &QDialog::accept);
    QTimer follow;
    follow.setInterval(kRefreshMs);
    connect(&follow, &QTimer::timeout, &box, [&] { box.showProgress(done, total); });
    follow.start();
    thread->start();
    box.exec();
    // Deleting a running QThread aborts, and `failure` may be read only once the worker has ended.
    thread->wait();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace zr
