/*
 * Covers what the updater needs before its window exists: the help for its command line, its two
 * parameters, and the decoded bank password from main.ini.
 */
#include "updater/UpdaterStart.h"

#include "storage/Errors.h"
#include "storage/IniFile.h"
#include "storage/Settings.h"
#include "storage/ValueCodec.h"

using namespace Qt::StringLiterals;

namespace zr {

void describeUpdaterCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        u"Brings the question bank of zarudava's program folder up to date from its update "
        u"server or from a bank file. Started by zarudava."_s);
    // These declarations only feed the help text; their order must match the indexes
    // updaterArguments reads.
    parser.addPositionalArgument(
        u"address"_s, u"The update server's folder, ending in \"/\"; file names are appended."_s);
    parser.addPositionalArgument(u"list-time"_s, u"The time of the update list accepted last."_s);
}

std::optional<UpdaterArguments> updaterArguments(const QStringList& parameters) {
    if (parameters.isEmpty()) {
        return std::nullopt;
    }
    // value() gives an empty string for a missing index, where operator[] would be out of range.
    return UpdaterArguments{parameters.value(0), parameters.value(1)};
}

QByteArray bankKey(const QString& programFolder) {
    const QString path = settingsPath(programFolder);
    const IniFile ini(path);
    const QString stored = ini.value(u"config"_s, u"user_pid"_s);
    try {
        return decodeValue(stored).toUtf8();
    } catch (const InputError& error) {
        // The decoder's message does not know where the text came from, so the file and key are
        // put in front.
        throw InputError(path + u" [config] user_pid: "_s + error.message());
    }
}

}  // namespace zr
