#pragma once

#include <QList>
#include <QString>

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace zr {

class UpDown;

/// Building blocks shared by the settings boxes of the practice panel and the weak-spot drill,
/// so every attempt's settings look and size alike.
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
/// A number field with its arrows, in a row of a settings grid.
struct FieldRow {
    QLineEdit* field = nullptr;
    UpDown* arrows = nullptr;
};
/// Puts a row into `grid`: `caption` (a label or a check box), the field `fieldName` holding
/// `text` with its arrows `arrowsName` from `minimum` to `maximum`, and `after` (the words
/// after it, or the font preview). The field's accessible name is the caption's words.
FieldRow addFieldRow(QGridLayout* grid, int row, QWidget* caption, const QString& fieldName,
                     const QString& arrowsName, const QString& text, int minimum, int maximum,
                     QWidget* after, QWidget* box);
/// The font preview: as high as the largest size, so the box does not grow while the user
/// tries sizes, and showing 12 points to begin with.
QLabel* fontPreview(const QString& text, const QString& name, QWidget* box);
/// The column a settings box centres: `parts` (widgets or layouts) one under another.
QWidget* settingsColumn(QWidget* parent, const QList<QObject*>& parts);
/// Two boxes side by side, sharing the width.
QHBoxLayout* sideBySide(QWidget* left, QWidget* right);
/// A framed box laid out as a grid of captions and fields; `grid` receives its layout.
QGroupBox* gridBox(const QString& title, const QString& name, int rowSpacing, QWidget* parent,
                   QGridLayout** grid);

}  // namespace zr
