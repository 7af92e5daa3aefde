#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

namespace zr {

/// What a command line asks of a program before it starts.
struct CommandLineAnswer {
    std::optional<int> exitCode;  ///< set when the program must end now: 0 or 2
    QString out;                  ///< for stdout: the help or the version
    QString err;                  ///< for stderr: what is wrong and where help is
};

/// Reads `arguments` (the program's name first) with `parser`, which holds the program's
/// description and positional arguments. Adds `-h`/`--help` and `-v`/`--version`, and accepts
/// the window system's own options (`-platform xcb`, `-style fusion`, ...), which the
/// application object takes later. Help ends with 0 and the parser's help text, the version
/// with 0 and the application's name and version (set them before); a wrong option ends with
/// 2 and a message. Otherwise there is no exit code and `parser` holds the arguments.
/// The help's usage line names the program from the application object, which must exist.
CommandLineAnswer answerCommandLine(QCommandLineParser& parser, const QStringList& arguments);

/// answerCommandLine() on the process's command line before the program's window system
/// starts, so `--help`, `--version` and a wrong option answer on the terminal even where
/// there is no display. Prints the answer's texts; returns its exit code.
std::optional<int> readCommandLine(QCommandLineParser& parser, int argc, char** argv);

}  // namespace zr
