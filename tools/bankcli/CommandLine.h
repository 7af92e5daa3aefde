#pragma once

#include <QStringList>
#include <QTextStream>

namespace zr::bankio {

/// Exit codes of bankcli, so scripts and the build can tell a bad source from a bad call.
enum ExitCode : int {
    kExitOk = 0,
    kExitInvalidSource = 1,  ///< a source file breaks a rule of the bank
    kExitUsage = 2,          ///< the command line is wrong
    kExitFailure = 3,        ///< a file or the database could not be read or written
};

/// Runs one bankcli command line (`args` without the program name): build, export, password,
/// scramble or --help. Results go to `out`, messages and errors to `err`. Returns the exit
/// code; never throws.
int runBankCli(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace zr::bankio
