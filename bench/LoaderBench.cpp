// Start-up cost of the logic on a full-size database: reading the items and loading the
// settings and the 1000 button entries, with the fake platform standing in for Windows.
#include "app/FrmVontaro.h"
#include "database/ItemReader.h"
#include "platform/fake/FakePlatform.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// 1000 entries of a tag item and a command line each: 2000 items after a settings head.
std::string LargestDatabase() {
    std::string content = "[BUTTONVERTICAL],20\r\n[BUTTONHORIZONTAL],5\r\n[NUMBEROFPAGE],10\r\n"
                          "[BUTTONWIDTH],100\r\n[BUTTONHEIGHT],25\r\n[BUTTONPOSX],8\r\n"
                          "[BUTTONPOSY],8\r\n[WINDOWCOLOR],7\r\n";
    for (int e = 1; e <= 1000; ++e) {
        content += "[B]Program " + std::to_string(e) + ",C:\\PROGRAMS\\P" + std::to_string(e) +
                   "\\P.EXE /option " + std::to_string(e) + "\r\n";
    }
    return content;
}

void ReadItems(benchmark::State& state) {
    const std::string content = LargestDatabase();
    for (auto _ : state) {
        vontaro::ItemReader reader;
        reader.OpenBytes(content);
        int items = 0;
        while (!reader.AtEnd()) {
            benchmark::DoNotOptimize(reader.ReadValue());
            ++items;
        }
        benchmark::DoNotOptimize(items);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * content.size()));
}
BENCHMARK(ReadItems);

void StartUpOnTheLargestDatabase(benchmark::State& state) {
    const std::string content = LargestDatabase();
    for (auto _ : state) {
        vontaro::FakePlatform platform;
        platform.AddDirectory("C:\\WINDOWS");
        platform.AddFile("C:\\WINDOWS\\Vontaro.ini", "[Path]\r\nC:\\APPS\\\r\n");
        platform.AddFile("C:\\APPS\\Vontaro.cfg", content);
        vontaro::FrmVontaro form(platform);
        form.Load();
        benchmark::DoNotOptimize(platform.buttons.size());
    }
}
BENCHMARK(StartUpOnTheLargestDatabase)->Unit(benchmark::kMillisecond);

} // namespace
