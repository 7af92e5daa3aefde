#pragma once

#include <QString>

#include "LargeBankParams.h"
#include "storage/Database.h"

namespace zr::bench {

/// The folder large banks are kept in: ZR_BENCH_BANKS when set, else the build folder's own.
QString largeBankFolder();

/// The path of the bank `params` describe inside `folder`, generating it first when it is
/// missing or was made with other parameters (the stamp beside it tells). Benchmarks share
/// one generated file this way instead of each paying for its own.
QString ensureLargeBank(const LargeBankParams& params, const QString& folder = largeBankFolder());

/// Generates the bank `params` describe at `path` (which must not exist) and leaves it in the
/// journal mode the program uses. Writing goes without a journal and without waiting for the
/// disk, which is safe only because a failed generation is thrown away whole.
void generateLargeBank(const QString& path, const LargeBankParams& params);

/// A copy of the bank at `source` for a benchmark that writes, so the shared file stays as
/// its stamp says.
void copyBank(const QString& source, const QString& target, const QByteArray& key = {});

/// A private copy of the shared large bank (plain, or with the benchmark password "bench-
/// password") for a benchmark that writes, open with the indexes the program gives a bank at
/// its start. Made once per program and kept until it ends.
Database& largeBankCopy(bool withPassword);

}  // namespace zr::bench
