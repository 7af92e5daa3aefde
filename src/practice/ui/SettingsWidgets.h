#pragma once

#include <QString>

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace zr {

class UpDown;

/// Building blocks shared by the settings boxes of the practice panel, so the chapter and
/// the special-set settings look and size alike.
inline constexpr int kSettingsFieldWidth = 52;
inline constexpr int kSettingsFieldHeight = 22;
/// On a maximised window the settings stay together in the middle rather than spreading
/// across the whole picture.
inline constexpr int kSettingsMaxWidth = 760;

QLabel* settingsLabel(const QString& text, QWidget* parent, const QString& name = {});
/// A short number field, right-aligned.
QLineEdit* settingsField(const QString& name, const QString& text, QWidget* parent);
/// A field with its arrows right beside it, as one unit of a grid.
QWidget* fieldWithArrows(QLineEdit* edit, UpDown* arrows, QWidget* parent);
/// The row "当前章节:" naming what the box's practice starts on, with its "开始练习" button
/// at the end, which stays disabled until there is something to start.
struct StartRow {
    QHBoxLayout* layout = nullptr;
    QLabel* name = nullptr;
    QPushButton* start = nullptr;
};
StartRow startRow(const QString& captionName, const QString& nameName, const QString& startName,
                  QWidget* parent);
/// A framed box laid out as a grid of captions and fields; `grid` receives its layout.
QGroupBox* gridBox(const QString& title, const QString& name, int rowSpacing, QWidget* parent,
                   QGridLayout** grid);

}  // namespace zr
