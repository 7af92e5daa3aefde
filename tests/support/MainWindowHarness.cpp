#include "MainWindowHarness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "shell/ui/NavigationBar.h"
#include "storage/Settings.h"

namespace zr::test {

MainWindowHarness::MainWindowHarness() {
    folder.installProgramFiles();
    state.programFolder = folder.path();
    state.dialogs = &dialogs;
    state.clock = &clock;
    state.random = &random;
    state.isOnline = [this] { return online; };
}

MainWindowHarness::~MainWindowHarness() {
    // The windows the rooms opened are owned by the main window and go with it, before the
    // state and the services they use.
    m_window.reset();
}

bool MainWindowHarness::start(std::initializer_list<Room> rooms) {
    state.settings = loadSettings(folder.iniPath(), clock.now().date());
    m_window = std::make_unique<Rara_vore>(state);
    for (const Room& install : rooms) {
        install(*m_window);
    }
    QSignalSpy finished(m_window.get(), &Rara_vore::startupFinished);
    m_window->show();
    return finished.wait(15000) && finished.first().first().toBool();
}

void MainWindowHarness::press(NavButton button) {
    QTest::mouseClick(m_window->navigation()->button(button), Qt::LeftButton);
}

QUrl MainWindowHarness::fileUrl(const QString& relative) const {
    return QUrl::fromLocalFile(QFileInfo(folder.file(relative)).absoluteFilePath());
}

bool MainWindowHarness::copyProgramFile(const QString& relative) {
    const QString source = qEnvironmentVariable("ZR_APP_DIR") + u'/' + relative;
    const QString target = folder.file(relative);
    QDir().mkpath(QFileInfo(target).path());
    return QFile::copy(source, target);
}

void MainWindowHarness::click(QCheckBox* box) {
    // The indicator sits at the left edge; the middle of a stretched box may be empty space.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
}

void MainWindowHarness::type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
    }
    QTest::keyClicks(field, text);
}

}  // namespace zr::test
