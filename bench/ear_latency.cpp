// From the press of a key to the moment its sound leaves a real sound server: a PulseAudio
// server of our own with a null sink, whose monitor is recorded while keys are pressed
// through the real SDL2_mixer players, interleaved with presses of a bare SDL2_mixer
// program. Each press waits for silence, so the first loud frame after it is its onset.
#include <SDL.h>
#include <SDL_mixer.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "notation/notation.h"
#include "sound/install.h"
#include "sound/sdl/sdl_sound.h"
#include "sound/sdl/wav_writer.h"
#include "sound/sound.h"

namespace fs = std::filesystem;
using namespace velondo;
using Steady = std::chrono::steady_clock;

namespace {

constexpr int kPressesEach = 100;
constexpr int kRate = 44100;
constexpr int kBareFrames = 128;
constexpr int kReadFrames = 64;  // one read of the monitor: 1.45 ms
constexpr std::int16_t kOnsetLevel = 2000;
constexpr const char* kSink = "velondo_ear";

std::atomic<bool> interrupted{false};
void Interrupt(int) { interrupted = true; }

double Seconds(Steady::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// The server, the bare program and the temporary folder: whatever was started is stopped
// and removed, also when the bench gives up half-way.
struct Started {
    fs::path dir;
    pid_t server = -1;
    pid_t bare = -1;
    int toBare = -1, fromBare = -1;

    ~Started() {
        if (bare > 0) {
            if (toBare >= 0) (void)!write(toBare, "q", 1);
            Stop(bare);
        }
        if (toBare >= 0) close(toBare);
        if (fromBare >= 0) close(fromBare);
        if (server > 0) Stop(server);
        if (!dir.empty()) fs::remove_all(dir);
    }
    static void Stop(pid_t pid) {
        for (int i = 0; i < 100; ++i) {
            if (i == 0) kill(pid, SIGTERM);
            if (waitpid(pid, nullptr, WNOHANG) == pid) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::string serverLog() const {
        std::ifstream in(dir / "pulseaudio.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

bool StartServer(Started& s) {
    const std::string socket =
        "module-native-protocol-unix auth-anonymous=1 socket=" + (s.dir / "pulse/native").string();
    const std::string sink =
        std::string("module-null-sink sink_name=") + kSink + " rate=44100 channels=2";
    s.server = fork();
    if (s.server < 0) return false;
    if (s.server == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the bench
        const int log = open((s.dir / "pulseaudio.log").c_str(), O_WRONLY | O_CREAT, 0600);
        dup2(log, 1);
        dup2(log, 2);
        execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
               "--use-pid-file=no", "--disable-shm=yes", "--log-target=stderr", "-L",
               socket.c_str(), "-L", sink.c_str(), static_cast<char*>(nullptr));
        std::fprintf(stderr, "pulseaudio: %s\n", std::strerror(errno));
        _exit(127);
    }
    return true;
}

// The sink's monitor, read in small pieces, each stamped when it arrives.
struct Recorder {
    pa_simple* stream = nullptr;
    std::vector<std::int16_t> frames;
    std::vector<std::pair<std::size_t, double>> arrivals;  // frames so far, arrival (s)
    std::atomic<bool> running{false};
    std::thread thread;

    bool open(std::string& error) {
        const pa_sample_spec format{PA_SAMPLE_S16LE, kRate, 1};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.fragsize = kReadFrames * 2;
        int code = 0;
        const std::string monitor = std::string(kSink) + ".monitor";
        stream = pa_simple_new(nullptr, "ear_latency", PA_STREAM_RECORD, monitor.c_str(), "monitor",
                               &format, nullptr, &attr, &code);
        if (!stream) error = pa_strerror(code);
        return stream != nullptr;
    }
    void start() {
        frames.reserve(static_cast<std::size_t>(kRate) * 60);
        running = true;
        thread = std::thread([this] {
            std::int16_t piece[kReadFrames];
            while (running) {
                if (pa_simple_read(stream, piece, sizeof piece, nullptr) < 0) break;
                const double at = Seconds(Steady::now());
                frames.insert(frames.end(), piece, piece + kReadFrames);
                arrivals.emplace_back(frames.size(), at);
            }
        });
    }
    void stop() {
        running = false;
        if (thread.joinable()) thread.join();
        if (stream) pa_simple_free(stream);
        stream = nullptr;
    }
    ~Recorder() { stop(); }
};

// The bare program: SDL2_mixer opened as any program would, one chunk, played on command.
[[noreturn]] void BareProbe(int in, int out, const std::string& wav) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    char ok = 0;
    Mix_Chunk* chunk = nullptr;
    // The server may still be starting.
    for (int i = 0; i < 100 && !ok; ++i) {
        if (SDL_Init(SDL_INIT_AUDIO) == 0 &&
            Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBareFrames) == 0 &&
            (chunk = Mix_LoadWAV(wav.c_str())) != nullptr) {
            ok = 1;
        } else {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_Delay(50);
        }
    }
    if (!ok) std::fprintf(stderr, "ear_latency: bare SDL2_mixer program: %s\n", SDL_GetError());
    (void)!write(out, &ok, 1);
    for (char c = 0; ok && read(in, &c, 1) == 1 && c != 'q';) {
        double at = 0;
        if (c == 'p') {
            at = Seconds(Steady::now());
            Mix_PlayChannel(0, chunk, 0);
        } else {
            Mix_HaltChannel(-1);
        }
        (void)!write(out, &at, sizeof at);
    }
    _exit(0);
}

struct Stats {
    std::vector<double> ms;
    int missed = 0;
    double at(double q) const { return ms[static_cast<std::size_t>(q * (ms.size() - 1))]; }
};

}  // namespace

int main() {
    // A bare program that died must not take the bench with it before it has cleaned up;
    // Ctrl-C ends the presses and cleans up too.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGINT, &Interrupt);
    std::signal(SIGTERM, &Interrupt);
    Started s;
    char pattern[] = "/tmp/velondo-ear-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::printf("ear_latency: cannot make a temporary folder\n");
        return 1;
    }
    s.dir = pattern;
    fs::create_directories(s.dir / "pulse");
    // Everything the server and its clients look for lives in the temporary folder: the
    // user's own runtime folder, cookie and sound server are never touched.
    setenv("HOME", s.dir.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", s.dir.c_str(), 1);
    setenv("PULSE_RUNTIME_PATH", (s.dir / "pulse").c_str(), 1);
    setenv("PULSE_STATE_PATH", (s.dir / "state").c_str(), 1);
    setenv("PULSE_SERVER", ("unix:" + (s.dir / "pulse/native").string()).c_str(), 1);
    unsetenv("PULSE_LATENCY_MSEC");
    setenv("SDL_AUDIODRIVER", "pulseaudio", 1);

    // Samples that sound at full level from their first frame: the onset is the press's.
    const fs::path root = s.dir / "data";
    fs::create_directories(root / "Velondo7/Piano");
    for (int n = 1; n <= sound::kPianoPlayers; ++n)
        sound::WriteTestWav((root / sound::SamplePath(n)).string(), kRate / 2, 441, 16000, 8000);
    const std::string bareWav = (root / sound::SamplePath(1)).string();

    if (!StartServer(s)) {
        std::printf("ear_latency: cannot start pulseaudio: %s\n", std::strerror(errno));
        return 1;
    }
    // Forked before this process speaks to the server: libpulse refuses to go on in a
    // forked child of a process that used it.
    int toBare[2], fromBare[2];
    if (pipe(toBare) != 0 || pipe(fromBare) != 0) return 1;
    s.bare = fork();
    if (s.bare == 0) {
        close(toBare[1]);
        close(fromBare[0]);
        BareProbe(toBare[0], fromBare[1], bareWav);
    }
    close(toBare[0]);
    close(fromBare[1]);
    s.toBare = toBare[1];
    s.fromBare = fromBare[0];
    Recorder recorder;
    std::string error;
    for (int i = 0; i < 100 && !recorder.open(error); ++i) {
        if (waitpid(s.server, nullptr, WNOHANG) == s.server) {
            s.server = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!recorder.stream) {
        std::printf("ear_latency: PulseAudio cannot run here (%s); no figures.\n%s", error.c_str(),
                    s.serverLog().c_str());
        return 1;
    }

    char bareOk = 0;
    if (s.bare < 0 || read(s.fromBare, &bareOk, 1) != 1 || !bareOk) {
        std::printf("ear_latency: the bare SDL2_mixer program found no sound device\n");
        return 1;
    }

    sound::SdlSound sdl;
    if (!sdl.active()) {
        std::printf("ear_latency: no audio device on the server: %s\n", SDL_GetError());
        return 1;
    }
    testing::TestRig rig;
    Ports ports = rig.ports();
    ports.sound = &sdl;
    Program p(ports);
    InstallAll(p);
    p.state.Dir = root.string() + "/";
    sound::LoadSounds(p);
    p.state.options.set(Option::KeyboardSounds, true);
    notation::SetKeyboardRegister(p.state.settings.keyLabels, notation::Register::Media);

    recorder.start();
    // The null sink renders in blocks of up to 2 s until the streams' small latencies reach
    // it: the presses start once they have.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    struct Press {
        bool bare;
        double at;
    };
    std::vector<Press> presses;
    int key = 1;
    auto ask = [&](char c) {
        double at = 0;
        if (write(s.toBare, &c, 1) != 1 || read(s.fromBare, &at, sizeof at) != sizeof at)
            return -1.0;
        return at;
    };
    for (int i = 0; i < 2 * kPressesEach; ++i) {
        if (interrupted) {
            std::printf("ear_latency: interrupted\n");
            return 1;
        }
        const bool bare = i % 2 == 1;
        double at = 0;
        if (bare) {
            at = ask('p');
        } else {
            key = 1 + (key - 1 + 1 + (i * 17) % 47) % 49;
            Event e;
            e.index = key;
            at = Seconds(Steady::now());
            p.call("lblTasto", "MouseDown", e);
            p.call("lblTasto", "MouseUp", e);
        }
        if (at < 0) {
            std::printf("ear_latency: the bare SDL2_mixer program stopped answering\n");
            return 1;
        }
        presses.push_back({bare, at});
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (bare)
            ask('h');
        else
            Mix_HaltChannel(-1);
        // Silence, then the next press at a varied point of the device's period.
        std::this_thread::sleep_for(std::chrono::microseconds(50000 + (i * 2371) % 7000));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    recorder.stop();

    // Near a press, frame f left the server at first + f / rate: the earliest arrival of the
    // pieces around it tells `first`, later arrivals only add the reader's own delay. Taken
    // around each press, so that a gap in the server's output cannot shift the rest.
    const auto& arrivals = recorder.arrivals;
    Stats program, bareStats;
    std::size_t k = 0;
    for (const Press& press : presses) {
        Stats& stats = press.bare ? bareStats : program;
        while (k < arrivals.size() && arrivals[k].second < press.at - 0.2) ++k;
        double first = 1e300;
        for (std::size_t j = k; j < arrivals.size() && arrivals[j].second < press.at + 0.2; ++j)
            first = std::min(first,
                             arrivals[j].second - static_cast<double>(arrivals[j].first) / kRate);
        const auto from =
            static_cast<std::size_t>(std::max(0.0, (press.at - first) * kRate - kRate / 1000.0));
        const std::size_t to = std::min(recorder.frames.size(), from + kRate / 20);
        std::size_t f = from;
        while (f < to && std::abs(recorder.frames[f]) < kOnsetLevel) ++f;
        if (f == to || f == from)  // nothing, or sound already there: not this press's onset
            ++stats.missed;
        else
            stats.ms.push_back((first + static_cast<double>(f) / kRate - press.at) * 1000);
    }
    for (Stats* st : {&program, &bareStats}) std::sort(st->ms.begin(), st->ms.end());
    if (program.ms.empty() || bareStats.ms.empty()) {
        std::printf("ear_latency: no onset found in the recording (program %d, bare %d)\n",
                    static_cast<int>(program.ms.size()), static_cast<int>(bareStats.ms.size()));
        return 1;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    std::printf(
        "ear_latency: PulseAudio null sink; the program's device %d frames, %d channel(s), "
        "%d Hz; the bare SDL2_mixer program %d frames stereo\n",
        sdl.deviceFrames(), channels, freq, kBareFrames);
    for (const auto& [name, st] :
         {std::pair<const char*, const Stats&>{"program", program}, {"bare SDL2_mixer", bareStats}})
        std::printf(
            "%s: %zu presses (%d missed): min %.2f ms, median %.2f ms, p95 %.2f ms, max "
            "%.2f ms\n",
            name, st.ms.size(), st.missed, st.ms.front(), st.at(0.5), st.at(0.95), st.ms.back());
    std::printf("ratio program / bare: median %.2f, p95 %.2f, max %.2f\n",
                program.at(0.5) / bareStats.at(0.5), program.at(0.95) / bareStats.at(0.95),
                program.ms.back() / bareStats.ms.back());
    return 0;
}
