/*
 * Shows the online courses: a course list, a tree of chapters and lessons, a player and a page
 * view. Opening the panel reloads the courses and selects the first; choosing a course fills the
 * package buttons and the tree; clicking a lesson reads its row again and sets the player and the
 * page. The position in the combo box is also the index into m_courseEntries, so the two must be
 * refilled together. Bank access goes through short-lived CourseCatalog objects.
 */
#include "content/ui/CoursePanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <limits>

#include "content/ContentAddress.h"
#include "content/ui/ReadingPanelStyle.h"
#include "platform/Dialogs.h"
#include "platform/ui/MediaPlayer.h"
#include "platform/ui/OpenExternal.h"
#include "platform/ui/PictureGroupBox.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WebView.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// What a lesson node carries: its key, so the click finds its own row.
constexpr int kChapterIdRole = Qt::UserRole;
// Roles from Qt::UserRole upwards are free for applications, so the key parts do not collide with
// the item's text and icon.
constexpr int kLessonIdRole = Qt::UserRole + 1;
constexpr int kLessonNameRole = Qt::UserRole + 2;

}  // namespace

CoursePanel::CoursePanel(MainWindowHost& window)
    : QWidget(window.panelHost()), m_window(window), m_state(window.state()) {
    setObjectName(u"Panel11"_s);
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground);

    m_courseBox = new PictureGroupBox(u"Image8"_s, u"课程列表"_s, this);
    m_courses = new QComboBox(m_courseBox);
    m_courses->setObjectName(u"ComboBox3"_s);
    m_courses->setAccessibleName(u"课程"_s);
    m_courses->setMinimumHeight(26);
    auto* courseLayout = new QVBoxLayout(m_courseBox);
    courseLayout->setContentsMargins(10, 22, 10, 10);
    courseLayout->addWidget(m_courses);

    m_playerArea = new QWidget(this);
    m_playerArea->setObjectName(u"Panel19"_s);
    m_playerArea->setAttribute(Qt::WA_StyledBackground);
    m_playerArea->setFixedHeight(200);
    m_player = new MediaPlayer(m_playerArea);
    m_player->setObjectName(u"mp2"_s);
    auto* playerLayout = new QVBoxLayout(m_playerArea);
    playerLayout->setContentsMargins(2, 2, 2, 2);
    playerLayout->addWidget(m_player);
    // Hidden until a lesson with a medium is clicked; the tree takes the free height through its
    // stretch factor.
    m_playerArea->hide();

    auto* treeBox = new QGroupBox(u"课程目录"_s, this);
    treeBox->setObjectName(u"treeBox"_s);
    m_tree = new QTreeWidget(treeBox);
    m_tree->setObjectName(u"tv"_s);
    m_tree->setAccessibleName(u"课程目录"_s);
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setIconSize(QSize(13, 13));
    auto* treeLayout = new QVBoxLayout(treeBox);
    treeLayout->setContentsMargins(6, 20, 6, 6);
    treeLayout->addWidget(m_tree);

    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(m_courseBox);
    left->addWidget(m_playerArea);
    left->addWidget(treeBox, 1);

    auto* notes = new QGroupBox(u"课程讲义"_s, this);
    notes->setObjectName(u"notesBox"_s);
    m_browser = new WebView(notes);
    m_browser->setObjectName(u"wb4"_s);
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->setContentsMargins(4, 20, 4, 4);
    notesLayout->addWidget(m_browser);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    // buildToolbar creates the two package buttons, so it has to run before the connections at the
    // end of the constructor use them.
    right->addWidget(buildToolbar());
    right->addWidget(notes, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    // The three boxes on the left share one fixed width, and the stretch factor on the right
    // layout gives any extra width to the notes.
    m_courseBox->setFixedWidth(260);
    treeBox->setFixedWidth(260);
    m_playerArea->setFixedWidth(260);
    setStyleSheet(readingPanelStyle(objectName()) +
                  themed(u"QWidget#Panel19 { background: @screen; border-radius: 3px; }"
                         u"QTreeWidget { background: @surface; border: 1px solid @line; }"_s));

    // `activated` is emitted for a user's choice only, not for setCurrentIndex, which is why
    // SpeedButton5Click calls the handler itself. It is also emitted when the same course is
    // chosen again, which reloads that course.
    connect(m_courses, &QComboBox::activated, this, &CoursePanel::ComboBox3Click);
    connect(m_tree, &QTreeWidget::itemClicked, this, &CoursePanel::tvClick);
    connect(m_audioPackage, &QPushButton::clicked, this, &CoursePanel::SpeedButton50Click);
    connect(m_handoutPackage, &QPushButton::clicked, this, &CoursePanel::SpeedButton51Click);
    connect(m_player, &MediaPlayer::failed, this, &CoursePanel::mp2Failed);
}

