/*
 * Implements the test adapters: a virtual clock that also schedules timers, a random source fed
 * from a queue, recorders for sound, dialogs, printing and the log, scripted MIDI and microphone
 * input, and files with planned write faults. VirtualTime is the hub. Its steadyMs is elapsed
 * virtual time, now adds that to a base wall time, and advance fires due timers through
 * Program::fireTimer in time order. ScriptedMidi and ScriptedMicrophone stamp their events with
 * that clock. TestRig builds one Program on all these adapters, and reset replaces it after
 * clearing the timer schedule.
 */
#include "core/testing/test_adapters.h"

#include <cerrno>
#include <filesystem>

#include <algorithm>
#include <chrono>
#include <utility>

namespace velondo::testing {

namespace {
// The civil date becomes days since the epoch through the chrono calendar types, taken as UTC,
// plus the seconds of the day.
std::int64_t ToEpochSeconds(const DateTime& t) {
    using namespace std::chrono;
    auto days = sys_days{year{t.year} / month{static_cast<unsigned>(t.month)} /
                         day{static_cast<unsigned>(t.day)}};
    return duration_cast<seconds>(days.time_since_epoch()).count() + t.hour * 3600 + t.minute * 60 +
           t.second;
}
DateTime FromEpochSeconds(std::int64_t s) {
    using namespace std::chrono;
    // Floor division puts negative seconds in the previous day: -1 gives d = -1 and rest 86399,
    // which is 23:59:59.
    std::int64_t d = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    std::int64_t rest = s - d * 86400;
    year_month_day ymd{sys_days{days{d}}};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}
}  // namespace

VirtualTime::VirtualTime() { baseSeconds_ = ToEpochSeconds({2026, 1, 5, 10, 0, 0}); }

// Integer division drops milliseconds, so the wall clock moves only in whole seconds.
DateTime VirtualTime::now() const { return FromEpochSeconds(baseSeconds_ + elapsedMs_ / 1000); }

void VirtualTime::setClock(const DateTime& t) {
    // Subtracting the time already elapsed makes now() return t at once and run on from there.
    baseSeconds_ = ToEpochSeconds(t) - elapsedMs_ / 1000;
}

void VirtualTime::timerChanged(Timer& timer) {
    // A timer has at most one entry. Any change drops it and, when the timer is enabled with a
    // positive interval, schedules it one full interval from now, which restarts its countdown.
    due_.erase(
        std::remove_if(due_.begin(), due_.end(), [&](const Due& d) { return d.timer == &timer; }),
        due_.end());
    if (timer.enabled() && timer.interval() > 0)
        due_.push_back({&timer, elapsedMs_ + timer.interval(), seq_++});
}

std::optional<std::int64_t> VirtualTime::nextDue() const {
    std::optional<std::int64_t> best;
    for (const Due& d : due_)
        if (!best || d.at < *best) best = d.at;
    return best;
}

void VirtualTime::advance(std::int64_t ms, Program& program) {
    const std::int64_t target = elapsedMs_ + ms;
    for (;;) {
        auto it = std::min_element(due_.begin(), due_.end(), [](const Due& a, const Due& b) {
            // The earliest time goes first; ties go to the lower seq, which is the order of
            // scheduling.
            return a.at != b.at ? a.at < b.at : a.seq < b.seq;
        });
        if (it == due_.end() || it->at > target) break;
        // The clock jumps to the due time first, so handlers read the time they were due at. With
        // interval 100, advance(250) from 0 fires at 100 and 200 and stops at 250.
        elapsedMs_ = it->at;
        Timer* t = it->timer;
        // The entry is moved on before firing, so a handler that stops or changes the timer
        // replaces it through timerChanged.
        it->at += t->interval();
        it->seq = seq_++;
        program.fireTimer(*t);
        // Once the program has ended, no more timers fire, but time still reaches the target.
        if (program.ended) break;
    }
    elapsedMs_ = target;
}

double QueuedRandom::next() {
    // Queued values are returned first, in order, and the engine supplies any value after the
    // queue runs out.
    if (!queued_.empty()) {
        double v = queued_.front();
        queued_.pop_front();
        return v;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

// Commands other than Play and Stop leave no entry in the log.
void LoggingSound::command(const PlayerRef& player, SoundCommand command) {
    if (command == SoundCommand::Play) log_.push_back("Play " + player.displayName());
    if (command == SoundCommand::Stop) log_.push_back("Stop " + player.displayName());
}

std::string LoggingSound::fileOf(const PlayerRef& player) const {
    auto it = files_.find(player);
    return it == files_.end() ? std::string() : it->second;
}

std::optional<std::string> ScriptedDialogs::answer(const FileDialogRequest& r) {
    asked.push_back(r);
    // An empty queue answers as a cancel and records the request; a queued empty answer also
    // cancels but is expected.
    if (answers_.empty()) {
        unexpected.push_back(r);
        return std::nullopt;
    }
    auto a = answers_.front();
    answers_.pop_front();
    return a;
}

void ScriptedMidi::start(Sink sink) {
    sink_ = std::move(sink);
    // Ports connected before start are announced as soon as there is a listener.
    for (const std::string& port : ports_) deliver({MidiEvent::Kind::Connected, port});
}

void ScriptedMidi::connect(const std::string& port) {
    if (std::find(ports_.begin(), ports_.end(), port) != ports_.end()) return;
    ports_.push_back(port);
    deliver({MidiEvent::Kind::Connected, port});
}

void ScriptedMidi::disconnect(const std::string& port) {
    auto it = std::find(ports_.begin(), ports_.end(), port);
    if (it == ports_.end()) return;
    ports_.erase(it);
    deliver({MidiEvent::Kind::Disconnected, port});
}

bool ScriptedMidi::noteOn(const std::string& port, int channel, int note, int velocity) {
    // A note-on with velocity 0 is delivered as a note-off, as MIDI treats it.
    const auto kind = velocity == 0 ? MidiEvent::Kind::NoteOff : MidiEvent::Kind::NoteOn;
    return deliver({kind, port, channel, note, velocity});
}

bool ScriptedMidi::noteOff(const std::string& port, int channel, int note) {
    return deliver({MidiEvent::Kind::NoteOff, port, channel, note, 0});
}

bool ScriptedMidi::deliver(MidiEvent e) {
    if (!sink_) return false;
    const bool known = std::find(ports_.begin(), ports_.end(), e.port) != ports_.end();
    // A Disconnected event still passes, because its port has already been removed from the list.
    if (!known && e.kind != MidiEvent::Kind::Disconnected) return false;
    e.ms = clock_.steadyMs();
    sink_(e);
    return true;
}

PrintOutcome RecordingPrinter::print(const std::vector<Page>& pages) {
    // The failure is used up by this one call; the next one succeeds.
    if (failNext) return *std::exchange(failNext, std::nullopt);
    printed.push_back(pages);
    // A deque keeps references to its elements valid as it grows, so this pointer stays good.
    last_ = pages.empty() ? nullptr : &printed.back().front();
    return PrintOutcome::Done;
}

PrintOutcome RecordingPrinter::writePdf(const std::vector<Page>& pages, const std::string& path) {
    if (failNext) return *std::exchange(failNext, std::nullopt);
    pdfs.push_back({path, pages});
    last_ = pages.empty() ? nullptr : &pdfs.back().pages.front();
    return PrintOutcome::Done;
}

std::optional<WriteFault> FaultyFiles::plannedFault(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // Read-only folders are checked first and do not use up a planned fault. Folders are compared
    // after lexical normalisation.
    for (const std::string& ro : readOnly_)
        if (std::filesystem::path(ro).lexically_normal() ==
            std::filesystem::path(folder).lexically_normal())
            return WriteFault{WriteStep::Open, 0, FileErrorReason(EACCES)};
    if (!fault_ || times_ == 0) return std::nullopt;
    // A positive count is decremented and the fault is cleared at 0; a negative count never
    // reaches 0, so every write fails.
    if (times_ > 0) --times_;
    WriteFault f = *fault_;
    if (times_ == 0) fault_.reset();
    return f;
}

TestRig::TestRig() { reset(); }

Ports TestRig::ports() {
    // time serves both as the clock and as the timer port.
    Ports p{&time,   &random, &time,  &sound, &dialogs, &printer,
            &screen, &locale, &files, &log,   &midi,    journal};
    p.microphone = &microphone;
    return p;
}

MicrophoneOpening ScriptedMicrophone::open() {
    if (!device) return {false, "", "nessun microfono trovato"};
    open_ = true;
    return {true, "microfono di prova", ""};
}

std::vector<PitchFrame> ScriptedMicrophone::take() {
    std::vector<PitchFrame> due;
    if (!open_) return due;
    // Frames stamped at or before the current virtual time are handed over. This relies on queue
    // appending them in rising order.
    const std::int64_t now = clock_.steadyMs();
    auto later = std::find_if(frames_.begin(), frames_.end(),
                              [now](const PitchFrame& f) { return f.ms > now; });
    due.assign(frames_.begin(), later);
    frames_.erase(frames_.begin(), later);
    return due;
}

void ScriptedMicrophone::queue(double hz, int ms, double levelDb, double confidence) {
    // A note starts after the last queued frame, or from now when nothing is queued. A note of 25
    // ms gives frames at +10, +20 and +30.
    std::int64_t at = frames_.empty() ? clock_.steadyMs() : frames_.back().ms;
    for (int t = 0; t < ms; t += kHopMs) {
        at += kHopMs;
        frames_.push_back({at, levelDb, hz, confidence});
    }
}

void ScriptedMicrophone::sing(double hz, int ms, double levelDb, double confidence) {
    queue(hz, ms, levelDb, confidence);
    // The hop of silence after each tone keeps two equal notes apart.
    queue(0.0, kHopMs, -90.0, 0.0);
}

void ScriptedMicrophone::silence(int ms) { queue(0.0, ms, -90.0, 0.0); }

void TestRig::reset() {
    // The program goes first and the schedule is then cleared, so no entry is left pointing at its
    // timers.
    program.reset();  // its timers leave the schedule with it
    time.forgetTimers();
    program = std::make_unique<Program>(ports());
}

}  // namespace velondo::testing
