#pragma once
// The outside world as the core sees it. Each port has a program adapter (Qt, SDL)
// and a test adapter (core/testing) that scripts can drive exactly.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/journal.h"

namespace velondo {

class Timer;

/// Wall-clock date and time of day.
struct DateTime {
    int year = 2026, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

/// The clock: the date and time of day, and a steady millisecond counter for durations.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
    /// Milliseconds of a monotonic clock; only differences are meaningful.
    virtual std::int64_t steadyMs() const = 0;
};

/// The uniform random generator of a window, seeded from the clock when the window loads.
class Random {
public:
    virtual ~Random() = default;
    virtual void seedFromClock(const DateTime& now) = 0;
    /// A number in [0, 1).
    virtual double next() = 0;
};

/// Schedules window timers. The core calls timerChanged whenever a timer is enabled,
/// disabled or given a new interval while enabled; the adapter then fires the timer's
/// handler from its event loop every interval while it stays enabled.
class TimerPort {
public:
    virtual ~TimerPort() = default;
    virtual void timerChanged(Timer& timer) = 0;
};

/// A sound player by its control name: "mmcPiano" with index 37, "mmcTic" with index -1.
struct PlayerRef {
    std::string name;
    int index = -1;
    std::string displayName() const {
        return index < 0 ? name : name + "(" + std::to_string(index) + ")";
    }
    friend bool operator<(const PlayerRef& a, const PlayerRef& b) {
        return a.name != b.name ? a.name < b.name : a.index < b.index;
    }
    friend bool operator==(const PlayerRef& a, const PlayerRef& b) = default;
};

enum class SoundCommand { Open, Prev, Play, Stop };

/// Sound players: one per sound, each with a file and the four commands. A command that
/// does not apply to the player's state is ignored; a missing or broken file is silent.
class SoundPort {
public:
    virtual ~SoundPort() = default;
    virtual void setFile(const PlayerRef& player, const std::string& path) = 0;
    virtual void command(const PlayerRef& player, SoundCommand command) = 0;
    /// Files that setFile will name soon: the adapter may read them ahead while the caller
    /// goes on. Nothing is played or changed; by default nothing happens.
    virtual void prefetch(const std::vector<std::string>& paths) { (void)paths; }
};

/// What a file dialog asks.
struct FileDialogRequest {
    std::string title;
    std::string filter;        // e.g. "File di testo (*.txt)|*.txt"
    std::string initialDir;    // full path
    std::string proposedName;  // file name only
};

/// File-open and file-save dialogs. nullopt: the user cancelled.
class DialogPort {
public:
    virtual ~DialogPort() = default;
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    /// Asks before overwriting an existing file.
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
    /// The user's documents folder, full path, where files the user keeps are proposed.
    virtual std::string documentsFolder() const = 0;
};

/// One text of a printed page: its box in twips from the page's top left corner, its
/// font (Arial, size in points) and where the text sits in the box's width.
struct PageText {
    std::string text;
    double left = 0, top = 0, width = 0, height = 0;
    double fontSize = 9;
    bool bold = false;
    bool italic = false;
    enum class Align { Left, Center, Right } align = Align::Left;
    friend bool operator==(const PageText&, const PageText&) = default;
};

/// A straight line of a printed page, in twips.
struct PageLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double thickness = 15;
    friend bool operator==(const PageLine&, const PageLine&) = default;
};

/// A page to print as drawn vectors: the page's size in twips (20 per point) and what
/// stands on it, on white.
struct Page {
    double width = 15360, height = 11520;
    std::vector<PageText> texts;
    std::vector<PageLine> lines;
    friend bool operator==(const Page&, const Page&) = default;
};

enum class PrintOutcome {
    Done,
    NoPrinter,     // no printer is installed or none is the default
    PrinterError,  // the printer refused the page or failed while printing it
    FileError,     // the PDF file could not be written
};

/// Prints pages on the default printer, or writes them as a PDF file; one or more pages,
/// each on a sheet of its own, in order.
class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    /// Each page scaled to fit the printer's paper in landscape, proportions kept.
    virtual PrintOutcome print(const std::vector<Page>& pages) = 0;
    /// A PDF of the pages, each of its own size, with searchable text. An existing file is
    /// replaced only once the new one is complete.
    virtual PrintOutcome writePdf(const std::vector<Page>& pages, const std::string& path) = 0;
};

