/*
 * Passes the arguments after the program name to runBankCli and returns its result as exit code.
 */
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "CommandLine.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = zr::bankio::runBankCli(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}
