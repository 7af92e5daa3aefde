#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <memory>

#include "updater/OnlineUpdate.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace zr {

class BusyAnimation;
class Dialogs;

/// The updater's one window, "数据库升级": choose the on-line update or a bank file, press
/// "开始", follow the progress, read the result. One run per start of the program; after
/// it the button only closes the window.
class Tupdate_tools : public QWidget {
    Q_OBJECT
public:
    Tupdate_tools(UpdaterContext context, Dialogs& dialogs, QWidget* parent = nullptr);
    ~Tupdate_tools() override;

Q_SIGNALS:
    /// A run has shown its outcome (also a cancelled pick of a file).
    void runFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void SpeedButton24Click();
    void IdHTTP1WorkBegin(qint64 size);
    void IdHTTP1Work(qint64 received);
    void IdHTTP1WorkEnd();
    void fileStarted(const QString& name, qint64 resumedFrom);
    void cancelClick();

private:
    QWidget* makeHeader();
    QLabel* makeTrustNote();
    void localRun();
    /// Merges `sourcePath` into the local bank with pb1 following the tables.
    QString Button1Click(const QString& sourcePath);
    void showOutcome(const UpdateOutcome& outcome);
    void showProgressArea(bool shown);
    void showResult(const QString& text);
    void setStatus(const QString& text);
    void showMergeProgress(int step);

    UpdaterContext m_context;
    Dialogs& m_dialogs;
    std::unique_ptr<OnlineUpdate> m_run;
    qint64 m_scale = 1;  ///< bytes per step of pb1, for files larger than its range
    QString m_transferName;
    qint64 m_transferSize = -1;
    qint64 m_transferFrom = 0;
    QElapsedTimer m_transferClock;
    QRadioButton* m_online;
    QRadioButton* m_local;
    QPushButton* m_start;
    QWidget* m_progressArea;
    QLabel* m_status;
    BusyAnimation* m_animation;
    QProgressBar* m_bar;
    QLabel* m_transfer;
    QPushButton* m_cancel;
    QWidget* m_resultArea;
    QLabel* m_result;
    QPlainTextEdit* m_list;
};

}  // namespace zr
