/*
 * Switches one panel by comparing button captions, so the texts here must equal the header's
 * starting captions, or the first click would hide instead of show.
 */
#include "practice/AnswerPanel.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kShow = u"显示答案"_s;
const QString kHide = u"隐藏答案"_s;
const QString kShowAll = u"显示全部答案和解析"_s;
const QString kHideAll = u"隐藏全部答案和解析"_s;

}  // namespace

void AnswerPanel::toggleOne() {
    if (m_oneCaption == kShow) {
        m_visible = true;
        m_oneCaption = kHide;
    } else {
        m_visible = false;
        m_oneCaption = kShow;
    }
}

void AnswerPanel::toggleAll() {
    if (m_allCaption == kShowAll) {
        m_oneCaption = kHide;
        m_visible = true;
        m_allCaption = kHideAll;
    } else {
        m_oneCaption = kShow;
        m_visible = false;
        m_allCaption = kShowAll;
    }
}

void AnswerPanel::beforeMove() {
    if (m_oneCaption == kHide) {
        toggleOne();
    }
    // Must follow the close above, which runs in the show-all state too; the other way round the
    // panel would end hidden.
    if (m_allCaption == kHideAll) {
        m_visible = true;
    }
}

}  // namespace zr
