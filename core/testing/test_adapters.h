#pragma once
// Test adapters of the ports: virtual time, queued random values, a logging sound port,
// scripted dialogs. Scripts and unit tests replay the program exactly with them.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/ports.h"
#include "core/program.h"
#include "core/system_adapters.h"

namespace velondo::testing {

// Virtual clock and timer scheduler: time moves only with advance().
class VirtualTime : public Clock, public TimerPort {
public:
    VirtualTime();
    DateTime now() const override;
    std::int64_t steadyMs() const override { return elapsedMs_; }
    void timerChanged(Timer& timer) override;

    void setClock(const DateTime& t);      // sets the wall clock; elapsed time is kept
    void forgetTimers() { due_.clear(); }  // the program that owned them is gone
    // Moves time forward by ms, firing due timers in order (each handler to completion).
    void advance(std::int64_t ms, Program& program);
    // The earliest due enabled timer, if any.
    std::optional<std::int64_t> nextDue() const;

private:
    std::int64_t baseSeconds_ = 0;  // wall clock at elapsed 0, seconds since the epoch (UTC)
    std::int64_t elapsedMs_ = 0;
    struct Due {
        Timer* timer;
        std::int64_t at;
        std::int64_t seq;
    };
    std::vector<Due> due_;
    std::int64_t seq_ = 0;
};

class QueuedRandom : public Random {
public:
    void seedFromClock(const DateTime&) override { engine_.seed(20260105); }
    double next() override;
    void queue(double v) { queued_.push_back(v); }

private:
    std::deque<double> queued_;
    std::mt19937_64 engine_{20260105};
};

// Logs every Play and Stop command ("Play mmcTic", "Stop mmcPiano(0)").
class LoggingSound : public SoundPort {
public:
    void setFile(const PlayerRef& player, const std::string& path) override {
        files_[player] = path;
    }
    void command(const PlayerRef& player, SoundCommand command) override;
    void prefetch(const std::vector<std::string>& paths) override {
        prefetched_.insert(prefetched_.end(), paths.begin(), paths.end());
    }
    const std::vector<std::string>& prefetched() const { return prefetched_; }
    std::vector<std::string> takeLog() { return std::exchange(log_, {}); }
    const std::vector<std::string>& log() const { return log_; }
    std::string fileOf(const PlayerRef& player) const;
    const std::map<PlayerRef, std::string>& files() const { return files_; }

private:
    std::vector<std::string> log_;
    std::map<PlayerRef, std::string> files_;
    std::vector<std::string> prefetched_;
};

// Answers file dialogs from a queue; an unexpected dialog is recorded and cancelled.
class ScriptedDialogs : public DialogPort {
public:
    std::optional<std::string> openFile(const FileDialogRequest& r) override { return answer(r); }
    std::optional<std::string> saveFile(const FileDialogRequest& r) override { return answer(r); }
    std::string documentsFolder() const override { return documents; }
    std::string documents = "/home/studente/Documenti";
    void queue(std::optional<std::string> a) { answers_.push_back(std::move(a)); }
    std::vector<FileDialogRequest> unexpected;
    std::vector<FileDialogRequest> asked;
    bool pending() const { return !answers_.empty(); }

private:
    std::optional<std::string> answer(const FileDialogRequest& r);
    std::deque<std::optional<std::string>> answers_;
};

// Records the pages of each print and of each PDF asked for (it writes no file); a
// failure set with failNext answers the next print or PDF instead.
class RecordingPrinter : public PrinterPort {
public:
    PrintOutcome print(const std::vector<Page>& pages) override;
    PrintOutcome writePdf(const std::vector<Page>& pages, const std::string& path) override;

    std::deque<std::vector<Page>> printed;
    struct Pdf {
        std::string path;
        std::vector<Page> pages;
    };
    std::deque<Pdf> pdfs;
    std::optional<PrintOutcome> failNext;
    // The first page of the last output, printed or written: the results page.
    const Page* lastPage() const { return last_; }

private:
    const Page* last_ = nullptr;
};

class FixedScreen : public ScreenPort {
public:
    ScreenSize size() const override { return size_; }
    ScreenSize size_{15360, 11520};
};

class FixedLocale : public LocalePort {
public:
    NumberFormat numberFormat() const override { return format_; }
    NumberFormat format_{",", "0"};
};

// MIDI inputs a script plugs in and plays: events reach the program at once, stamped with
// the virtual clock.
class ScriptedMidi : public MidiPort {
public:
    explicit ScriptedMidi(const Clock& clock) : clock_(clock) {}
    void start(Sink sink) override;
    bool started() const { return static_cast<bool>(sink_); }
    void connect(const std::string& port);
    void disconnect(const std::string& port);
    // False when the port is not connected or nobody listens yet.
    bool noteOn(const std::string& port, int channel, int note, int velocity);
    bool noteOff(const std::string& port, int channel, int note);
    const std::vector<std::string>& ports() const { return ports_; }

private:
    bool deliver(MidiEvent e);
    const Clock& clock_;
    Sink sink_;
    std::vector<std::string> ports_;
};

// A microphone a script sings into: each note becomes frames of 10 ms stamped from the
// virtual clock's present on, handed over as the clock reaches them. Without a device it
// refuses to open.
class ScriptedMicrophone : public MicrophonePort {
public:
    static constexpr int kHopMs = 10;
    explicit ScriptedMicrophone(const Clock& clock) : clock_(clock) {}
    MicrophoneOpening open() override;
    void close() override { open_ = false; }
    std::vector<PitchFrame> take() override;
    // A tone of hz for ms at levelDb with the detector's confidence, then a hop of silence;
    // it follows what is already queued.
    void sing(double hz, int ms, double levelDb = -20.0, double confidence = 0.95);
    void silence(int ms);
    bool device = true;
    bool isOpen() const { return open_; }

private:
    void queue(double hz, int ms, double levelDb, double confidence);
    const Clock& clock_;
    bool open_ = false;
    std::vector<PitchFrame> frames_;
};

// Keeps the faults the program reports.
class RecordingLog : public LogPort {
public:
    void error(const std::string& message) override { errors.push_back(message); }
    std::vector<std::string> errors;
};

// The real files with failures on demand: the next writes fail at a planned step, and
// folders can be marked read-only. Everything else is the program's own adapter.
class FaultyFiles : public SystemFiles {
public:
    // The next `times` writes (any file) fail as planned; times < 0: every write.
    void planFault(WriteFault fault, int times = 1) {
        fault_ = std::move(fault);
        times_ = times;
    }
    void clearFaults() {
        fault_.reset();
        times_ = 0;
        readOnly_.clear();
    }
    // Writes of files directly inside folder fail as in a read-only folder.
    void markReadOnly(const std::string& folder) { readOnly_.push_back(folder); }
    int faultsLeft() const { return times_; }

protected:
    std::optional<WriteFault> plannedFault(const std::string& path) override;

private:
    std::optional<WriteFault> fault_;
    int times_ = 0;
    std::vector<std::string> readOnly_;
};

// A program wired to the test adapters.
struct TestRig {
    TestRig();
    VirtualTime time;
    QueuedRandom random;
    LoggingSound sound;
    ScriptedDialogs dialogs;
    RecordingPrinter printer;
    FixedScreen screen;
    FixedLocale locale;
    FaultyFiles files;
    RecordingLog log;
    ScriptedMidi midi{time};
    ScriptedMicrophone microphone{time};
    JournalPort* journal = nullptr;  // none unless a test brings one (then reset())
    std::unique_ptr<Program> program;

    Ports ports();
    void reset();  // a fresh program on the same adapters
};

}  // namespace velondo::testing
