/*
 * Test harness for the capture path. WriteCaptureFile turns a WAV into the raw mono float samples
 * that SDL's disk driver reads. HearFile plays that file through SdlMicrophone and Listen and
 * records each note given, and Score compares those detections with the list from ReadCorpusNotes.
 * The calls run in that order: write, hear, score.
 */
#include "microphone/sdl/testing/corpus.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/system_adapters.h"
#include "microphone/listen.h"
#include "microphone/sdl/sdl_microphone.h"

namespace velondo::microphone::testing {
namespace {
// These must match SdlMicrophone's rate and hop, since HearFile rebuilds frame times from them.
constexpr int kRate = 44100;
constexpr int kHop = 256;  // the adapter's hop
}  // namespace

// A missing file gives an empty list, and a line whose three fields don't parse is skipped
// silently.
std::vector<CorpusNote> ReadCorpusNotes(const std::string& path) {
    std::vector<CorpusNote> notes;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        CorpusNote n;
        if (fields >> n.onsetMs >> n.sample >> n.label) notes.push_back(n);
    }
    return notes;
}

// Conversion happens in place, so the buffer is sized by len_mult. For example, 44100 floats
// (176400 bytes) give 1000 ms. The function returns 0 on a load, build or conversion failure.
double WriteCaptureFile(const std::string& wav, const std::string& raw) {
    SDL_AudioSpec source;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(wav.c_str(), &source, &data, &length)) return 0;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_F32SYS, 1,
                          kRate) < 0) {
        SDL_FreeWAV(data);
        return 0;
    }
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                              static_cast<std::size_t>(cvt.len_mult));
    std::copy(data, data + length, buffer.begin());
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return 0;
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    std::ofstream(raw, std::ios::binary).write(reinterpret_cast<const char*>(buffer.data()), bytes);
    return bytes / static_cast<double>(sizeof(float)) * 1000.0 / kRate;
}

// The environment is set before open so that SDL's audio init picks the disk driver. Frame times
// are rebuilt from the frame count rather than the clock: for example, the 10th frame ends at
// sample 2560, which is about 58.05 ms. The loop runs until the whole hops of `ms` are taken; for
// 1000 ms that is 172. A failed open returns no detections.
std::vector<Detection> HearFile(const std::string& raw, double ms, const ListenSettings& settings) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILEIN", raw.c_str(), 1);
    // At the driver's own pace, as a device would give it, whatever an earlier caller asked.
    ::unsetenv("SDL_DISKAUDIODELAY");
    SystemClock clock;
    SdlMicrophone microphone(clock);
    std::vector<Detection> heard;
    if (!microphone.open().ok) return heard;
    ListenState state;
    // The disk driver plays the file from its first sample: frame k ends at sample 256 (k + 1).
    long long frames = 0;
    const auto total = static_cast<long long>(ms * kRate / 1000.0 / kHop);
    while (frames < total) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (PitchFrame frame : microphone.take()) {
            ++frames;
            const double at = static_cast<double>(frames * kHop) * 1000.0 / kRate;
            frame.ms = static_cast<std::int64_t>(at);
            if (const auto sample = Listen(state, settings, frame)) heard.push_back({*sample, at});
        }
    }
    microphone.close();
    return heard;
}

// Detections are expected in time order, as HearFile gives them. For example, with onsets at 0 and
// 800 and toneMs 600, the second note's window runs to 2400 ms. The first detection in a window
// counts as right, octave or wrong; later ones count as false. Detections after the last window
// also count as false.
CorpusScore Score(const std::vector<CorpusNote>& notes, const std::vector<Detection>& heard,
                  int toneMs) {
    CorpusScore score;
    score.notes = static_cast<int>(notes.size());
    std::size_t next = 0;
    // Before the first note, nothing should be heard.
    while (next < heard.size() && !notes.empty() && heard[next].ms < notes[0].onsetMs) {
        ++score.falseNotes;
        ++next;
    }
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double end =
            i + 1 < notes.size() ? notes[i + 1].onsetMs : notes[i].onsetMs + toneMs + 1000.0;
        bool first = true;
        for (; next < heard.size() && heard[next].ms < end; ++next) {
            if (!first) {
                ++score.falseNotes;
                continue;
            }
            first = false;
            const int off = heard[next].sample - notes[i].sample;
            if (off == 0) {
                ++score.right;
                score.latencies.push_back(heard[next].ms - notes[i].onsetMs);
            } else if (off % 12 == 0) {
                ++score.octave;
            } else {
                ++score.wrong;
            }
        }
        if (first) ++score.missed;
    }
    score.falseNotes += static_cast<int>(heard.size() - next);
    return score;
}

}  // namespace velondo::microphone::testing