/// The primary screen's available area, in twips (15 per pixel).
struct ScreenSize {
    double width = 15360;
    double height = 11520;
};
class ScreenPort {
public:
    virtual ~ScreenPort() = default;
    virtual ScreenSize size() const = 0;
};

/// The system's number format as the system names it (UTF-8): its decimal separator and
/// its digit zero, "٫" and "۰" under Persian.
struct NumberFormat {
    std::string decimalPoint = ",";
    std::string zeroDigit = "0";
};
class LocalePort {
public:
    virtual ~LocalePort() = default;
    virtual NumberFormat numberFormat() const = 0;
};

/// The outcome of a file operation: ok, or why it failed in a few Italian words fit for
/// the message box ("il disco è pieno").
struct FileOutcome {
    bool ok = true;
    std::string reason;
    static FileOutcome Done() { return {}; }
    static FileOutcome Failed(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

/// The data files. Every write replaces a whole file crash-safely: the bytes go to a
/// temporary file in the same folder, are flushed to disk and renamed over the old file,
/// so a kill or a power cut at any moment leaves either the old file or the new one, whole.
/// A file that is a link is written where the link leads, the link kept; a file without
/// any write permission is never replaced.
class FilesPort {
public:
    virtual ~FilesPort() = default;
    /// A regular file exists at path.
    virtual bool exists(const std::string& path) const = 0;
    /// The whole file; nullopt when it cannot be read, with the reason in *reason.
    virtual std::optional<std::string> read(const std::string& path,
                                            std::string* reason = nullptr) const = 0;
    /// Replaces the file at path with bytes, crash-safely; a failed write leaves the old file.
    virtual FileOutcome writeAtomic(const std::string& path, std::string_view bytes) = 0;
    /// Takes the next piece of a file; false once the write has failed, so that the rest
    /// need not be made.
    using ChunkSink = std::function<bool(std::string_view chunk)>;
    /// Hands the pieces of a file, in order, to the sink; false when it could not make them all.
    using ChunkSource = std::function<bool(const ChunkSink& sink)>;
    /// Replaces the file at path, crash-safely as writeAtomic, with the pieces the source hands
    /// over one at a time, so that a file larger than memory can be written. The old file is
    /// replaced only once the new one is whole; a source that answers false abandons the write,
    /// which then fails and leaves the old file and no temporary file.
    virtual FileOutcome writeAtomicChunks(const std::string& path, const ChunkSource& source) = 0;
    /// Renames a file to a name that is free; never replaces anything.
    virtual FileOutcome moveAside(const std::string& from, const std::string& to) = 0;
    /// Names (without folder) of the regular files in a folder, sorted; empty when none.
    virtual std::vector<std::string> list(const std::string& folder) const = 0;
    /// Where a write of path lands: every link on the way followed, the path made absolute.
    virtual std::string resolve(const std::string& path) const = 0;
    /// Removes what writes cut short (a kill, a power cut) left in a folder.
    virtual void removeLeftovers(const std::string& folder) = 0;
};

/// How opening the journal went. A journal that could not be opened writes nothing.
struct JournalOpening {
    bool ok = true;
    std::string reason;    // why not, in a few Italian words fit for the message box
    std::string setAside;  // where a damaged journal was moved before a new one began; "" none
};

/// The practice journal: every trial and every press of a key in it, kept for the statistics.
/// Each write is one transaction, whole or not at all, that a kill at any moment leaves
/// whole or absent. A failure never throws: it is answered, and the journal stays as it was.
class JournalPort {
public:
    using AnswerSink = std::function<void(const JournalTrial&, const JournalAnswer&)>;
    using TrialSink = std::function<void(const JournalTrial&)>;
    virtual ~JournalPort() = default;
    /// Opens the journal at path, making it when missing. A file that is not a journal, or a
    /// damaged one, is renamed to a free "<path>.danneggiato…" name and a new journal begun.
    virtual JournalOpening open(const std::string& path) = 0;
    /// Adds a trial with its presses in one transaction. A journal found damaged is set aside
    /// and the trial written to a new one.
    virtual FileOutcome write(const JournalBatch& batch) = 0;
    /// Where a journal found damaged by a write was moved since the last call; "" none.
    virtual std::string takeSetAside() = 0;
    /// A student's totals in a clef: cells and misreadings of every day, days from fromDay on.
    /// nullopt when the journal cannot be read.
    virtual std::optional<JournalTallies> tallies(const std::string& student, int clef,
                                                  int fromDay) = 0;
    /// Every press of a student's trials, oldest first, with its trial; false when the journal
    /// cannot be read to the end.
    virtual bool forEachAnswer(const std::string& student, const AnswerSink& sink) = 0;
    /// Every trial of a student, oldest first; false when the journal cannot be read to the end.
    virtual bool forEachTrial(const std::string& student, const TrialSink& sink) = 0;
    /// The learning box 1..5 of each note a student has answered in a clef (a note missing was
    /// never answered); nullopt when the journal cannot be read.
    virtual std::optional<std::map<NoteKey, int>> boxes(const std::string& student, int clef) = 0;
};

/// What a MIDI input reports: an input that appeared or vanished, a note pressed or released.
struct MidiEvent {
    enum class Kind { Connected, Disconnected, NoteOn, NoteOff };
    Kind kind = Kind::NoteOn;
    std::string port;     // the input's name as its back end gives it
    int channel = 0;      // 0..15
    int note = 0;         // MIDI note number 0..127
    int velocity = 0;     // 1..127 for a note-on; a note-on of velocity 0 arrives as NoteOff
    std::int64_t ms = 0;  // steady clock (Clock::steadyMs) when the event arrived
};

/// MIDI input. Once started the adapter opens every input it finds, keeps watching for
/// inputs that appear or vanish, and hands each event to the sink on the window's thread,
/// one at a time, never inside another handler.
class MidiPort {
public:
    using Sink = std::function<void(const MidiEvent&)>;
    virtual ~MidiPort() = default;
    virtual void start(Sink sink) = 0;
};

/// What the microphone heard over one analysis hop: when the hop ended, its level and the
/// pitch the detector found in it with its confidence.
struct PitchFrame {
    std::int64_t ms = 0;      // steady clock (Clock::steadyMs) at the end of the hop
    double levelDb = -120.0;  // RMS level of the hop, dB below full scale
    double hz = 0.0;          // the fundamental heard; 0 when the detector hears none
    double confidence = 0.0;  // the detector's confidence in hz, 0..1
    int windowMs = 0;         // the sound the pitch was found in, ending at ms; 0: the hop alone
    friend bool operator==(const PitchFrame&, const PitchFrame&) = default;
};

/// How opening the microphone went: the device's name, or the reason in Italian when no input
/// device could be opened.
struct MicrophoneOpening {
    bool ok = false;
    std::string device;
    std::string reason;
};

/// The microphone. Once open the adapter captures from the default input device and analyses
/// it off the window's thread; take, on the window's thread, hands over the frames analysed
/// since its last call, oldest first.
class MicrophonePort {
public:
    virtual ~MicrophonePort() = default;
    virtual MicrophoneOpening open() = 0;
    virtual void close() = 0;
    virtual std::vector<PitchFrame> take() = 0;
};

/// Where the program reports its own faults (a call of a handler that does not exist).
class LogPort {
public:
    virtual ~LogPort() = default;
    virtual void error(const std::string& message) = 0;
};

struct Ports {
    Clock* clock;
    Random* random;
    TimerPort* timers;
    SoundPort* sound;
    DialogPort* dialogs;
    PrinterPort* printer;
    ScreenPort* screen;
    LocalePort* locale;
    FilesPort* files;
    LogPort* log = nullptr;                // none: faults go unreported
    MidiPort* midi = nullptr;              // none: no MIDI input at all
    JournalPort* journal = nullptr;        // none: no journal is kept
    MicrophonePort* microphone = nullptr;  // none: no answers from a microphone
};

}  // namespace velondo
