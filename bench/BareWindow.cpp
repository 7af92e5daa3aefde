// The yardstick of the start-up benchmark: an empty Qt Widgets window of the main window's
// size, built with the same compiler and options, reporting its first paint the same way.
#include <QApplication>
#include <QWidget>

#include "platform/ui/FirstPaintReport.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(994, 721);
    zr::FirstPaintReport::installIfAsked(window);
    window.show();
    return QApplication::exec();
}
