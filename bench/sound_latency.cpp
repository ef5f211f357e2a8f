// From the press of a key (lblTasto_MouseDown) to the first mixer callback that mixes the
// key's sample, through the real SDL2_mixer players, over 200 presses on varied keys,
// interleaved with 200 bare SDL2_mixer plays of the same sample on the same device: the
// ratio of the two is what the program's path adds.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/wiring.h"
#include "bench/latency_probe.h"
#include "core/testing/test_adapters.h"
#include "notation/notation.h"
#include "sound/install.h"
#include "sound/sdl/sdl_sound.h"
#include "sound/sdl/wav_writer.h"
#include "sound/sound.h"

namespace fs = std::filesystem;
using namespace velondo;
using namespace velondo::bench;

namespace {

constexpr int kPresses = 200;

struct Figures {
    std::vector<double> ms;
    int missed = 0;
    double at(double q) const { return ms[static_cast<size_t>(q * (ms.size() - 1))]; }
};

}  // namespace

int main() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // SDL_AUDIODRIVER=disk also works
    fs::path scratch = fs::temp_directory_path() / "velondo_sound_latency";
    std::string root = DataRoot(scratch);

    sound::SdlSound sdl;
    if (!sdl.active()) {
        std::printf("no audio device: %s\n", SDL_GetError());
        return 1;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    std::printf("driver %s, %d Hz, %d channels, %d-frame buffer\n", SDL_GetCurrentAudioDriver(),
                freq, channels, sdl.deviceFrames());

    testing::TestRig rig;
    Ports ports = rig.ports();
    ports.sound = &sdl;
    Program p(ports);
    InstallAll(p);
    p.state.Dir = root;
    sound::LoadSounds(p);
    p.state.options.set(Option::KeyboardSounds, true);
    notation::SetKeyboardRegister(p.state.settings.keyLabels, notation::Register::Media);
    Mix_SetPostMix(&PostMix, nullptr);

    // The bare program: its own channel and its own copy of a sample, played directly.
    const int bareChannel = Mix_AllocateChannels(-1);
    Mix_AllocateChannels(bareChannel + 1);
    Mix_Chunk* bareChunk = Mix_LoadWAV((root + sound::SamplePath(37)).c_str());

    Figures program, bare;
    int key = 1;
    for (int i = 0; i < 2 * kPresses; ++i) {
        const bool isBare = i % 2 == 1;
        Event e;
        probe.mixedAt = 0;
        if (isBare) {
            probe.channel = bareChannel;
        } else {
            key = 1 + (key - 1 + 1 + (i * 17) % 47) % 49;  // a different key each time
            int sample =
                notation::SampleForKey(p.state.settings.keyLabels, notation::KeyNumber{key}).value;
            probe.channel = sdl.channelOf(sound::Piano(notation::SampleNumber{sample}));
            e.index = key;
        }
        auto pressed = Steady::now();
        if (isBare) {
            Mix_HaltChannel(bareChannel);
            Mix_PlayChannel(bareChannel, bareChunk, 0);
        } else {
            p.call("lblTasto", "MouseDown", e);
        }
        while (probe.mixedAt == 0 && Steady::now() - pressed < std::chrono::milliseconds(200))
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (!isBare) p.call("lblTasto", "MouseUp", e);
        Figures& f = isBare ? bare : program;
        if (probe.mixedAt == 0) {
            ++f.missed;
            probe.channel = -1;
        } else {
            Steady::duration d{probe.mixedAt.load() - pressed.time_since_epoch().count()};
            f.ms.push_back(std::chrono::duration<double, std::milli>(d).count());
        }
        // Presses fall at varied points of the mixer's buffer period.
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + (i * 2371) % 7000));
    }
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_FreeChunk(bareChunk);
    fs::remove_all(scratch);

    if (program.ms.empty() || bare.ms.empty()) {
        std::printf("no press was heard\n");
        return 1;
    }
    for (Figures* f : {&program, &bare}) std::sort(f->ms.begin(), f->ms.end());
    for (const auto& [name, f] : {std::pair<const char*, const Figures&>{"sound_latency", program},
                                  {"bare SDL2_mixer", bare}})
        std::printf(
            "%s over %zu presses (%d missed): min %.2f ms, median %.2f ms, p95 %.2f ms, "
            "max %.2f ms\n",
            name, f.ms.size(), f.missed, f.ms.front(), f.at(0.5), f.at(0.95), f.ms.back());
    std::printf("ratio program / bare: median %.2f, p95 %.2f\n", program.at(0.5) / bare.at(0.5),
                program.at(0.95) / bare.at(0.95));
    return 0;
}
