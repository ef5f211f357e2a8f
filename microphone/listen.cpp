#include "microphone/listen.h"

#include <cmath>

namespace velondo::microphone {

double MidiOf(double hz) { return 69.0 + 12.0 * std::log2(hz / 440.0); }

std::optional<int> Listen(ListenState& state, const ListenSettings& settings,
                          const PitchFrame& frame) {
    const bool voiced = frame.levelDb >= settings.gateDb && frame.hz > 0.0 &&
                        frame.confidence >= settings.minConfidence;
    if (!voiced) {
        state = {};
        return std::nullopt;
    }
    const double midi = MidiOf(frame.hz);
    if (!state.following || std::abs(midi - state.midi) * 100.0 > settings.toleranceCents) {
        // A jump of whole octaves within a note already given is the detector's slip (a
        // piano's low note, a missing fundamental), not a new note.
        const double octaves = std::round((midi - state.midi) / 12.0);
        const bool slip =
            state.pressed && octaves != 0.0 &&
            std::abs(midi - state.midi - 12.0 * octaves) * 100.0 <= settings.toleranceCents;
        // The pitch was heard over the frame's whole window: it has sounded since its start.
        state = {true, midi, frame.ms - frame.windowMs, slip};
    }
    if (state.pressed || frame.ms - state.sinceMs < settings.stableMs) return std::nullopt;
    state.pressed = true;
    const int sample = SampleOfMidi(static_cast<int>(std::lround(state.midi)));
    if (sample < settings.lowSample || sample > settings.highSample) return std::nullopt;
    return sample;
}

}  // namespace velondo::microphone
