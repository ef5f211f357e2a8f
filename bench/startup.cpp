// Start-up time: from the main window's Form_Load to its first painted frame, with the
// whole delivered data tree (every picture and piano sample loaded); the sounds read ahead
// while the splash shows, timed apart; the memory held after a start, and its peak.
#include <sys/resource.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "view/main_view.h"
#include "view/real_ports.h"

using namespace velondo;

namespace {

struct Timing {
    double readAhead, load, paint;   // ms: the splash's reading ahead, Form_Load, the first frame
    double residentMb, anonymousMb;  // with the main window shown
};

// A line of /proc/self/status ("VmRSS", "RssAnon") in MB.
double StatusMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    return 0;
}

// One start of the program.
Timing StartOnce() {
    view::EventGate gate;
    view::RealPorts real(gate, view::RealPorts::Midi::Off);
    Program program(real.ports());
    real.attach(program);
    InstallAll(program);
    program.dataRootCandidates = {VELONDO_SOURCE_DATA_DIR};
    const auto splash = std::chrono::steady_clock::now();
    program.call("frmSplashVelondo7", "Load");
    // The splash shows for two seconds at least; the sounds are read ahead well within them.
    real.sound.finishPrefetch();

    const auto start = std::chrono::steady_clock::now();
    program.call("frmVelondo7Principale2", "Load");
    const auto loaded = std::chrono::steady_clock::now();
    view::ProgramViews views(program, gate);
    views.main.sync();
    QImage frame(views.main.size(), QImage::Format_ARGB32);
    views.main.render(&frame);
    const auto end = std::chrono::steady_clock::now();
    using Ms = std::chrono::duration<double, std::milli>;
    return {Ms(start - splash).count(), Ms(loaded - start).count(), Ms(end - loaded).count(),
            StatusMb("VmRSS"), StatusMb("RssAnon")};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    constexpr int kRuns = 10;
    std::vector<double> ms, load, paint, readAhead;
    std::vector<Timing> runs;
    for (int i = 0; i < kRuns; ++i) {
        const Timing t = StartOnce();
        runs.push_back(t);
        ms.push_back(t.load + t.paint);
        load.push_back(t.load);
        paint.push_back(t.paint);
        readAhead.push_back(t.readAhead);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    std::sort(ms.begin(), ms.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "startup: Form_Load to first painted frame over %d runs: min %.1f ms, median %.1f ms, max "
        "%.1f ms\n",
        kRuns, ms.front(), median(ms), ms.back());
    std::printf("startup: median Form_Load %.1f ms, median first paint %.1f ms\n", median(load),
                median(paint));
    std::printf(
        "startup: median splash start with the sounds read ahead %.1f ms (within the "
        "splash's 2 s)\n",
        median(readAhead));
    std::printf(
        "startup: with the main window shown: resident %.1f MB (anonymous %.1f MB) at the first "
        "start, %.1f MB (%.1f MB) at the last\n",
        runs.front().residentMb, runs.front().anonymousMb, runs.back().residentMb,
        runs.back().anonymousMb);
    std::printf("startup: peak RSS %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
