#include "platform/ui/ErrorReportingApplication.h"

#include <exception>

#include "platform/ui/FocusRing.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/WindowAccessibility.h"
#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The text the exception being handled shows in the error box: the program's own errors carry
// the text meant for the user, other standard exceptions their what(). Only valid inside a catch.
QString currentExceptionText() {
    try {
        throw;
    } catch (const AppError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return u"发生未知错误"_s;
    }
}

}  // namespace

ErrorReportingApplication::ErrorReportingApplication(int& argc, char** argv)
    : QApplication(argc, argv), m_qtDialogs(std::make_unique<QtDialogs>()) {
    m_dialogs = m_qtDialogs.get();
    new FocusRing(this);
    installWindowAccessibility();
}

ErrorReportingApplication::~ErrorReportingApplication() = default;

void ErrorReportingApplication::setDialogs(Dialogs* dialogs) {
    m_dialogs = dialogs != nullptr ? dialogs : m_qtDialogs.get();
}

bool ErrorReportingApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        report(currentExceptionText());
    }
    return false;
}

void ErrorReportingApplication::report(const QString& text) {
    // A failure of the box itself must not leave notify(): the code that called it is not
    // built to unwind. It is logged instead.
    try {
        m_dialogs->inform(text, m_errorCaption, Severity::Error);
    } catch (...) {
        qWarning("error box failed while reporting: %s", qUtf8Printable(text));
    }
}

}  // namespace zr
