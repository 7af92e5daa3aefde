#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zr {

/// Told how far a long piece of work is (`done` of `total`); returns false once the user asked
/// to stop, so the work can end itself cleanly.
using ProgressReport = std::function<bool(qint64 done, qint64 total)>;

/// A modal box with a line of text, a progress bar and "取消", in front of a window while a
/// long piece of work runs elsewhere. Closing it asks to cancel, as the button does; only the
/// end of the work closes it.
class ProgressBox : public QDialog {
    Q_OBJECT
public:
    ProgressBox(const QString& text, QWidget* parent);

    void showProgress(qint64 done, qint64 total);
    bool cancelAsked() const { return m_cancelAsked; }
    /// Asks to cancel, as "取消" and closing the box do; the box stays until the work ends.
    void reject() override;

    /// Runs `work` on a thread of its own while the box is shown, so the window keeps
    /// painting and the button answers; returns when the work has ended, rethrowing what it
    /// threw. `work` gets a report that moves the bar and returns false after "取消".
    static void run(QWidget* parent, const QString& text,
                    const std::function<void(const ProgressReport&)>& work);

Q_SIGNALS:
    void cancelClicked();

private:
    QLabel* m_text;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    bool m_cancelAsked = false;
};

}  // namespace zr
