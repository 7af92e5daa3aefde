#pragma once

#include <QString>

namespace zr {

/// How serious a plain message is; it picks the icon of the box.
enum class Severity { Information, Warning, Error };

/// Every message box and confirmation of the programs goes through this interface, so window
/// code can be driven by tests that answer from a script and read what was shown. It names no
/// widget: the Qt implementation lives in platform_ui.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    /// Shows `text` with the window title `caption` and one OK button, and waits for it.
    virtual void inform(const QString& text, const QString& caption,
                        Severity severity = Severity::Information) = 0;

    /// Asks a question with Yes and No buttons; true when the user chose Yes. Closing the box
    /// counts as No.
    virtual bool askYesNo(const QString& text, const QString& caption) = 0;

    /// Asks for a confirmation with OK and Cancel buttons; true when the user chose OK.
    /// Closing the box counts as Cancel.
    virtual bool askOkCancel(const QString& text, const QString& caption) = 0;

    /// Lets the user pick an existing file, any kind, starting in `folder`; the chosen path,
    /// or an empty text when the user cancelled.
    virtual QString chooseFileToOpen(const QString& folder) = 0;

    /// True while a box is up. A window asked to close meanwhile stays open: the box, or the
    /// handler waiting for its answer, may belong to it, and destroying either under the
    /// running box ends the program.
    bool isShowing() const { return m_showing > 0; }

protected:
    /// Held by an implementation for as long as one of its boxes is up.
    class Showing {
    public:
        explicit Showing(Dialogs& dialogs) : m_dialogs(dialogs) { ++m_dialogs.m_showing; }
        ~Showing() { --m_dialogs.m_showing; }
        Showing(const Showing&) = delete;
        Showing& operator=(const Showing&) = delete;

    private:
        Dialogs& m_dialogs;
    };

private:
    int m_showing = 0;
};

}  // namespace zr
