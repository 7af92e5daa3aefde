#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "platform/Message.h"
#include "practice/PracticeSetup.h"
#include "practice/SpecialSet.h"

namespace zr {

/// The fixed texts of the special-set panel for one kind of set.
struct SpecialPanelTexts {
    QString attemptKind;          ///< "精华题目" ...
    QString setName;              ///< Label53 and the panel's caption
    QString title;                ///< Label46
    QString description;          ///< Label47
    bool periodBoxShown = false;  ///< gb89
    bool searchBoxShown = false;  ///< gb19
};

/// The texts of the period box gb89 for today.
struct PeriodTexts {
    QString today;      ///< Label160 "yyyy-MM-dd"
    QString lastWeek;   ///< Label161 "(从" … "到今天)"
    QString lastMonth;  ///< Label162
};

/// The figures of the special-set panel as a state object: the panel forwards each step and
/// copies the state back onto its controls.
class SpecialSetSetup {
public:
    static SpecialPanelTexts panelTexts(SpecialKind kind);
    static PeriodTexts periodTexts(const QDate& today);
    /// Label53 for a search: "搜索包含【" + text + "】的练习题及模拟试卷题".
    static QString searchSetName(const QString& text);
    /// The message for a search text that is blank once trimmed; nullopt for a usable text.
    static std::optional<Message> checkSearchText(const QString& text);
    /// The message for a search that found nothing.
    static Message noSearchResult(const QString& text);

    /// A panel was opened. A set selected later (wrong questions, search) starts from empty
    /// figures and a disabled start, so the start never draws from another panel's selection.
    void open(SpecialKind kind);
    /// A selection ran: its counts, or the empty figures when it found nothing.
    void showSelection(const SpecialSelection& selection, const PointsTexts& points);

    SpecialKind kind() const { return m_kind; }
    const QString& totalText() const { return m_total; }  ///< Label57
    const QString& countText() const { return m_count; }  ///< Edit4
    const QString& startText() const { return m_start; }  ///< Edit5
    bool countEnabled() const { return m_countEnabled; }
    bool startEnabled() const { return m_startEnabled; }  ///< SpeedButton24
    /// The spinners' upper end (UpDown4 and UpDown5).
    int maximum() const { return m_maximum; }
    /// Label88, Label87, Label86.
    const PerType<QString>& typeTexts() const { return m_typeTexts; }

private:
    void clearFigures();

    SpecialKind m_kind = SpecialKind::Essence;
    QString m_total = QStringLiteral("0");
    QString m_count = QStringLiteral("0");
    QString m_start = QStringLiteral("0");
    bool m_countEnabled = false;
    bool m_startEnabled = false;
    int m_maximum = 0;
    PerType<QString> m_typeTexts;
};

}  // namespace zr
