#include "quiz/ChapterCaption.h"

#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kLongName = 28;

QByteArray toGb18030(QStringView text) {
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

}  // namespace

int gb18030Length(const QString& text) {
    return int(toGb18030(text).size());
}

QString chapterCaption(const QString& name) {
    const QString trimmed = name.trimmed();
    const QByteArray bytes = toGb18030(trimmed);
    QString caption = trimmed;
    int used = int(bytes.size());
    if (used > kLongName) {
        // A byte above 128 at the cut is taken as the first half of a double-byte character,
        // so the caption may take one byte more to keep that character whole.
        const int limit = quint8(bytes[kLongName - 1]) > 128 ? kLongName + 1 : kLongName;
        // The byte test alone can split a character (the 28th byte may be a second half, and
        // GB18030 also has four-byte characters), so whole characters are taken up to the limit.
        caption.clear();
        used = 0;
        for (qsizetype i = 0; i < trimmed.size();) {
            const qsizetype width = trimmed[i].isHighSurrogate() && i + 1 < trimmed.size() ? 2 : 1;
            const QStringView character = QStringView(trimmed).mid(i, width);
            const int size = int(toGb18030(character).size());
            if (used + size > limit) {
                break;
            }
            caption += character;
            used += size;
            i += width;
        }
    }
    return caption + QString(qMax(0, kCaptionBytes - used), u' ');
}

}  // namespace zr
