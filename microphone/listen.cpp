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
        state = {true, midi, frame.ms, false};
        // A note that is already long enough (a hop longer than the time) counts below.
    }
    if (state.pressed || frame.ms - state.sinceMs < settings.stableMs) return std::nullopt;
    state.pressed = true;
    const int sample = SampleOfMidi(static_cast<int>(std::lround(state.midi)));
    if (sample < settings.lowSample || sample > settings.highSample) return std::nullopt;
    return sample;
}

}  // namespace velondo::microphone
