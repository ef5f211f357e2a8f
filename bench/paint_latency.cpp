// Key → pixels through the real Qt view (offscreen): the time from a mouse press on a piano
// key to the end of the repaint it causes, and the repaint of the trial's 100 ms clock tick,
// at 1024 × 768 and 1920 × 1080, with the share of the window each repaint covers.
#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "view/view_host.h"

using namespace velondo;

namespace {

constexpr int kPresses = 400;
constexpr int kTicks = 200;

// Adds up the area of every paint event of a widget.
class PaintCounter : public QObject {
public:
    double area = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            const QRect r = static_cast<QPaintEvent*>(e)->rect();
            area += double(r.width()) * r.height();
        }
        return false;
    }
};

struct Figures {
    std::vector<double> ms;
    double share = 0;  // painted pixels per event, as a part of the window
};

double At(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

void Print(const char* what, int width, int height, const Figures& f) {
    std::printf(
        "%4dx%-4d %-10s n=%-4zu median %6.2f ms  p95 %6.2f  p99 %6.2f  max %6.2f  "
        "painted %5.1f %% of the window\n",
        width, height, what, f.ms.size(), At(f.ms, 0.5), At(f.ms, 0.95), At(f.ms, 0.99),
        At(f.ms, 1.0), 100 * f.share);
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

QWidget* MainWidget() {
    QWidget* best = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (!best || w->width() > best->width())) best = w;
    return best;
}

void Measure(int width, int height) {
    testing::TestRig rig;
    rig.screen.size_ = {width * 15.0, height * 15.0};
    Program& p = *rig.program;
    InstallAll(p);
    p.dataRootCandidates = {VELONDO_SOURCE_DATA_DIR};
    p.call("frmSplashVelondo7", "Load");
    rig.time.advance(2400, p);
    view::ViewHost host(p);
    host.sync();
    QWidget* window = MainWidget();
    if (!window) {
        std::puts("no window");
        return;
    }
    PaintCounter counter;
    window->installEventFilter(&counter);
    const double windowArea = double(window->width()) * window->height();
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };

    Figures press;
    counter.area = 0;
    for (int i = 0; i < kPresses; ++i) {
        const Control& key = p.main.lblTasto[1 + i % 49];
        const int x = static_cast<int>((key.left + key.width / 2) / 15);
        const int y = static_cast<int>((key.top + key.height * 0.8) / 15);
        const auto t0 = Clock::now();
        host.mouse(view::MouseAction::Press, x, y);
        press.ms.push_back(ms(t0, Clock::now()));
        host.mouse(view::MouseAction::Release, x, y);
    }
    press.share = counter.area / windowArea / (2 * kPresses);
    Print("key press", width, height, press);

    // A trial on the default profile, then its clock ticks with no input.
    p.call("lblPulsante", 1, "Click");
    p.main.TxtNomeAlunno.text = "Anna";
    Event enter;
    enter.keyCode = 13;
    p.call("TxtNomeAlunno", "KeyDown", enter);
    rig.time.advance(3000, p);
    host.sync();
    if (!p.state.trial.running()) std::puts("the trial did not start");
    Figures tick;
    counter.area = 0;
    for (int i = 0; i < kTicks; ++i) {
        rig.time.advance(100, p);
        const auto t0 = Clock::now();
        host.sync();
        tick.ms.push_back(ms(t0, Clock::now()));
    }
    tick.share = counter.area / windowArea / kTicks;
    Print("clock tick", width, height, tick);

    // Every note picture of the data tree shown on the staff, three times over, as long
    // trials in all clefs do: the picture cache's growth, and that it stops.
    long resident[4] = {ResidentKb(), 0, 0, 0};
    int shown = 0;
    for (int round = 1; round <= 3; ++round) {
        shown = 0;
        for (const auto& entry : std::filesystem::directory_iterator(p.path("Velondo7/Grafica"))) {
            const std::string name = entry.path().filename().string();
            if (name.size() < 6 || !std::isdigit(static_cast<unsigned char>(name[0]))) continue;
            p.main.ImgNota[1 + shown % 13].picture = entry.path().string();
            host.sync();
            ++shown;
        }
        resident[round] = ResidentKb();
    }
    std::printf(
        "%4dx%-4d %d note pictures shown three times: resident %ld kB before, then %ld, "
        "%ld, %ld kB\n",
        width, height, shown, resident[0], resident[1], resident[2], resident[3]);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Measure(1024, 768);
    Measure(1920, 1080);
    return 0;
}
