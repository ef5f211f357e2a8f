#pragma once
// The state of the main window: the fields the design keeps in hidden labels, named
// after their label without the "lbl" prefix. Each subsystem owns its section and
// registers its fields' names in its Install, for the scenario driver and the dump.
// The spelling tables (lblNaturali … lblDBemolli) and the note sequence's names
// (lblScegliNome) are hidden labels drawn from the marks and the sequence.
#include <array>
#include <map>
#include <string>
#include <tuple>

#include "core/color.h"
#include "domain/exercise.h"
#include "domain/journal.h"
#include "domain/microphone.h"
#include "domain/options.h"
#include "domain/profile_name.h"
#include "domain/results.h"
#include "domain/screen.h"
#include "domain/trial.h"

namespace velondo {

struct ExerciseState {
    // --- the domain's values, drawn into the window by their panels' owners ---
    ExerciseSettings settings;
    RangeMarks marks;
    NoteSequence sequence;
    ResultsBoard board;
    OptionSet options;
    Trial trial;
    PanelsShown panels;
    MessageBox messages;
    JournalLog journal;
    StatisticsChoice statistics;
    MicrophoneState microphone;

    // --- application shell ---
    std::string Dir;  // DataRoot: ends with '/', or empty
    std::string PercorsoFileDaAprire;
    std::string NomeFileDialogo = ExampleProfileFile();  // the dialog's initial name
    bool ExitPending = false;

    // --- sound ---
    int NotaPremuta = 0;    // piano player of the last key pressed
    std::string SuonaNota;  // label of the range note to sound

    // --- keyboard and toggle buttons ---
    std::string TotAlterazioni = "1";
    bool SilentClicks = false;
    std::string Index = "1";
    Color ColoreIndex = colors::White;
    Color ColoreTasto = colors::White;

    // --- exercise configuration ---
    int Progressivo = 0;                     // number given to the last profile created
    std::string UltimaChiaveCliccata = "1";  // clef button of the table selected
    PoolScratch pool;                        // the composition's working copies
    ClefSet clefTicks;                       // the clefs ticked on panel 1 to be mixed

    // --- drill ---
    int Avanza = 0;        // staff slot being loaded or refilled; 14: the line is full
    int NumeroScelto = 0;  // sequence entry being placed or answered
    int Inizio = 6;        // correct answers still to give before slots are refilled

    // --- answering from a MIDI keyboard and from the computer keyboard ---
    struct HeldNote {
        std::string port;
        int channel = 0, note = 0;
        friend auto operator<=>(const HeldNote&, const HeldNote&) = default;
    };
    std::map<HeldNote, int> midiHeld;  // note held → the key it pressed
    struct LastNoteOn {
        std::string port;
        int channel = 0;
        std::int64_t ms = 0;
    };
    std::map<int, LastNoteOn> midiLastOn;  // MIDI note → its last note-on
    int computerKeysRangeBase = 0;         // first key of the octave the range starts in
    int computerKeysBase = 0;              // first key of the mapped octaves; 0: not yet set
    std::map<int, int> computerHeld;       // computer key position → the key it pressed

    // --- storage ---
    bool FileSalvato = true;
    // As the profile in use holds them.
    CounterRowColours counterRowColours = kWhiteCounterRow;
    bool SaveFailed = false;  // the last save after a trial failed: its results are only in memory
    int PulsantePremuto = 1;  // main-panel option last chosen
    std::string NomeFile;     // file of the saved profile in use; empty: the default profile
    bool NewProfileUnwritten = false;  // NomeFile was named by a creation and not written yet
};

// The clef the staff is read in: the highlighted note's in a trial of mixed clefs, otherwise
// the exercise's.
inline int StaffClef(const ExerciseState& s) {
    return s.trial.clef != 0 ? s.trial.clef : s.settings.clef;
}

}  // namespace velondo
