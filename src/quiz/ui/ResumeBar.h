#pragma once

#include <QFrame>
#include <QList>

#include "quiz/AttemptResume.h"

class QComboBox;
class QPushButton;

namespace zr {

class ResumeText;

/// The bar over the practice and exam panels that offers the unfinished attempts of its room:
/// the newest in words, the others in a small drop-down, and "继续" and "结束" for the one
/// chosen. Hidden while there is none.
class ResumeBar : public QFrame {
    Q_OBJECT
public:
    explicit ResumeBar(QWidget* parent = nullptr);

    /// Shows `attempts` (newest first), choosing the first; hides the bar when it is empty.
    void showAttempts(const QList<UnfinishedAttempt>& attempts);
    /// The attempt chosen now; only while the bar is shown.
    const UnfinishedAttempt& chosen() const;
    int attemptCount() const { return int(m_attempts.size()); }

Q_SIGNALS:
    /// "继续" on the chosen attempt.
    void resumeRequested();
    /// "结束" on the chosen attempt.
    void finishRequested();

private:
    void choose(int index);

    QList<UnfinishedAttempt> m_attempts;
    ResumeText* m_text = nullptr;     ///< resumeText
    QComboBox* m_others = nullptr;    ///< resumeChoice
    QPushButton* m_resume = nullptr;  ///< resumeButton "继续"
    QPushButton* m_finish = nullptr;  ///< finishButton "结束"
};

}  // namespace zr