QWidget* CoursePanel::buildToolbar() {
    m_toolbar = new PictureGroupBox(u"Image13"_s, QString(), this);
    m_toolbar->setFixedHeight(46);
    m_audioPackage = new QPushButton(u"音频打包下载"_s, m_toolbar);
    m_audioPackage->setObjectName(u"SpeedButton50"_s);
    m_handoutPackage = new QPushButton(u"课程讲义打包下载"_s, m_toolbar);
    m_handoutPackage->setObjectName(u"SpeedButton51"_s);
    // The two addresses wait here, out of sight, until the next course is chosen.
    m_speakerAddress = new QLabel(m_toolbar);
    m_speakerAddress->setObjectName(u"n_speaker"_s);
    m_speakerAddress->hide();
    m_downAddress = new QLabel(m_toolbar);
    m_downAddress->setObjectName(u"n_down"_s);
    m_downAddress->hide();
    auto* layout = new QHBoxLayout(m_toolbar);
    layout->setContentsMargins(8, 6, 8, 6);
    for (QPushButton* button : {m_audioPackage, m_handoutPackage}) {
        // Both buttons stay disabled until showPackages finds an address for them.
        button->setEnabled(false);
        button->setMinimumHeight(32);
        button->setIconSize(QSize(24, 24));
        layout->addWidget(button);
    }
    layout->addStretch(1);
    // The program's own downloads (notices, update lists) show here while they run.
    m_downloadBar = new QProgressBar(m_toolbar);
    m_downloadBar->setObjectName(u"pb1"_s);
    m_downloadBar->setFixedWidth(180);
    m_downloadBar->setTextVisible(false);
    layout->addWidget(m_downloadBar);
    connect(&m_state.download_progress, &TransferProgress::changed, this,
            &CoursePanel::showDownloadProgress);
    // Called once by hand because a transfer may already be running when the panel is built, and
    // the signal reports only later changes.
    showDownloadProgress();
    return m_toolbar;
}

void CoursePanel::showDownloadProgress() {
    const TransferProgress& progress = m_state.download_progress;
    m_downloadBar->setVisible(progress.isActive());
    if (!progress.isActive()) {
        return;
    }
    // An unannounced length leaves the range empty, which the bar shows as busy.
    const qint64 size = qMax<qint64>(progress.size(), 0);
    // QProgressBar counts in int, so lengths above 2147483647 bytes are shown in units of 1024. A
    // 3 GiB transfer of 3221225472 bytes gets the range 0 to 3145728.
    const int scale = size > std::numeric_limits<int>::max() ? 1024 : 1;
    m_downloadBar->setRange(0, int(size / scale));
    // The value uses the same scale as the range and is capped at the size, so more bytes than
    // announced leave the bar full. With an unknown length both are 0.
    m_downloadBar->setValue(int(qMin(progress.received(), size) / scale));
}

// Has to run before fillTree, which copies the two node icons into the items it creates. It runs
// on each successful opening, so the pictures are read from the skin folder again.
void CoursePanel::loadPictures() {
    m_toolbar->loadPicture(m_state.file(u"skin/bg23.bmp"_s));
    m_courseBox->loadPicture(m_state.file(u"skin/bg16.bmp"_s));
    m_audioPackage->setIcon(QIcon(loadMaskedPicture(m_state.file(u"skin/speaker.bmp"_s))));
    m_handoutPackage->setIcon(QIcon(loadMaskedPicture(m_state.file(u"skin/down.bmp"_s))));
    m_chapterIcon = loadMaskedPicture(m_state.file(u"skin/reg1.bmp"_s));
    m_lessonIcon = loadMaskedPicture(m_state.file(u"skin/reg2.bmp"_s));
}

// Opens the panel. Being offline ends the call before the panel is raised, so whatever was showing
// stays. Otherwise the course list is read afresh, which picks up changes in the bank since the
// last opening.
void CoursePanel::SpeedButton5Click() {
    if (!(m_state.isOnline && m_state.isOnline())) {
        m_state.dialogs->inform(u"当前未联网,请先确定可以联网后再重新偿试....."_s,
                                u"网络连接问题"_s, Severity::Warning);
        return;
    }
    m_window.bringToFront(this);
    loadPictures();
    CourseCatalog catalog(m_state.bank());
    m_courseEntries = catalog.courses();
    {
        // Clearing and filling the box moves its current index; the blocker keeps the box from
        // announcing those intermediate states.
        const QSignalBlocker quiet(m_courses);
        m_courses->clear();
        // Items are added in the order of m_courseEntries, because the handlers use the combo box
        // index to look up the course.
        for (const CourseEntry& course : m_courseEntries) {
            m_courses->addItem(course.name);
        }
    }
    if (m_courseEntries.isEmpty()) {
        // Nothing to list, but nothing is wrong with the program either: it stays open.
        clearCourse();
        showMessage(*m_state.dialogs, CourseCatalog::noCourseMessage());
        return;
    }
    // Setting the index does not trigger the `activated` connection, so the course is loaded by
    // the explicit call below.
    m_courses->setCurrentIndex(0);
    ComboBox3Click();
}

