#pragma once

#include <QGroupBox>

class QLabel;

namespace zr {

/// The candidate card " 考生基本信息 " (gb88) of the exam window: masked rows for the
/// candidate, a photo (Image2) and the notice. It goes away on its "取消" (Button8) and when the
/// focus leaves it.
class TexCandidateCard : public QGroupBox {
    Q_OBJECT
public:
    explicit TexCandidateCard(QWidget* parent = nullptr);

    /// Shows the card over the window with `photo` and takes the focus.
    void showWith(const QPixmap& photo);

private:
    QLabel* m_photo;
};

}  // namespace zr
