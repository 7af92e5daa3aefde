/*
 * Runs a real main window on a temporary program folder, with the clock, the random draw and the
 * dialogs replaced by test doubles. The constructor wires these into the shared state, fill()
 * writes the question bank, and start() builds the window from both, so that is the order of
 * calls. The panel steps and lookups reach through the window and need start() to have run.
 */
#include "PracticeUiHarness.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "practice/ui/ChapterPracticePanel.h"
#include "practice/ui/PracticeRoom.h"
#include "shell/ui/NavigationBar.h"
#include "storage/Settings.h"

namespace zr::test {

PracticeUiHarness::PracticeUiHarness() {
    folder.installProgramFiles();
    state.programFolder = folder.path();
    state.dialogs = &dialogs;
    state.clock = &clock;
    state.random = &random;
    state.isOnline = [] { return false; };
}

PracticeUiHarness::~PracticeUiHarness() {
    // Windows the panel opened are owned by the main window and go with it.
    m_window.reset();
}

// The database and the bank writer are locals, so both are gone before start() builds the window.
void PracticeUiHarness::fill(const std::function<void(PracticeBank&)>& writer) {
    Database db = folder.open();
    PracticeBank bank(db);
    writer(bank);
}

bool PracticeUiHarness::start() {
    // Settings are read here and not in the constructor, so an ini file or a clock the test has
    // changed by now still counts.
    state.settings = loadSettings(folder.iniPath(), clock.now().date());
    m_window = std::make_unique<Rara_vore>(state);
    installPracticePanels(*m_window);
    QSignalSpy finished(m_window.get(), &Rara_vore::startupFinished);
    m_window->show();
    // No signal within 15 seconds counts as a failed start, and the && keeps first() off an empty
    // list.
    return finished.wait(15000) && finished.first().first().toBool();
}

ChapterPracticePanel* PracticeUiHarness::panel() const {
    return find<ChapterPracticePanel>(QStringLiteral("Panel6"));
}

void PracticeUiHarness::openPanel() {
    QTest::mouseClick(m_window->navigation()->button(NavButton::Practice), Qt::LeftButton);
}

void PracticeUiHarness::chooseChapter(const QString& chapterId) {
    QTest::mouseClick(find<QPushButton>(u's' + chapterId), Qt::LeftButton);
}

void PracticeUiHarness::click(QCheckBox* box) {
    // The indicator sits at the left edge; the middle of a stretched box may be empty space.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
}

void PracticeUiHarness::type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    if (text.isEmpty()) {
        // Typing an empty text sends no keys, so the selected text has to be deleted explicitly;
        // otherwise the first keystroke replaces it.
        QTest::keyClick(field, Qt::Key_Delete);
    }
    QTest::keyClicks(field, text);
}

}  // namespace zr::test
