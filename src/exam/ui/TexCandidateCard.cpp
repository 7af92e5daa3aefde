/*
 * Fills a card with fixed masked rows, a photo and a notice, and ties its visibility to the
 * keyboard focus. showWith brings it up and takes the focus; the button, or focus moving to a
 * widget outside the card, hides it again. The card is hidden, not destroyed, so it can be shown
 * repeatedly.
 */
#include "exam/ui/TexCandidateCard.h"

#include <QApplication>
#include <QGridLayout>

#include "exam/ui/NamedControls.h"

using namespace Qt::StringLiterals;

namespace zr {

TexCandidateCard::TexCandidateCard(QWidget* parent) : QGroupBox(u" 考生基本信息 "_s, parent) {
    setObjectName(u"gb88"_s);
    // A plain group box accepts no focus, and setFocus in showWith would then do nothing.
    setFocusPolicy(Qt::StrongFocus);
    auto* grid = new QGridLayout(this);
    const std::pair<QString, QString> rows[] = {{u"姓名:"_s, u"***"_s},
                                                {u"性别:"_s, u"*"_s},
                                                {u"考试时间:"_s, u"****年**月**日"_s},
                                                {u"准考证号:"_s, QString(29, u'*')},
                                                {u"机号:"_s, QString(16, u'*')}};
    int row = 0;
    for (const auto& [caption, value] : rows) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(new QLabel(value, this), row++, 1);
    }
    m_photo = namedLabel(u"Image2"_s, QString(), this);
    m_photo->setFixedSize(90, 110);
    m_photo->setScaledContents(true);
    // The loop has left row at 5, so the photo spans rows 0 to 4; the notice takes row 5 and the
    // button row 6.
    grid->addWidget(m_photo, 0, 2, row, 1);
    grid->addWidget(new QLabel(u"学生须知:"_s, this), row, 0, Qt::AlignTop);
    auto* notice = new QLabel(
        u"    学业基础会考工作由省教育厅统一领导，省会考办公室（简称省会考办）及市、县（区）"
        u"会考办负责具体管理与实施工作。"_s,
        this);
    notice->setWordWrap(true);
    grid->addWidget(notice, row++, 1, 1, 2);
    QPushButton* close = namedButton(u"Button8"_s, u"取消"_s, this);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    grid->addWidget(close, row, 2);
    resize(480, 330);
    // Leaving the card (gb88Exit) puts it away.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // A null `now` means the application lost the focus, for instance to another program, and
        // leaves the card open. Focus on the card or its children does too.
        if (isVisible() && now && now != this && !isAncestorOf(now)) {
            hide();
        }
    });
}

void TexCandidateCard::showWith(const QPixmap& photo) {
    m_photo->setPixmap(photo);
    show();
    raise();
    setFocus();
}

}  // namespace zr
