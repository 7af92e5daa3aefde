// Builds (or finds up to date) the plain and the password-protected large bank and prints
// how long each took, so the generation time can be reported and the banks made ahead of a
// benchmark run.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

#include "LargeBank.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        for (const QByteArray& password : {QByteArray(), QByteArrayLiteral("bench-password")}) {
            zr::bench::LargeBankParams params;
            params.password = password;
            QElapsedTimer timer;
            timer.start();
            const QString path = zr::bench::ensureLargeBank(params);
            std::printf("%s: %.1f s, %.0f MB%s\n", qPrintable(path), double(timer.elapsed()) / 1000,
                        double(QFileInfo(path).size()) / 1e6,
                        password.isEmpty() ? "" : " (password)");
        }
    } catch (const zr::AppError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
