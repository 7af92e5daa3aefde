/*
 * Runs the main window with its content panels on a temporary program folder, with dialogs, clock
 * and random numbers under the test's control. Fill the bank and write pages first, then call
 * start(); press() needs the window that start() creates.
 */
#include "ContentUiHarness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "content/ui/ContentRoom.h"
#include "shell/ui/NavigationBar.h"
#include "storage/Settings.h"

namespace zr::test {

ContentUiHarness::ContentUiHarness() {
    folder.installProgramFiles();
    state.programFolder = folder.path();
    // The state keeps pointers to members of this object, so the harness must outlive the window.
    state.dialogs = &dialogs;
    state.clock = &clock;
    state.random = &random;
    // Reads the flag at each call, so a test can go offline while the window is open.
    state.isOnline = [this] { return online; };
}

ContentUiHarness::~ContentUiHarness() {
    m_window.reset();
}

void ContentUiHarness::fill(const std::function<void(ContentBank&)>& writer) {
    Database db = folder.open();
    ContentBank bank(db);
    writer(bank);
}

void ContentUiHarness::page(const QString& relative, const QString& title) {
    if (!writePage(folder.file(QStringLiteral("data/") + relative), title)) {
        qFatal("cannot write page %s", qPrintable(relative));
    }
}

bool ContentUiHarness::copyProgramFile(const QString& relative) {
    const QString source = qEnvironmentVariable("ZR_APP_DIR") + u'/' + relative;
    const QString target = folder.file(relative);
    QDir().mkpath(QFileInfo(target).path());
    // QFile::copy does not overwrite: an existing target gives false too.
    return QFile::copy(source, target);
}

bool ContentUiHarness::start() {
    state.settings = loadSettings(folder.iniPath(), clock.now().date());
    m_window = std::make_unique<Rara_vore>(state);
    installContentPanels(*m_window);
    // Connected before show(), so that a signal sent while showing is recorded.
    QSignalSpy finished(m_window.get(), &Rara_vore::startupFinished);
    m_window->show();
    return finished.wait(15000) && finished.first().first().toBool();
}

void ContentUiHarness::press(NavButton button) {
    QTest::mouseClick(m_window->navigation()->button(button), Qt::LeftButton);
}

QUrl ContentUiHarness::fileUrl(const QString& relative) const {
    return QUrl::fromLocalFile(QFileInfo(folder.file(relative)).absoluteFilePath());
}

}  // namespace zr::test
