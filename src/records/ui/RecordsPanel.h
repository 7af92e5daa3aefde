#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace zr {

class ClickableLabel;
class HistoryModel;
class LearningCurve;
class MainWindowHost;
class PictureGroupBox;
class WeakSpotView;
struct MainState;

/// The records panel (Panel8) behind "学习进阶": the learning curve, the history of every
/// finished attempt with the course and chapter of the selected one, and the clearing of all
/// records. The statements live in HistoryRecords; the handlers show what it returns.
class RecordsPanel : public QWidget {
    Q_OBJECT
public:
    explicit RecordsPanel(MainWindowHost& window);

    LearningCurve* curve() const { return m_curve; }
    HistoryModel* history() const { return m_model; }
    QTableView* grid() const { return m_grid; }
    WeakSpotView* weakSpots() const { return m_weakView; }
    /// The view in front: GroupBox8 (curve), GroupBox9 (history) or weakView.
    QWidget* frontView() const;

public Q_SLOTS:
    /// "学习进阶": the panel in front with the curve.
    void SpeedButton9Click();
    /// "学习曲线": re-reads the records and shows the curve.
    void SpeedButton18Click();
    /// "历史记录": the history with the newest attempt selected.
    void SpeedButton19Click();
    /// "清除记录".
    void SpeedButton39Click();
    /// "薄弱环节": the chapters of the chosen course, weakest first, read again.
    void showWeakSpots();

private Q_SLOTS:
    void CheckBox3Click();
    void DataSource5DataChange();

private:
    void loadCurvePictures();
    QWidget* buildCurveView();
    QWidget* buildHistoryView();
    /// Reads the records again and fills the curve and the grid; on an error both keep what
    /// they showed.
    void reload();

    MainWindowHost& m_window;
    MainState& m_state;
    PictureGroupBox* m_column;
    QStackedWidget* m_views;
    QWidget* m_curveView;
    QWidget* m_historyView;
    WeakSpotView* m_weakView;
    QLabel* m_curveTitle;
    LearningCurve* m_curve;
    QCheckBox* m_depth;
    ClickableLabel* m_depthCaption;
    QTableView* m_grid;
    HistoryModel* m_model;
    QLabel* m_course;
    QLabel* m_chapter;
};

}  // namespace zr
