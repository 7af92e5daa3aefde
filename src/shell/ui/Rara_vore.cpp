#include "shell/ui/Rara_vore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "platform/Dialogs.h"
#include "platform/Message.h"
#include "platform/ui/DisplayMode.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/WaitBox.h"
#include "quiz/OwnTables.h"
#include "shell/HomeTexts.h"
#include "shell/ui/HomePanel.h"
#include "shell/ui/NavigationBar.h"
#include "shell/ui/StatusStrip.h"
#include "shell/ui/TitleBar.h"
#include "shell/ui/Tm_config.h"
#include "shell/ui/Tuser_lo.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

QColor settingColour(const QString& text, const QString& fallback) {
    const auto rgb = colourFromSetting(text);
    return QColor::fromRgb(rgb ? *rgb : *colourFromSetting(fallback));
}

}  // namespace

Rara_vore::Rara_vore(MainState& state, QWidget* splash)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_state(state), m_splash(splash) {
    FormCreate();
}

Rara_vore::~Rara_vore() {
    // FormDestroy: give the user back the display they had.
    if (m_state.display_changed && m_display) {
        m_display->restore();
    }
    delete m_display;
}

void Rara_vore::FormCreate() {
    m_state.display_changed = false;
    setObjectName(u"Rara_vore"_s);
    setWindowTitle(m_state.app_title);
    setFont(textFont(13));

    // A colour that is no number keeps the default rather than stopping the start.
    const QColor frame = settingColour(m_state.settings.program_frame, u"$ff0000"_s);
    const QColor bar = settingColour(m_state.settings.static_bar_color, u"$ff0000"_s);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* border = new QWidget(this);
    border->setObjectName(u"back_border"_s);
    border->setAttribute(Qt::WA_StyledBackground);
    border->setStyleSheet(u"QWidget#back_border { background: %1; }"_s.arg(frame.name()));
    outer->addWidget(border);

    auto* layout = new QVBoxLayout(border);
    layout->setContentsMargins(3, 0, 3, 3);
    layout->setSpacing(0);
    m_title = new TitleBar(m_state.programFolder, border);
    m_navigation = new NavigationBar(m_state.programFolder, border);
    m_panels = new QStackedWidget(border);
    m_panels->setObjectName(u"panels"_s);
    m_status = new StatusStrip(bar, border);
    layout->addWidget(m_title);
    layout->addWidget(m_navigation);
    layout->addWidget(m_panels, 1);
    layout->addWidget(m_status);

    m_home = new HomePanel(m_state.programFolder, m_state.app_title, m_panels);
    addPanel(m_home);

    const QString animation = m_state.file(u"mafy.a"_s);
    m_panel3 =
        new WaitBox(u"Panel3"_s, u"请稍等.正在打开..."_s, QSize(281, 81), animation, false, this);
    m_panel7 = new WaitBox(u"Panel7"_s, u"请稍等.正在配置题目选择库....."_s, QSize(329, 81),
                           animation, true, this);

    connect(m_title, &TitleBar::closeClicked, this, &Rara_vore::SpeedButton11Click);
    connect(m_title, &TitleBar::minimiseClicked, this, &Rara_vore::SpeedButton12Click);
    connect(m_title, &TitleBar::maximiseClicked, this, &Rara_vore::SpeedButton46Click);
    QToolButton* login = m_navigation->button(NavButton::LoginSettings);
    login->setEnabled(true);
    connect(login, &QToolButton::clicked, this, &Rara_vore::SpeedButton1Click);
    QToolButton* home = m_navigation->button(NavButton::Home);
    home->setEnabled(true);
    home->setToolTip(u"回到首页"_s);
    connect(home, &QToolButton::clicked, this, &Rara_vore::homeButtonClick);

    m_display = m_state.makeDisplayMode ? m_state.makeDisplayMode() : new DisplayMode;
    resize(994, 721);
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

QWidget* Rara_vore::panelHost() const {
    return m_panels;
}

void Rara_vore::addPanel(QWidget* panel) {
    m_panels->addWidget(panel);
}

void Rara_vore::bringToFront(QWidget* panel) {
    m_panels->setCurrentWidget(panel);
}

QWidget* Rara_vore::currentPanel() const {
    return m_panels->currentWidget();
}

QAbstractButton* Rara_vore::navigationButton(NavButton button) const {
    return m_navigation->button(button);
}

void Rara_vore::onMaximiseToggled(QWidget* context, std::function<void()> action) {
    connect(this, &Rara_vore::maximiseToggled, context, std::move(action));
}

void Rara_vore::onStarted(QObject* context, std::function<void()> action) {
    connect(this, &Rara_vore::startupFinished, context, [action = std::move(action)](bool ok) {
        if (ok) {
            action();
        }
    });
}

void Rara_vore::setStatusText(int panel, const QString& text) {
    m_status->setText(panel, text);
}

void Rara_vore::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // Run once the event loop runs, so that ending the program from here works.
        QTimer::singleShot(0, this, &Rara_vore::FormShow);
    }
}

