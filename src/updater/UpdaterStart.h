#pragma once

#include <QByteArray>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

namespace zr {

/// The updater's application title, also the caption of its default error box.
inline const QString kUpdaterTitle = QStringLiteral("ruz系列考试软件升级程序");

/// The two parameters the main program starts the updater with.
struct UpdaterArguments {
    QString baseUrl;        ///< the update server's folder, file names appended directly
    QString localListTime;  ///< the time of the update list accepted last
};

/// Tells `parser` what the updater's command line holds, for its help: the address and the
/// list time, which the main program passes as two parameters.
void describeUpdaterCommandLine(QCommandLineParser& parser);

/// Reads the parameters of the command line: those that are no option, in order. nullopt
/// when there is none: the updater is not meant to be started on its own. A missing second
/// parameter is empty; further parameters are ignored.
std::optional<UpdaterArguments> updaterArguments(const QStringList& parameters);

/// The bank's password: user_pid of [config] in the program folder's main.ini, decoded;
/// empty when none is set. Throws InputError when the stored value is not readable.
QByteArray bankKey(const QString& programFolder);

}  // namespace zr
