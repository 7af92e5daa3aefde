#include <benchmark/benchmark.h>

#include <QApplication>

#include "LargeBank.h"
#include "records/HistoryRecords.h"
#include "records/ui/HistoryModel.h"
#include "records/ui/LearningCurve.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace {

// "学习进阶" and "学习曲线": every summary read, the curve and the grid's rows filled.
void OpenRecords(benchmark::State& state) {
    zr::Database& db = zr::bench::largeBankCopy(state.range(0) != 0);
    zr::LearningCurve curve(nullptr);
    zr::HistoryModel model;
    for (auto _ : state) {
        QList<zr::HistoryRow> rows = zr::HistoryRecords::load(db);
        const QList<QPointF> points = zr::HistoryRecords::curve(rows);
        state.counters["rows"] = double(rows.size());
        model.setRows(std::move(rows));
        curve.setPoints(points);
    }
}
BENCHMARK(OpenRecords)->Arg(0)->Arg(1)->ArgNames({"password"})->Unit(benchmark::kMillisecond);

// The course and chapter of the selected attempt, looked up on every move in the grid.
void AttemptNames(benchmark::State& state) {
    zr::Database& db = zr::bench::largeBankCopy(state.range(0) != 0);
    const QString newest = db.scalar(u"select max(page_id) from page_total"_s).toString();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zr::HistoryRecords::names(db, newest));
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