// Puts the panel in its state without a course. The player is stopped as well as hidden, since
// hiding the area alone does not call stop, and the empty CourseContents disables both package
// buttons.
void CoursePanel::clearCourse() {
    m_player->stop();
    m_playerArea->hide();
    m_tree->clear();
    showPackages(CourseContents{});
    m_browser->showUrl(defaultLessonPage(m_state.programFolder));
}

void CoursePanel::ComboBox3Click() {
    const int index = m_courses->currentIndex();
    // currentIndex is -1 when nothing is selected, and the upper bound guards the lookup in
    // m_courseEntries.
    if (index < 0 || index >= m_courseEntries.size()) {
        return;
    }
    // The default page replaces the notes of the previous course's lesson until a lesson of this
    // course is clicked.
    m_browser->showUrl(defaultLessonPage(m_state.programFolder));
    const CourseContents contents = CourseCatalog(m_state.bank()).contents(m_courseEntries[index]);
    showPackages(contents);
    m_player->stop();
    fillTree(contents.chapters);
}

void CoursePanel::showPackages(const CourseContents& contents) {
    const auto show = [](QPushButton* button, QLabel* address, const PackageButton& package) {
        button->setEnabled(package.enabled());
        button->setToolTip(package.hint);
        // The hidden label is where the click handlers read the address from, so it is emptied for
        // a disabled button and keeps no address of an earlier course.
        address->setText(package.enabled() ? package.address->toString() : QString());
    };
    show(m_audioPackage, m_speakerAddress, contents.audio);
    show(m_handoutPackage, m_downAddress, contents.handouts);
}

void CoursePanel::fillTree(const QList<CourseChapter>& chapters) {
    m_tree->clear();
    for (const CourseChapter& chapter : chapters) {
        // Passing the parent to the constructor inserts the item and hands its ownership to the
        // tree, so the clear() above deletes the old nodes.
        auto* node = new QTreeWidgetItem(m_tree, {chapter.name});
        node->setIcon(0, m_chapterIcon);
        node->setChildIndicatorPolicy(chapter.lessons.isEmpty() ? QTreeWidgetItem::DontShowIndicator
                                                                : QTreeWidgetItem::ShowIndicator);
        for (const LessonKey& lesson : chapter.lessons) {
            auto* leaf = new QTreeWidgetItem(node, {lesson.name});
            leaf->setIcon(0, m_lessonIcon);
            // The key is stored as data instead of being rebuilt from the tree, so tvClick does
            // not depend on positions or on the parent node.
            leaf->setData(0, kChapterIdRole, lesson.chapterId);
            leaf->setData(0, kLessonIdRole, lesson.id);
            leaf->setData(0, kLessonNameRole, lesson.name);
        }
    }
    m_tree->expandAll();
}

// Only lessons react: a chapter is a top-level item without a parent, so a click on it returns
// here. The lesson's row is then read from the bank at the time of the click, and if it is gone
// the player and page stay as they are.
void CoursePanel::tvClick(QTreeWidgetItem* item) {
    const int course = m_courses->currentIndex();
    if (item == nullptr || item->parent() == nullptr || course < 0 ||
        course >= m_courseEntries.size()) {
        return;
    }
    const LessonKey key{item->data(0, kChapterIdRole).toString(),
                        item->data(0, kLessonIdRole).toString(),
                        item->data(0, kLessonNameRole).toString()};
    const std::optional<LessonRow> row =
        CourseCatalog(m_state.bank()).findLesson(m_courseEntries[course].id, key);
    if (!row) {
        return;
    }
    const LessonView view = lessonView(*row, m_state.programFolder);
    // There are three cases: no medium hides the player, a refused address shows it stopped with
    // the error message, and a usable address is played. The lesson's page is shown after any of
    // them.
    if (!view.showPlayer) {
        m_player->stop();
        m_playerArea->hide();
    } else if (!view.medium) {
        m_player->stop();
        m_playerArea->show();
        // The player never receives a refused address and so cannot emit failed() for it; the
        // handler is called directly to give the same message.
        mp2Failed();
    } else {
        m_playerArea->show();
        // The medium must be set before play(), or the player would have the previous lesson's
        // medium or none.
        m_player->setMedium(*view.medium);
        // A refusal arrives through failed(), now or once the backend has looked at it.
        m_player->play();
    }
    m_browser->showUrl(view.page);
}

void CoursePanel::mp2Failed() {
    m_state.dialogs->inform(u"当前格式无法播放..."_s, u"媒体格式错误"_s, Severity::Warning);
}

// Reached only through an enabled button, and showPackages enables it only together with an
// address that webAddress accepted. The handouts button below works the same way with its own
// label.
void CoursePanel::SpeedButton50Click() {
    openExternal(QUrl(m_speakerAddress->text()));
}

void CoursePanel::SpeedButton51Click() {
    openExternal(QUrl(m_downAddress->text()));
}

void CoursePanel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A minimised window hides its panels too; only a change of panel stops the lesson.
    if (!event->spontaneous()) {
        m_player->stop();
    }
}

}  // namespace zr
