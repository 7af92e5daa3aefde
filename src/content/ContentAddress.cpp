/*
 * Turns address texts into URLs, or into nullopt when a rule refuses them. Local paths go through
 * fileInFolder and web texts through webAddress; dataPage and mediumAddress only choose the folder
 * or the branch.
 */
#include "content/ContentAddress.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace zr {

std::optional<QUrl> fileInFolder(const QString& folder, const QString& relative) {
    const QString path = QString(relative).replace(u'\\', u'/').trimmed();
    // "c:/..." is absolute on the system the banks were first written for.
    const bool absolute = QDir::isAbsolutePath(path) || (path.size() > 1 && path[1] == u':');
    if (path.isEmpty() || absolute) {
        return std::nullopt;
    }
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString file = QDir::cleanPath(base + u'/' + path);
    // The slash matters: from base "/app/data", the path "../data2/x" cleans to "/app/data2/x",
    // which starts with the base but not with "/app/data/".
    if (!file.startsWith(base + u'/')) {
        return std::nullopt;
    }
    return QUrl::fromLocalFile(file);
}

std::optional<QUrl> dataPage(const QString& programFolder, const QString& relative) {
    return fileInFolder(programFolder + u"/data"_s, relative);
}

std::optional<QUrl> webAddress(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s) || url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

std::optional<QUrl> mediumAddress(const QString& programFolder, const QString& text) {
    // A drive path such as "c:/a.mp3" has no "://", so it goes to fileInFolder, which refuses it.
    if (text.contains(u"://"_s)) {
        return webAddress(text);
    }
    return fileInFolder(programFolder, text);
}

}  // namespace zr
