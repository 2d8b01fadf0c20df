// Reading a 50 MB GPX track file into the XML tree.
#include "base/Xml_ulx.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// A GPX file of about 50 MB: one track of points with elevation, time and a name.
const std::string& Fichero_GPX()
{
    // Written once, on the first call; later calls return the same path. The process id in the
    // name keeps simultaneous runs apart.
    static const std::string path = [] {
        std::string p =
            (std::filesystem::temp_directory_path() / ("zarvo_bench_" + std::to_string(::getpid()) + ".gpx"))
                .string();
        std::ofstream out(p, std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<gpx version=\"1.1\" creator=\"bench &amp; co\" "
               "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
               "<trk><name>Vol de l'après-midi</name><trkseg>\n";
        char line[256];
        // The size is tested before each point, so the file passes 50,000,000 bytes by less than
        // one line plus the closing tags.
        for (long i = 0; out.tellp() < 50L * 1000 * 1000; i++) {
            // Values derive from i: point 3661 has elevation 1161.0 and time 01:01:01. The date is
            // fixed, so times repeat after 86,400 points. A line takes about 120 characters, well
            // within the buffer.
            std::snprintf(line, sizeof line,
                          "<trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele>"
                          "<time>2024-06-01T%02ld:%02ld:%02ldZ</time><name>P%ld</name></trkpt>\n",
                          45.0 + i * 1e-6, 6.0 + i * 2e-6, 1000.0 + (i % 500), (i / 3600) % 24, (i / 60) % 60,
                          i % 60, i);
            out << line;
        }
        out << "</trkseg></trk>\n</gpx>\n";
        return p;
    }();
    return path;
}

void BM_Lee_GPX_50MB(benchmark::State& state)
{
    const std::string& path = Fichero_GPX();
    for (auto _ : state) {
        // A new tree and a freshly initialised state for each read; freeing the tree at the end of
        // the pass is timed as well.
        TItemXML root;
        TEstadoXML estado;
        Inicializa_Estado_XML(estado);
        DString error;
        if (!Lee_Fichero_XML(estado, path.c_str(), root, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(root.Num_Hijos());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_Lee_GPX_50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Written out instead of BENCHMARK_MAIN so that the file can be removed once the last read is
// over.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove(Fichero_GPX());
    return 0;
}
