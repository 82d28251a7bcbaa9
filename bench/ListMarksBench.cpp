// The red marks of the address list with large lists: every row marked, then a column removed;
// every other row marked one by one, then a column removed; and the colour test of one screen
// (17 rows of 6 columns) with the scattered marks. Marks are held by the list's grid model, so
// no database takes part.

#include "AddressListModel.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kColumns = 6;
constexpr int kScreenRows = 17;

std::unique_ptr<CAddressListModel> MakeModel(int rows) {
    auto model = std::make_unique<CAddressListModel>(
        [](int row, int column) { return QString::number(row * 10 + column); });
    model->SetRowCount(rows);
    model->SetColCount(kColumns);
    return model;
}

void BM_AllMarkedThenColumnRemoved(benchmark::State& state) {
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto model = MakeModel(rows);
        state.ResumeTiming();
        model->MarkAll();
        model->RemoveColumn(2);
        benchmark::DoNotOptimize(model->IsRowMarked(rows));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_EveryOtherMarkedThenColumnRemoved(benchmark::State& state) {
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto model = MakeModel(rows);
        state.ResumeTiming();
        for (int row = 1; row <= rows; row += 2)
            model->MarkRows(row, row, true);
        model->RemoveColumn(2);
        benchmark::DoNotOptimize(model->IsRowMarked(rows - 1));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_ScreenColoursWithScatteredMarks(benchmark::State& state) {
    const int rows = int(state.range(0));
    auto model = MakeModel(rows);
    for (int row = 1; row <= rows; row += 2)
        model->MarkRows(row, row, true);
    const int top = rows / 2;
    for (auto _ : state)
        for (int row = top; row < top + kScreenRows; ++row)
            for (int column = 0; column < kColumns - 1; ++column)
                benchmark::DoNotOptimize(
                    model->data(model->index(row, column), Qt::ForegroundRole));
}

BENCHMARK(BM_AllMarkedThenColumnRemoved)
    ->Name("AllMarkedThenColumnRemoved")
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryOtherMarkedThenColumnRemoved)
    ->Name("EveryOtherMarkedThenColumnRemoved")
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenColoursWithScatteredMarks)
    ->Name("ScreenColoursWithScatteredMarks")
    ->Arg(8000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
