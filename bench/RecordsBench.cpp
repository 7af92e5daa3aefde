#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <optional>

#include "HistoryModel.h"
#include "HistoryRecords.h"
#include "LargeBank.h"
#include "LearningCurve.h"
#include "Schema.h"

using namespace Qt::StringLiterals;

namespace {

struct BenchBank {
    explicit BenchBank(bool withPassword) {
        zr::bench::LargeBankParams params;
        if (withPassword) {
            params.password = "bench-password";
        }
        const QString path = dir.filePath(u"sys.htm"_s);
        zr::bench::copyBank(zr::bench::ensureLargeBank(params), path, params.password);
        db.emplace(path, params.password);
        zr::upgradeBankIndexes(*db);
        newest = db->scalar(u"select max(page_id) from page_total"_s).toString();
    }
    QTemporaryDir dir;
    std::optional<zr::Database> db;
    QString newest;
};

BenchBank& bank(bool withPassword) {
    static BenchBank plain(false);
    if (!withPassword) {
        return plain;
    }
    static BenchBank keyed(true);
    return keyed;
}

// "学习进阶" and "学习曲线": every summary read, the curve and the grid's rows filled.
void OpenRecords(benchmark::State& state) {
    BenchBank& b = bank(state.range(0) != 0);
    zr::LearningCurve curve(nullptr);
    zr::HistoryModel model;
    for (auto _ : state) {
        QList<zr::HistoryRow> rows = zr::HistoryRecords::load(*b.db);
        const QList<QPointF> points = zr::HistoryRecords::curve(rows);
        state.counters["rows"] = double(rows.size());
        model.setRows(std::move(rows));
        curve.setPoints(points);
    }
}
BENCHMARK(OpenRecords)->Arg(0)->Arg(1)->ArgNames({"password"})->Unit(benchmark::kMillisecond);

// The course and chapter of the selected attempt, looked up on every move in the grid.
void AttemptNames(benchmark::State& state) {
    BenchBank& b = bank(state.range(0) != 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(zr::HistoryRecords::names(*b.db, b.newest));
    }
}
BENCHMARK(AttemptNames)->Arg(0)->Arg(1)->ArgNames({"password"})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
