#pragma once

#include "platform/Dialogs.h"

namespace zr {

/// The message boxes the user sees: a QMessageBox over the active window, with the given
/// caption and Chinese button texts. The texts are set here because Qt's own depend on
/// translation files the programs do not load.
class QtDialogs : public Dialogs {
public:
    /// Shows a modal box with an icon for `severity` and the button "确定".
    void inform(const QString& text, const QString& caption,
                Severity severity = Severity::Information) override;

    /// Shows a modal question with "是" and "否"; true for "是".
    bool askYesNo(const QString& text, const QString& caption) override;

    /// Shows a modal question with "确定" and "取消"; true for "确定".
    bool askOkCancel(const QString& text, const QString& caption) override;

    /// Shows the plain open-file dialog without a filter.
    QString chooseFileToOpen(const QString& folder) override;
};

}  // namespace zr
