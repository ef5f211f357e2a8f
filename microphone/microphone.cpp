/*
 * Connects the microphone port to the exercise. Install lays out the two switch buttons, the level
 * meter and the heard-note label, and wires their clicks and the microphone timer. Start reads the
 * saved flags and may call Switch, which opens or closes the port and resets the listening state.
 * On each timer tick, Hear takes the port's frames, runs each through Listen with the limits from
 * SettingsFor, maps a given sample to a key with KeyForSample, and presses or releases that key
 * through input. PresentMicrophone redraws the controls from MicrophoneState after each change.
 */
#include "microphone/microphone.h"

#include <algorithm>
#include <cstddef>

#include "drill/drill.h"
#include "input/input.h"
#include "microphone/listen.h"
#include "notation/notation.h"
#include "sound/sound.h"

namespace velondo::microphone {
namespace {

// The meter's fill share is (level + 60) / 60, clamped to 0..1; for example, -30 dB fills half the
// width.
constexpr double kMeterFloorDb = -60.0;  // the meter's empty end; full scale is its full end
// These are form units; PresentMicrophone multiplies them by the window's scale factors.
constexpr double kMeterLeft = 1740, kMeterTop = 8520, kMeterWidth = 2400, kMeterHeight = 300;

// Writes two CRLF-ended lines, the switch and then the free octave, in the layout Start parses
// back. Nothing is written when the data folder is not writable, and the write's result is
// ignored.
void WriteSwitches(Program& p) {
    const auto flag = [](bool on) { return std::string(on ? "#TRUE#" : "#FALSE#") + "\r\n"; };
    const MicrophoneState& mic = p.state.microphone;
    if (p.dataWritable())
        (void)p.ports.files->writeAtomic(p.path(kMicrophoneFile),
                                         flag(mic.on) + flag(mic.freeOctave));
}

// heldKey 0 means no key is held, so calling this again after a release does nothing.
void Release(Program& p) {
    MicrophoneState& mic = p.state.microphone;
    if (mic.heldKey != 0) input::ReleaseKey(p, notation::KeyNumber{mic.heldKey});
    mic.heldKey = 0;
}

// The click plays only when the program-noise option is on.
void Tick(Program& p) {
    if (sound::ProgramNoisesOn(p.state.options)) sound::PlaySound(p, sound::players::Click);
}

}  // namespace

// With the free octave on, or with no valid key in the sequence, the default limits stand.
// Otherwise the lowest and highest keys are shifted into samples by the register offset and
// widened by 12 semitones. For example, keys 10..20 with offset 24 give samples 22..56, clamped to
// 1..73.
ListenSettings SettingsFor(const ExerciseState& s) {
    ListenSettings settings;
    if (s.microphone.freeOctave) return settings;
    const int offset = notation::CurrentRegisterOffset(s.settings.keyLabels);
    int low = 0, high = 0;
    // Sequence entries are read from index 1 and capped at kSequenceCapacity even when total is
    // larger.
    for (int i = 1; i <= s.sequence.total && i <= kSequenceCapacity; ++i) {
        const int key = s.sequence.entries[static_cast<std::size_t>(i)].key;
        if (key < 1 || key > kKeyCount) continue;
        // Valid keys start at 1, so low == 0 still means no key has been seen.
        low = low == 0 ? key : std::min(low, key);
        high = std::max(high, key);
    }
    if (low == 0) return settings;
    settings.lowSample = std::max(1, low + offset - kRangeMarginSemitones);
    settings.highSample = std::min(73, high + offset + kRangeMarginSemitones);
    return settings;
}

// For example, with the free octave on, asked key 5, offset 24 and sample 41: 41 - 5 - 24 = 12,
// which is a multiple of 12, so key 5 is returned. The double modulo keeps a negative difference
// such as -12 at 0.
int KeyForSample(const ExerciseState& s, int sample) {
    const int offset = notation::CurrentRegisterOffset(s.settings.keyLabels);
    const bool free = s.microphone.freeOctave;
    if (free && s.trial.running()) {
        const int i = s.trial.entry;
        const int asked = i >= 1 && i <= kSequenceCapacity
                              ? s.sequence.entries[static_cast<std::size_t>(i)].key
                              : 0;
        if (asked >= 1 && asked <= kKeyCount && ((sample - asked - offset) % 12 + 12) % 12 == 0)
            return asked;
    }
    // Without the free octave, a sample outside the keyboard gives 0. With it, the key is folded
    // by whole octaves into 1..kKeyCount.
    int key = sample - offset;
    if (free) {
        while (key < 1) key += 12;
        while (key > kKeyCount) key -= 12;
    }
    return key >= 1 && key <= kKeyCount ? key : 0;
}

// Turning on opens the port only if it is not already open. A missing port or a failed open shows
// a message and then runs the off path, so the state ends closed and reset.
void Switch(Program& p, bool on) {
    MicrophoneState& mic = p.state.microphone;
    MainWindow& m = p.main;
    if (on && !mic.open) {
        if (!p.ports.microphone) {
            input::ShowInputMessage(p, std::string(texts::NotOpened) + "nessun microfono trovato");
            on = false;
        } else {
            const MicrophoneOpening opening = p.ports.microphone->open();
            if (!opening.ok) {
                input::ShowInputMessage(p, texts::NotOpened + opening.reason);
                on = false;
            }
            mic.open = opening.ok;
        }
    }
    if (!on) {
        if (mic.open && p.ports.microphone) p.ports.microphone->close();
        mic.open = false;
        Release(p);
        mic.listen = {};
        mic.heard.clear();
        // -120 dB draws the meter at its minimum width.
        mic.levelDb = -120.0;
    }
    mic.on = on;
    // The quiet timer restarts on every switch, on or off.
    mic.quietSinceMs = -1;
    mic.quietTold = false;
    m.TmrMicrofono.setEnabled(on);
    PresentMicrophone(mic, p.scale, m);
}

void SwitchFreeOctave(Program& p, bool on) {
    p.state.microphone.freeOctave = on;
    PresentMicrophone(p.state.microphone, p.scale, p.main);
}

// Each frame updates the level and the quiet tracking. The first frame under the gate starts the
// quiet clock, and after kQuietMs of unbroken quiet the message shows once, until a frame at or
// above the gate resets it. Frames within kOwnSoundMs after the program's own sound reset the
// listener and release any held key.
void Hear(Program& p) {
    MicrophoneState& mic = p.state.microphone;
    if (!mic.on || !mic.open || !p.ports.microphone) return;
    const ListenSettings settings = SettingsFor(p.state);
    for (const PitchFrame& frame : p.ports.microphone->take()) {
        mic.levelDb = frame.levelDb;
        if (frame.levelDb >= settings.gateDb) {
            mic.quietSinceMs = -1;
            mic.quietTold = false;
        } else if (mic.quietSinceMs < 0) {
            mic.quietSinceMs = frame.ms;
        } else if (!mic.quietTold && frame.ms - mic.quietSinceMs >= kQuietMs) {
            mic.quietTold = true;
            input::ShowInputMessage(p, texts::TooQuiet);
        }
        // The program's own sound is not the student's answer.
        if (mic.programSoundMs >= 0 && frame.ms - mic.programSoundMs < kOwnSoundMs) {
            mic.listen = {};
            Release(p);
            continue;
        }
        const std::optional<int> sample = Listen(mic.listen, settings, frame);
        // Listen clears `pressed` when it resets on a gap or a new pitch, so the held key is let
        // go at that point.
        if (mic.heldKey != 0 && !mic.listen.pressed) Release(p);
        if (!sample) continue;
        mic.heard = input::MidiNoteLabel(*sample + input::kMidiToSample);
        if (const int key = KeyForSample(p.state, *sample)) {
            mic.heldKey = key;
            input::PressKey(p, notation::KeyNumber{key}, AnswerInput::Microphone);
            // Switch has already closed the port and redrawn, so the rest of this batch is
            // dropped.
            if (!mic.on) return;  // the press ended the session
        }
    }
    PresentMicrophone(mic, p.scale, p.main);
}

// A missing file reads as empty text, which leaves both flags off. For example,
// "#FALSE#\r\n#TRUE#\r\n" leaves the switch off and turns the free octave on.
void Start(Program& p) {
    MicrophoneState& mic = p.state.microphone;
    const std::string path = p.path(kMicrophoneFile);
    std::optional<std::string> text;
    if (p.ports.files->exists(path)) text = p.ports.files->read(path);
    // Two flags, the switch then the free octave; anything else leaves them off.
    const std::string lines = text.value_or("");
    const std::size_t second = lines.find("\r\n");
    // `second + 2` never exceeds the length, because "\r\n" was found at `second`.
    mic.freeOctave = second != std::string::npos && lines.compare(second + 2, 6, "#TRUE#") == 0;
    if (lines.starts_with("#TRUE#\r\n")) Switch(p, true);
    PresentMicrophone(mic, p.scale, p.main);
}

void PresentMicrophone(const MicrophoneState& mic, const ScaleFactors& scale, MainWindow& m) {
    for (auto [button, on] :
         {std::pair{&m.lblMicrofono, mic.on}, std::pair{&m.lblOttavaLibera, mic.freeOctave}}) {
        button->on = on;
        button->backColor = on ? colors::Pink : colors::White;
    }
    m.ShpLivelloFondo.visible = mic.on;
    m.ShpLivello.visible = mic.on;
    m.lblNotaSentita.visible = mic.on;
    // The colour compares with a default ListenSettings gate; SettingsFor changes only the sample
    // limits, so this is the same gate Hear uses.
    const double share = std::clamp((mic.levelDb - kMeterFloorDb) / -kMeterFloorDb, 0.0, 1.0);
    const double fx = scale.scaled ? scale.fx : 1.0, fy = scale.scaled ? scale.fy : 1.0;
    // A minimum width of 15 keeps a sliver of the meter visible at the floor.
    m.ShpLivello.move(kMeterLeft * fx, kMeterTop * fy, std::max(15.0, kMeterWidth * share) * fx,
                      kMeterHeight * fy);
    m.ShpLivello.fillColor = m.ShpLivello.backColor =
        mic.levelDb >= ListenSettings{}.gateDb ? colors::Green : colors::LightRed;
    m.lblNotaSentita.caption = mic.heard;
}

// Each click plays the tick, flips its flag and saves both flags. The fields expose the state
// under their names, and the final call draws the starting look.
void Install(Program& p) {
    MainWindow& m = p.main;
    const auto button = [](Control& c, double left, double width, const char* caption) {
        c.move(left, 8415, width, 510);
        c.caption = caption;
        c.opaque = true;
        c.border = true;
        c.backColor = colors::White;
        c.bold = true;
        c.fontSize = 10;
        c.align = Align::Center;
        c.centredVertically = true;
        c.z = 5;
    };
    button(m.lblMicrofono, 150, 1470, texts::Switch);
    m.lblMicrofono.toolTip = "Rispondi cantando o suonando la nota nel microfono";
    button(m.lblOttavaLibera, 5400, 1800, texts::FreeOctave);
    m.lblOttavaLibera.toolTip = "Vale il nome giusto della nota in qualunque ottava";
    // The bar and its background share the same rectangle; PresentMicrophone later narrows only
    // the bar.
    for (Control* c : {&m.ShpLivelloFondo, &m.ShpLivello}) {
        c->move(kMeterLeft, kMeterTop, kMeterWidth, kMeterHeight);
        c->filled = true;
        c->z = 5;
    }
    m.ShpLivelloFondo.fillColor = m.ShpLivelloFondo.backColor = colors::White;
    m.ShpLivelloFondo.border = true;
    m.ShpLivelloFondo.borderColor = colors::Black;
    Control& heard = m.lblNotaSentita;
    heard.move(4230, 8415, 1080, 510);
    heard.bold = true;
    heard.fontSize = 13;
    heard.align = Align::Center;
    heard.centredVertically = true;
    heard.z = 5;

    auto& h = p.handlers;
    h.add("lblMicrofono", "Click", [](Program& prog, const Event&) {
        Tick(prog);
        Switch(prog, !prog.state.microphone.on);
        WriteSwitches(prog);
    });
    h.add("lblOttavaLibera", "Click", [](Program& prog, const Event&) {
        Tick(prog);
        SwitchFreeOctave(prog, !prog.state.microphone.freeOctave);
        WriteSwitches(prog);
    });
    h.add("TmrMicrofono", "Timer", [](Program& prog, const Event&) { Hear(prog); });
    p.fields.add("MicrofonoAcceso", p.state.microphone.on);
    p.fields.add("OttavaLibera", p.state.microphone.freeOctave);
    p.fields.add("NotaSentita", p.state.microphone.heard);
    PresentMicrophone(p.state.microphone, p.scale, m);
}

}  // namespace velondo::microphone
