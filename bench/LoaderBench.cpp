// The reader and the database loader on generated databases of 100, 1000 and 10000 items,
// with the fake platform standing in for Windows; and the whole start-up logic on the largest
// database the program accepts.
#include "GeneratedDatabase.h"
#include "check/RecordedRun.h"
#include "database/ItemReader.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using vontaro::bench::GeneratedDatabase;

int CountItems(const std::string& content) {
    vontaro::ItemReader reader;
    reader.OpenBytes(content);
    int items = 0;
    for (; !reader.AtEnd(); ++items) {
        reader.ReadValue();
    }
    return items;
}

void Report(benchmark::State& state, const std::string& content, int items) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * content.size()));
    state.counters["items"] = items;
    state.counters["time_per_item"] = benchmark::Counter(
        static_cast<double>(items),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ReadItems(benchmark::State& state) {
    const std::string content = GeneratedDatabase(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        vontaro::ItemReader reader;
        reader.OpenBytes(content);
        while (!reader.AtEnd()) {
            benchmark::DoNotOptimize(reader.ReadValue());
        }
    }
    Report(state, content, CountItems(content));
}
BENCHMARK(ReadItems)->Arg(100)->Arg(1000)->Arg(10000);

// The locator file, the program directory and the database file, up to the panel.
void LoadDatabase(benchmark::State& state) {
    const std::string content = GeneratedDatabase(static_cast<int>(state.range(0)));
    vontaro::RecordedRun<> run;
    run.InstallDatabase("C:\\APPS\\", "Vontaro.cfg", content);
    for (auto _ : state) {
        vontaro::FrmVontaro form(run.Roles());
        form.ReadFiles();
        benchmark::DoNotOptimize(form.State().buttonTable(1));
        run.platform.events.clear();
    }
    Report(state, content, CountItems(content));
}
BENCHMARK(LoadDatabase)->Arg(100)->Arg(1000)->Arg(10000);

void StartUpOnTheLargestDatabase(benchmark::State& state) {
    const std::string content = GeneratedDatabase(2016);
    for (auto _ : state) {
        vontaro::RecordedRun<> run;
        run.InstallDatabase("C:\\APPS\\", "Vontaro.cfg", content);
        run.form.Load();
        benchmark::DoNotOptimize(run.platform.buttons.Count());
    }
}
BENCHMARK(StartUpOnTheLargestDatabase)->Unit(benchmark::kMillisecond);

} // namespace
