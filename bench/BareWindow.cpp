// The yardstick of the start-up benchmark: an empty Qt Widgets window of the main window's
// size, built with the same compiler and options, reporting its first paint the same way.
// With --text it shows one line of Chinese text in the main window's font: what any window
// with text pays for the font set-up, its glyphs and the font file in memory.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "platform/ui/FirstPaintReport.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(994, 721);
    if (argc > 1 && QByteArrayView(argv[1]) == "--text") {
        auto* line = new QLabel(QStringLiteral("学贵有恒，每日一练，稳步迈向合格"), &window);
        QFont font(QStringLiteral("SimSun"));
        font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
        font.setPixelSize(13);
        line->setFont(font);
        line->move(380, 480);
    }
    zr::FirstPaintReport::installIfAsked(window);
    window.show();
    return QApplication::exec();
}
