#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "practice/SpecialSet.h"
#include "practice/SpecialSetBuilder.h"
#include "practice/SpecialSetSetup.h"

namespace zr {

class ChapterPracticePanel;
class MainWindowHost;
class SpecialSetBox;
struct MainState;

/// The handlers of the essence, wrong-question and search sets: the three entries of the
/// chapter list open the special-set box, its period and search boxes run the selection, and
/// "开始练习" builds the attempt and opens the practice window. The rules and statements live
/// in the practice logic (SpecialSetSetup, selectSpecialSet, SpecialSetBuilder).
class SpecialSetController : public QObject {
    Q_OBJECT
public:
    /// Adds the special-set box to `panel` and connects the entries of its chapter list;
    /// `courseId` gives the course chosen in the course list.
    SpecialSetController(MainWindowHost& window, ChapterPracticePanel& panel,
                         std::function<QString()> courseId);

    SpecialSetBox* box() const { return m_box; }

    /// Opens the box on a set another part of the room selects (the mistake book's): the box
    /// shows `texts` and the figures of `selection`, and "开始练习" builds an attempt of
    /// `texts.attemptKind` from it, its window captioned with that kind.
    void openSelection(const SpecialPanelTexts& texts, const BoundQuery& selection);

public Q_SLOTS:
    void SpeedButton21Click();  ///< "精华试题"
    void SpeedButton23Click();  ///< "错题复习"
    void SpeedButton22Click();  ///< "搜索试题"

private Q_SLOTS:
    void SpeedButton52Click();
    void SpeedButton53Click();
    void SpeedButton31Click();
    void SpeedButton40Click();
    void Edit7Change();
    void SpeedButton24Click();

private:
    void connectControls();
    void openPanel(SpecialKind kind);
    void showTexts(const SpecialPanelTexts& texts);
    /// Runs the selection of `criteria` once, keeps it for the start and shows its figures;
    /// false when it found nothing.
    bool runSelection(const SpecialCriteria& criteria);
    void showFigures();
    Period chosenPeriod() const;
    void bringBoxToFront();

    MainWindowHost& m_window;
    MainState& m_state;
    ChapterPracticePanel& m_panel;
    std::function<QString()> m_courseId;
    SpecialSetBox* m_box;
    SpecialSetSetup m_setup;
    /// The selection run last; "开始练习" draws from it while the setup enables it.
    SpecialCriteria m_criteria;
    /// The selection of a set opened by openSelection, drawn from in place of the criteria's.
    std::optional<BoundQuery> m_selection;
};

}  // namespace zr
