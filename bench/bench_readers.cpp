// The tool's readers over whole files: for each file, the time to check it and find where
// each request or step stands, the time to read every one again as the tool answers them,
// per item, and the peak memory of the process beside the file's size. Files whose name
// begins with "route" are read as routes, the others as request files; bench/reader_inputs.py
// writes the largest of each shape.
//   finnish_bench_readers FILE...
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "json_text.h"
#include "module.h"
#include "request_reader.h"
#include "route.h"

namespace {

double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: finnish_bench_readers FILE...\n");
        return 2;
    }
    std::printf("%-28s %10s %9s %9s %9s %10s %10s\n", "file", "bytes", "items", "check s", "read s", "us/item",
                "peak/file");
    for (int a = 1; a < argc; ++a) {
        const std::string path = argv[a];
        const size_t slash = path.rfind('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        try {
            std::string text = say::readRequestText(path, "file");
            const size_t bytes = text.size();
            size_t items = 0;
            size_t records = 0;
            const auto opened = std::chrono::steady_clock::now();
            double check = 0;
            if (name.compare(0, 5, "route") == 0) {
                const say::RouteFile route(std::move(text), path);
                check = since(opened);
                items = route.size();
                for (size_t i = 0; i < items; ++i) records += route.announce(i, osrm::Units::Metric).request.guidance.size();
            } else {
                const say::RequestFile file(std::move(text), path);
                check = since(opened);
                items = file.size();
                for (size_t i = 0; i < items; ++i) records += file.request(i).guidance.size();
            }
            const double read = since(opened) - check;
            struct rusage usage;
            getrusage(RUSAGE_SELF, &usage);
            std::printf("%-28s %10zu %9zu %9.3f %9.3f %10.2f %10.2f\n", name.c_str(), bytes, items, check, read,
                        items > 0 ? (check + read) * 1e6 / static_cast<double>(items) : 0.0,
                        static_cast<double>(usage.ru_maxrss) * 1024.0 / static_cast<double>(bytes));
            (void)records;
        } catch (const say::ToolError& e) {
            std::fprintf(stderr, "finnish_bench_readers: %s\n", e.what());
            return 1;
        }
    }
    return 0;
}
