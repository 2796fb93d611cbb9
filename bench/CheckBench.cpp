// The checker on generated databases of 100 and 1000 entries and of 10000 items: the start-up,
// every page and every press of a user, on the recording platform. Its yardstick is the
// start-up alone on the same database (StartUpOnTheLargestDatabase for 1000 entries). Then on
// 1000 and 10000 entries of a line each, the latter more than Vontaro takes, and 1000 behind
// settings that end the start-up, which the checker goes past one start-up each.
#include "GeneratedDatabase.h"
#include "check/Checker.h"

#include <benchmark/benchmark.h>
#include <string>
#include <utility>

namespace {

void Check(benchmark::State& state, std::string bytes) {
    vontaro::check::CheckInput input;
    input.fileName = "Vontaro.cfg";
    input.programPath = "C:\\APPS\\";
    input.bytes = std::move(bytes);
    for (auto _ : state) {
        const vontaro::check::CheckResult result = vontaro::check::CheckDatabase(input);
        benchmark::DoNotOptimize(result.findings.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.bytes.size()));
}

void CheckDatabase(benchmark::State& state) {
    Check(state, vontaro::bench::GeneratedDatabase(static_cast<int>(state.range(0))));
}
BENCHMARK(CheckDatabase)->Arg(216)->Arg(2016)->Arg(10000)->Unit(benchmark::kMillisecond);

void CheckEntries(benchmark::State& state) {
    Check(state, vontaro::bench::GeneratedEntries(static_cast<int>(state.range(0))));
}
BENCHMARK(CheckEntries)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same 1000 entries behind three settings that each end the start-up: four start-ups.
void CheckPastThreeFailures(benchmark::State& state) {
    Check(state, "[WINDOWCOLOR],grey\r\n[BUTTONICONS],yes\r\n[RELOAD],2\r\n" +
                     vontaro::bench::GeneratedEntries(1000));
}
BENCHMARK(CheckPastThreeFailures)->Unit(benchmark::kMillisecond);

} // namespace
