#include "input/input.h"

#include "drill/drill.h"
#include "sound/sound.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"

namespace velondo::input {

namespace {

constexpr int kFirstKey = 1, kLastKey = 49;
constexpr Color kMessageText = Rgb(0, 0, 128);

bool IsKey(int key) { return key >= kFirstKey && key <= kLastKey; }

// A key still held by another note or letter is lifted first, as a mouse lifts before it
// clicks again: the key's own colour comes back before the new press lights it.
template <typename Map>
bool ForgetHolds(Map& held, int key) {
    bool found = false;
    for (auto it = held.begin(); it != held.end();) {
        if (it->second == key) {
            it = held.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found;
}
void PressHeldKey(Program& p, int key, AnswerInput via) {
    const bool midi = ForgetHolds(p.state.midiHeld, key);
    const bool computer = ForgetHolds(p.state.computerHeld, key);
    if (midi || computer) ReleaseKey(p, notation::KeyNumber{key});
    PressKey(p, notation::KeyNumber{key}, via);
}

void NoteOn(Program& p, const MidiEvent& e) {
    ExerciseState& s = p.state;
    // A note already down on this input and channel is one press until its note-off.
    if (s.midiHeld.count({e.port, e.channel, e.note})) return;
    auto last = s.midiLastOn.find(e.note);
    if (last != s.midiLastOn.end()) {
        const bool otherRoute = last->second.port != e.port || last->second.channel != e.channel;
        if (otherRoute && e.ms - last->second.ms <= kDoubledNoteMs) return;  // the same note twice
    }
    s.midiLastOn[e.note] = {e.port, e.channel, e.ms};
    const int key =
        e.note - kMidiToSample - notation::CurrentRegisterOffset(p.state.settings.keyLabels);
    if (!IsKey(key)) {
        ShowInputMessage(p, OutsideKeyboardText(p.state.settings, e.note));
        return;
    }
    PressHeldKey(p, key, AnswerInput::Midi);
    s.midiHeld[{e.port, e.channel, e.note}] = key;
}

void NoteOff(Program& p, const MidiEvent& e) {
    auto& held = p.state.midiHeld;
    auto it = held.find({e.port, e.channel, e.note});
    if (it == held.end()) return;  // its note-on was a double, or lay outside the keyboard
    const int key = it->second;
    held.erase(it);
    ReleaseKey(p, notation::KeyNumber{key});
}

// A keyboard unplugged with keys down never sends their note-offs: release them now.
void Disconnected(Program& p, const std::string& port) {
    auto& held = p.state.midiHeld;
    for (auto it = held.begin(); it != held.end();) {
        if (it->first.port != port) {
            ++it;
            continue;
        }
        const int key = it->second;
        it = held.erase(it);
        ReleaseKey(p, notation::KeyNumber{key});
    }
}

}  // namespace

void PressKey(Program& p, notation::KeyNumber key, AnswerInput via) {
    if (!IsKey(key.value)) return;
    ui::KeyPressDisplay(p, key);
    // A note heard by the microphone already sounds: its sample would come back as an answer.
    if (via != AnswerInput::Microphone) sound::KeySample(p, key);
    drill::CheckAnswer(p, key, via);
}

void ReleaseKey(Program& p, notation::KeyNumber key) {
    if (!IsKey(key.value)) return;
    ui::KeyReleaseDisplay(p, key);
}

void OnMidi(Program& p, const MidiEvent& e) {
    if (!p.mainLoaded || p.ended) return;
    switch (e.kind) {
        case MidiEvent::Kind::Connected: ShowInputMessage(p, texts::MidiConnected + e.port); break;
        case MidiEvent::Kind::Disconnected: Disconnected(p, e.port); break;
        case MidiEvent::Kind::NoteOn: NoteOn(p, e); break;
        case MidiEvent::Kind::NoteOff: NoteOff(p, e); break;
    }
}

std::string MidiNoteLabel(int note) {
    const int below = note - kMidiToSample - 1;  // semitones above sample 1, "DO"
    const int octave = below >= 0 ? below / 12 : -((-below + 11) / 12);
    const int pitchClass = below - 12 * octave;
    std::string label(notation::PitchName(pitchClass));
    if (octave != 0) label += std::to_string(octave);
    return label;
}

std::string OutsideKeyboardText(const ExerciseSettings& settings, int note) {
    return "La nota " + MidiNoteLabel(note) + " (MIDI " + std::to_string(note) +
           ") è fuori dalla tastiera, che va da " + settings.keyLabels[kFirstKey] + " a " +
           settings.keyLabels[kLastKey] + ".";
}

void ComputerKeyDown(Program& p, ui::KeyPosition pos) {
    if (!p.mainLoaded || p.ended) return;
    if (pos == ui::KeyPosition::Left || pos == ui::KeyPosition::Right) {
        ui::ShiftComputerKeys(p, pos == ui::KeyPosition::Left ? -1 : 1);
        return;
    }
    // A key that is down is one press until it is released, however often the desktop
    // repeats it.
    if (p.state.computerHeld.count(static_cast<int>(pos))) return;
    const auto key = ui::KeyOfPosition(p, pos);
    if (!key) return;
    PressHeldKey(p, *key, AnswerInput::ComputerKey);
    p.state.computerHeld[static_cast<int>(pos)] = *key;
}

void ComputerKeyUp(Program& p, ui::KeyPosition pos) {
    auto& held = p.state.computerHeld;
    auto it = held.find(static_cast<int>(pos));
    if (it == held.end()) return;
    const int key = it->second;  // the key it pressed, even if the octaves moved since
    held.erase(it);
    ReleaseKey(p, notation::KeyNumber{key});
}

void ShowInputMessage(Program& p, const std::string& text) {
    MainWindow& m = p.main;
    ui::OpenBoxForInput(p);
    m.lblMessaggioMidi.caption = text;
    m.lblMessaggioMidi.visible = true;
    m.TmrMessaggioMidi.setEnabled(false);  // a new message gets its whole time
    m.TmrMessaggioMidi.setEnabled(true);
}

void HideInputMessage(Program& p) {
    MainWindow& m = p.main;
    m.TmrMessaggioMidi.setEnabled(false);
    m.lblMessaggioMidi.visible = false;
    // The box goes away again only if it was hidden before and nothing else uses it now.
    ui::CloseBoxForInput(p);
}

void StartListening(Program& p) {
    ui::ShowComputerKeyLetters(p);
    if (p.ports.midi) p.ports.midi->start([&p](const MidiEvent& e) { OnMidi(p, e); });
}

void Install(Program& p) {
    MainWindow& m = p.main;
    Control& msg = m.lblMessaggioMidi;
    msg.parent = &m.fraLogo;
    msg.move(45, 45, 3495, 1605);  // covers the drill's messages while it shows
    msg.opaque = true;
    msg.backColor = colors::Cream;
    msg.foreColor = kMessageText;
    msg.fontSize = 12;
    msg.bold = true;
    msg.align = Align::Center;
    msg.wordWrap = true;
    msg.z = 10;
    msg.visible = false;
    p.handlers.add("TmrMessaggioMidi", "Timer",
                   [](Program& prog, const Event&) { HideInputMessage(prog); });
}

}  // namespace velondo::input
