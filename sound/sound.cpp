/*
 * Builds sample and effect file paths below the data root, assigns them to the sound port's
 * players at start-up, and sends the playback commands. Piano players are numbered by sample;
 * effect players are looked up in a fixed table by name and index. Every play goes through
 * PlaySound. KeySample keeps the last key's sample in state so that the next press can stop it.
 */
#include "sound/sound.h"

#include <array>
#include <vector>

#include "notation/notation.h"

namespace velondo::sound {
namespace {

// Indexed by (n - 1) % 12, so sample 1 and every twelfth sample after it is a do.
constexpr std::array<std::string_view, 12> kSampleNames{"do",  "do#", "re",   "re#", "mi",  "fa",
                                                        "fa#", "sol", "sol#", "la",  "la#", "si"};

struct Effect {
    std::string_view player;
    int index;
    std::string_view file;  // below Velondo7/Suoni/, capitalised as delivered
};
// An entry matches a player only when both name and index agree; the three go voices share one
// name and differ by index 1, 2 and 3.
constexpr std::array<Effect, 13> kEffects{{
    {"mmcClick", -1, "CLICK.WAV"},
    {"mmcTic", -1, "Tic.WAV"},
    {"mmcAvviso", -1, "Avviso.wav"},
    {"mmcNo", -1, "No.wav"},
    {"mmcVai", 1, "Vai1.wav"},
    {"mmcVai", 2, "Vai2.wav"},
    {"mmcVai", 3, "Vai3.wav"},
    {"mmcGregoriano", -1, "Intro.wav"},
    {"mmcRecord", -1, "Record.wav"},
    {"mmcFine", -1, "Fine.wav"},
    {"mmcClap", -1, "Class.wav"},
    {"mmcBuuh", -1, "Tosse.WAV"},
    {"mmcCiao", 1, "Benvenuto.wav"},
}};

void Send(Program& p, const PlayerRef& player, SoundCommand c) {
    p.ports.sound->command(player, c);
}

}  // namespace

PlayerRef Piano(notation::SampleNumber n) { return {"mmcPiano", n.value}; }
PlayerRef Vai(int j) { return {"mmcVai", j}; }

// Zero-padded number, then note name: n = 2 gives "02do#.wav", and n = 25 gives "25do.wav" because
// 24 % 12 = 0.
std::string SampleFileName(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n) +
           std::string(kSampleNames[static_cast<std::size_t>((n - 1) % 12)]) + ".wav";
}

std::string SamplePath(int n) { return "Velondo7/Piano/" + SampleFileName(n); }

// Linear search of the table; a player it does not hold, such as the splash player, gets an empty
// path.
std::string EffectPath(const PlayerRef& player) {
    for (const auto& e : kEffects)
        if (e.player == player.name && e.index == player.index)
            return "Velondo7/Suoni/" + std::string(e.file);
    return {};
}

void LoadPianoSamples(Program& p) {
    for (int n = 1; n <= kPianoPlayers; ++n)
        p.ports.sound->setFile(Piano(notation::SampleNumber{n}), p.path(SamplePath(n)));
    for (int n = 1; n <= kPianoPlayers; ++n) {
        Send(p, Piano(notation::SampleNumber{n}), SoundCommand::Open);
        // Prev after Open leaves each player rewound for its first Play.
        Send(p, Piano(notation::SampleNumber{n}), SoundCommand::Prev);
    }
}

void LoadEffectSounds(Program& p) {
    for (const auto& e : kEffects) {
        PlayerRef player{std::string(e.player), e.index};
        p.ports.sound->setFile(player, p.path(EffectPath(player)));
    }
}

void LoadSplashMusic(Program& p) {
    p.ports.sound->setFile(players::GregorianoSplash, p.path(std::string(kSplashMusic)));
}

void PrefetchSounds(Program& p) {
    std::vector<std::string> paths;
    for (int n = 1; n <= kPianoPlayers; ++n) paths.push_back(p.path(SamplePath(n)));
    for (const auto& e : kEffects) paths.push_back(p.path("Velondo7/Suoni/" + std::string(e.file)));
    p.ports.sound->prefetch(paths);
}

void PlaySound(Program& p, const PlayerRef& player) {
    // The microphone leaves alone what it hears of the program's own sound.
    p.state.microphone.programSoundMs = p.ports.clock->steadyMs();
    Send(p, player, SoundCommand::Prev);
    Send(p, player, SoundCommand::Open);
    Send(p, player, SoundCommand::Play);
}

void StopSound(Program& p, const PlayerRef& player) { Send(p, player, SoundCommand::Stop); }

void PlayGoVoice(Program& p) {
    // ClockChoice's result is used directly as the voice index.
    PlaySound(p, Vai(ClockChoice(kGoVoices, p.ports.random->next(), p.ports.clock->now())));
}

int NamedNoteSample(std::string_view label) {
    auto pitch = notation::ParseLabel(label);
    // A label that fails to parse or names a sharp gives 0, the silent player; so does a semitone
    // past the last piano player.
    if (!pitch || notation::PitchName(pitch->pitchClass).ends_with('#')) return 0;
    int sample = notation::SemitoneOf(*pitch);
    return sample <= kPianoPlayers ? sample : 0;
}

void PlayNamedNote(Program& p) {
    PlaySound(p, Piano(notation::SampleNumber{NamedNoteSample(p.state.SuonaNota)}));
}

bool ProgramNoisesOn(const OptionSet& options) { return options.on(Option::ProgramNoises); }
bool KeyboardSoundsOn(const OptionSet& options) { return options.on(Option::KeyboardSounds); }
bool ErrorVoiceOn(const OptionSet& options) { return options.on(Option::ErrorVoice); }

void KeySample(Program& p, notation::KeyNumber key) {
    StopSound(p, Piano(notation::SampleNumber{p.state.NotaPremuta}));
    const notation::SampleNumber sample = notation::SampleForKey(p.state.settings.keyLabels, key);
    // Stored even when keyboard sounds are off, so the next press stops this key's sample.
    p.state.NotaPremuta = sample.value;
    if (KeyboardSoundsOn(p.state.options)) PlaySound(p, Piano(sample));
}

}  // namespace velondo::sound
