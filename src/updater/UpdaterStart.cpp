#include "updater/UpdaterStart.h"

#include "storage/Errors.h"
#include "storage/IniFile.h"
#include "storage/Settings.h"
#include "storage/ValueCodec.h"

using namespace Qt::StringLiterals;

namespace zr {

std::optional<UpdaterArguments> updaterArguments(const QStringList& arguments) {
    if (arguments.isEmpty()) {
        return std::nullopt;
    }
    return UpdaterArguments{arguments.value(0), arguments.value(1)};
}

QByteArray bankKey(const QString& programFolder) {
    const QString path = settingsPath(programFolder);
    const IniFile ini(path);
    const QString stored = ini.value(u"config"_s, u"user_pid"_s);
    try {
        return decodeValue(stored).toUtf8();
    } catch (const InputError& error) {
        throw InputError(path + u" [config] user_pid: "_s + error.message());
    }
}

}  // namespace zr
