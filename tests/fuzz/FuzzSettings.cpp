// main.ini is a file users and installers edit by hand; reading it must never crash.
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cstdint>

#include "storage/Errors.h"
#include "storage/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString path = QStringLiteral("/tmp/zr-fuzz-settings-%1.ini").arg(getpid());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        const zr::Settings settings = zr::loadSettings(path, QDate(2026, 1, 1));
        zr::colourFromSetting(settings.program_frame);
        zr::colourFromSetting(settings.static_bar_color);
    } catch (const zr::InputError&) {
        // A scrambled key that is not hexadecimal is refused with its message.
    }
    return 0;
}
