#pragma once

#include <QList>
#include <QString>

namespace zr {

class Database;

/// A text placed on the home panel.
struct HomeText {
    QString name;
    int left = 0;
    int top = 0;
};

/// The rows of soft_text in the order they were written.
QList<HomeText> loadHomeTexts(Database& db);

/// The first status panel's text after the online check.
QString onlineStatusText(bool online);

}  // namespace zr