void Rara_vore::FormShow() {
    const QSize screen = m_display->screenSize();
    m_state.screen_width = screen.width();
    m_state.screen_height = screen.height();
    if (screen.width() < 1024 || screen.height() < 768) {
        m_state.display_changed = m_display->switchTo(QSize(1024, 768));
    }
    if (m_splash) {
        // Deleted, not only closed: its picture and its window's buffer would stay in memory
        // for the whole run.
        m_splash->close();
        delete m_splash;
    }
    bringToFront(m_home);
    // Painted before the bank opens: deriving the key of a bank with a password takes a
    // noticeable moment, and the user sees the window meanwhile. Input waits for the bank.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QList<HomeText> homeTexts;
    QList<Message> ownTableMessages;
    try {
        m_state.db = std::make_unique<Database>(
            openBank(bankPath(m_state.programFolder), m_state.bankKey()));
        // A bank from an earlier version gets the indexes the practice sets need, once.
        upgradeBankIndexes(*m_state.db);
        {
            // The first start on a bank with a history, or after another program wrote much
            // of it, works our caches out whole: seconds on a large bank.
            std::optional<WaitBox::Shown> wait;
            if (ownTablesNeedTime(*m_state.db)) {
                wait.emplace(m_panel3);
            }
            ownTableMessages = startOwnTables(*m_state.db);
        }
        // The first read of the bank's content belongs to the open: a bank whose texts
        // cannot be read ends the start here rather than under a window that cannot work.
        homeTexts = loadHomeTexts(*m_state.db);
    } catch (const DbError& error) {
        m_state.db.reset();
        // The second line names the file and what is wrong with it.
        m_state.dialogs->inform(
            u"连接题库严重出错,请重新启动计算机再次尝试本程序......\n"_s + error.message(),
            u"错误警告提示"_s, Severity::Error);
        endProgram();
        return;
    }
    QCoreApplication::processEvents();

    const bool online = m_state.isOnline && m_state.isOnline();
    m_status->setText(0, onlineStatusText(online));
    if (online && m_state.settings.news_url != u"no"_s) {
        m_news = m_state.settings.news_url;
        m_home->showNews(m_news);
    }

    m_home->addTexts(homeTexts);
    for (const Message& message : ownTableMessages) {
        showMessage(*m_state.dialogs, message);
    }
    m_started = true;
    if (m_state.settings.user_logon == u"T"_s) {
        runLogin();
        if (!m_started) {
            return;
        }
    }
    Q_EMIT startupFinished(true);
}

void Rara_vore::runLogin() {
    std::unique_ptr<Tuser_lo> login;
    try {
        login = std::make_unique<Tuser_lo>(m_state, this);
    } catch (const FileError& error) {
        // Without its window there is no way past the login: the start ends here.
        m_state.dialogs->inform(error.message(), m_state.app_title, Severity::Error);
        m_started = false;
        endProgram();
        return;
    }
    if (login->exec() != QDialog::Accepted) {
        m_started = false;
        endProgram();
    }
}

void Rara_vore::endProgram() {
    close();
    Q_EMIT startupFinished(false);
}

void Rara_vore::addHomeLine(QWidget* line) {
    m_home->addLine(line);
}

void Rara_vore::homeButtonClick() {
    bringToFront(m_home);
    // The answer board may have put its page over the panel since the start.
    if (m_news.isEmpty()) {
        m_home->hideNews();
    } else {
        m_home->showNews(m_news);
    }
}

void Rara_vore::showHomePage(const QString& address) {
    bringToFront(m_home);
    m_home->showNews(address);
}

void Rara_vore::SpeedButton1Click() {
    // The old window refuses to close while it shows a box; it then simply stays.
    if (m_config && !m_config->close()) {
        return;
    }
    m_config = new Tm_config(m_state, this);
    m_config->show();
}

void Rara_vore::SpeedButton11Click() {
    close();
}

void Rara_vore::SpeedButton12Click() {
    showMinimized();
}

void Rara_vore::SpeedButton46Click() {
    if (isMaximized()) {
        showNormal();
    } else {
        showMaximized();
    }
    Q_EMIT maximiseToggled();
}

void Rara_vore::closeEvent(QCloseEvent* event) {
    // A box is up: the handler waiting for its answer would be cut off half way (an attempt
    // built and no window for it), so the box is answered first.
    if (m_state.dialogs->isShowing()) {
        event->ignore();
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->raise();
            box->activateWindow();
        }
        return;
    }
    // An attempt window ends through its own closing, which may ask and writes the summary;
    // when it stays open, so does the program.
    for (const QPointer<QObject>& open : m_state.attemptWindows()) {
        if (auto* window = qobject_cast<QWidget*>(open.data());
            window && window->isVisible() && !window->close()) {
            event->ignore();
            return;
        }
    }
    QWidget::closeEvent(event);
}

void Rara_vore::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_title) {
        m_title->showMaximised(isMaximized());
    }
}

}  // namespace zr
