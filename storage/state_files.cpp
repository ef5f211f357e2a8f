/*
 * Reads and writes the three small state files: the options, the student name and the sound
 * switch. The options file holds a counter on its first line, then one 0 or 1 per entry of kLines.
 * ReadOptions splits the file leniently and hands the pieces to ApplyOptions, which falls back to
 * each line's design state, keeps two pairs of options from both being on, and draws the result.
 * All writes go through WriteStateFile, which writes atomically and only logs a failure.
 * InstallStateFiles hooks these writes into the profile-counter update and the exit.
 */
#include "storage/state_files.h"

#include <array>
#include <charconv>

#include "storage/line_format.h"
#include "ui/options.h"

namespace velondo::storage {

namespace {

// design is the state the option takes when its line is missing or holds anything but 0 or 1.
struct OptionLine {
    Option option;
    bool design;
};
// Lines 2 … 14 of the options file.
constexpr std::array<OptionLine, 13> kLines = {{
    {Option::StaffLine, true},
    {Option::KeyboardLine, true},
    {Option::BarLines, true},
    {Option::PositionMarks, true},
    {Option::HighlightWhilePressed, false},
    {Option::KeyMovement, true},
    {Option::HighlightAfterRelease, true},
    {Option::ProgramNoises, true},
    {Option::KeyboardSounds, true},
    {Option::ErrorVoice, true},
    {Option::AutoSave, false},
    {Option::NamedSave, true},
    {Option::Shading, false},
}};
// "12" gives 12. "", "12a" and "-3" give nullopt, and so does a number too large for int, because
// from_chars then reports result_out_of_range.
std::optional<int> Counter(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    // Any count the program writes reads back: past 99999 the names simply grow a digit.
    if (ec != std::errc() || end != text->data() + text->size() || v < 0) return std::nullopt;
    return v;
}

// A pair that may not be on together: read both on, the design states.
void KeepPairApart(OptionSet& set, Option a, bool aDesign, Option b, bool bDesign) {
    // Acts only when both are on. For example, with both highlight options read as on,
    // WhilePressed ends up off and AfterRelease on.
    if (set.on(a) && set.on(b)) {
        set.set(a, aDesign);
        set.set(b, bDesign);
    }
}

// Written as the program ends, when the window is already going: a failure can only be
// told on the program's error output. The old file stays whole, so the next start reads
// what the student had before.
void WriteStateFile(Program& p, const char* relative, const std::string& bytes) {
    // Atomic writing leaves the previous file in place when the write fails.
    const FileOutcome out = p.ports.files->writeAtomic(p.path(relative), bytes);
    if (!out && p.ports.log) {
        // "Velondo7/Dati/Opzioni.txt" gives "Opzioni.txt". A path without '/' gives npos + 1,
        // which wraps to 0, so the whole string is used.
        const std::string name = std::string(relative).substr(std::string(relative).rfind('/') + 1);
        p.ports.log->error(name + " non salvato (" + out.reason +
                           "): al prossimo avvio resta quello di prima.");
    }
}

}  // namespace

std::vector<int> OptionStates(const OptionSet& options) {
    std::vector<int> v;
    for (const OptionLine& l : kLines) v.push_back(options.on(l.option) ? 1 : 0);
    return v;
}

void ApplyOptions(Program& p, const std::optional<std::string>& counter,
                  const std::vector<std::optional<std::string>>& states) {
    // A missing or non-count counter starts at 0.
    p.state.Progressivo = Counter(counter).value_or(0);
    OptionSet& set = p.state.options;
    for (size_t i = 0; i < kLines.size(); ++i) {
        // When fewer than 13 states were read, the rest count as missing.
        const std::optional<std::string>& v = i < states.size() ? states[i] : std::nullopt;
        const bool valid = v && (*v == "0" || *v == "1");
        set.set(kLines[i].option, valid ? *v == "1" : kLines[i].design);
    }
    // The pairs are forced after every line has been applied, so they see the states as read.
    KeepPairApart(set, Option::HighlightWhilePressed, false, Option::HighlightAfterRelease, true);
    KeepPairApart(set, Option::AutoSave, false, Option::NamedSave, true);
    options::PresentOptions(set, p.main);
}

void ReadOptions(Program& p) {
    std::vector<std::string> lines;
    // A missing file leaves no lines: the counter becomes 0 and every option its design state.
    if (auto bytes = p.ports.files->read(p.path(kOptionsFile)))
        lines = SplitLines(DecodeFileText(*bytes));
    std::optional<std::string> counter;
    if (!lines.empty()) {
        counter = ParseTextLine(lines[0]);
        // A counter line without quotes is also accepted, as long as it parses as an integer.
        if (!counter && ParseIntegerLine(lines[0])) counter = lines[0];  // written without quotes
    }
    std::vector<std::optional<std::string>> states;
    // Lines past the fourteenth are ignored. The state for kLines[i-1] is lines[i].
    for (size_t i = 1; i < lines.size() && i < kOptionsLines; ++i) states.emplace_back(lines[i]);
    ApplyOptions(p, counter, states);
}

void WriteOptions(Program& p) {
    LineWriter w;
    // The counter goes in quotes and the states as plain integers, matching how ReadOptions parses
    // them.
    w.text(std::to_string(p.state.Progressivo));
    for (int state : OptionStates(p.state.options)) w.integer(state);
    WriteStateFile(p, kOptionsFile, w.bytes());
}

void ReadStudentName(Program& p) {
    std::optional<std::string> name;
    if (auto bytes = p.ports.files->read(p.path(kNameFile))) {
        std::vector<std::string> lines = SplitLines(DecodeFileText(*bytes));
        // Only the first line is used; a line that does not parse as quoted text gives an empty
        // name box.
        if (!lines.empty()) name = ParseTextLine(lines[0]);
    }
    // A missing or damaged file: the name box starts empty.
    p.main.TxtNomeAlunno.text = name ? FitName(*name) : std::string();
}

void WriteStudentName(Program& p) {
    LineWriter w;
    w.text(p.main.TxtNomeAlunno.text);
    WriteStateFile(p, kNameFile, w.bytes());
}

void WriteSoundSwitch(Program& p) {
    LineWriter w;
    // The file records only whether ProgramNoises is on.
    w.text(p.state.options.on(Option::ProgramNoises) ? "Sì" : "No");
    WriteStateFile(p, kSoundSwitchFile, w.bytes());
}

void InstallStateFiles(Program& p) {
    // The counter is written only when the data folder is writable, while the exit hook writes all
    // three files unconditionally, in the order options, sound switch, name.
    p.hooks.keepProfileCounter = [](Program& prog) {
        if (prog.dataWritable()) WriteOptions(prog);
    };
    p.hooks.writeSmallStateFiles = [](Program& prog) {
        WriteOptions(prog);
        WriteSoundSwitch(prog);
        WriteStudentName(prog);
    };
}

}  // namespace velondo::storage
