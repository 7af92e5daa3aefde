#pragma once

#include <QApplication>
#include <memory>

#include "platform/Dialogs.h"

namespace zr {

/// The programs' application object. A failing statement or conversion throws; the exception
/// ends the user action that caused it, its text is shown in the default error box with the
/// application's title as caption, and the program goes on with the next event. Nothing
/// done before the throw is undone. While the keyboard is in use, a FocusRing shows where its
/// focus is, and windows owned by others are windows of their own to screen readers.
class ErrorReportingApplication : public QApplication {
    Q_OBJECT
public:
    /// Same arguments as QApplication; `argc` must outlive the application.
    ErrorReportingApplication(int& argc, char** argv);
    ~ErrorReportingApplication() override;

    /// Delivers the event; an exception escaping its handler is reported and the event counts
    /// as not handled (false).
    bool notify(QObject* receiver, QEvent* event) override;

    /// Where the error box goes; not owned. nullptr puts back the Qt message box, which is the
    /// default. Tests install scripted dialogs to read what was shown.
    void setDialogs(Dialogs* dialogs);

    /// The caption of the error box: the program's title. It is not the application's display
    /// name, which the desktop would append to the caption of every window and message.
    void setErrorCaption(const QString& caption) { m_errorCaption = caption; }

    /// The dialogs errors are reported through.
    Dialogs& dialogs() const { return *m_dialogs; }

private:
    void report(const QString& text);

    std::unique_ptr<Dialogs> m_qtDialogs;
    Dialogs* m_dialogs = nullptr;
    QString m_errorCaption;
};

}  // namespace zr
