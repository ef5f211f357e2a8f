#include "microphone/sdl/sdl_microphone.h"

#include <SDL.h>
#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velondo::microphone {
namespace {

constexpr int kRate = 44100;
constexpr int kDeviceFrames = 256;
constexpr int kHop = 256;                // one frame per hop: 5.8 ms
constexpr int kWindow = 2048;            // 46 ms: periods up to half of it, down to 43 Hz
constexpr int kMostPending = 2 * kRate;  // a window that stops taking loses the oldest first
constexpr double kSilenceDb = -60.0;
constexpr double kTolerance = 0.15;
constexpr double kFloorDb = -120.0;
constexpr const char* kNoDevice = "nessun microfono trovato";
constexpr const char* kDefaultName = "predefinito";

std::string NotOpened() { return std::string("il microfono non si apre (") + SDL_GetError() + ")"; }

// The name of the device that opening "the default" reaches, as far as the back end tells.
std::string DefaultCaptureName() {
    char* name = nullptr;
    SDL_AudioSpec format;
    if (SDL_GetDefaultAudioInfo(&name, &format, 1) == 0 && name) {
        std::string named = name;
        SDL_free(name);
        return named;
    }
    if (const char* first = SDL_GetAudioDeviceName(0, 1)) return first;
    return kDefaultName;
}

}  // namespace

// aubio's state of one opening: the detector keeps the last window of sound.
struct SdlMicrophone::Detector {
    aubio_pitch_t* pitch = new_aubio_pitch("yinfast", kWindow, kHop, kRate);
    fvec_t* hop = new_fvec(kHop);
    fvec_t* found = new_fvec(1);

    Detector() {
        aubio_pitch_set_unit(pitch, "Hz");
        aubio_pitch_set_silence(pitch, kSilenceDb);
        aubio_pitch_set_tolerance(pitch, kTolerance);
    }
    ~Detector() {
        del_fvec(found);
        del_fvec(hop);
        del_aubio_pitch(pitch);
    }
    Detector(const Detector&) = delete;
    Detector& operator=(const Detector&) = delete;

    // Level, pitch and confidence of the next hop of samples.
    PitchFrame analyse(const float* samples) {
        for (int i = 0; i < kHop; ++i) hop->data[i] = samples[i];
        aubio_pitch_do(pitch, hop, found);
        PitchFrame frame;
        frame.windowMs = kWindow * 1000 / kRate;
        const double level = aubio_db_spl(hop);
        frame.levelDb = std::isfinite(level) ? std::max(level, kFloorDb) : kFloorDb;
        // yinfast names a period even where it found none (confidence 0, up to twice the
        // sample rate at a tone's onset), and keeps its last confidence through the hops the
        // silence gate zeroes: a pitch without confidence, or a confidence without a pitch,
        // is nothing heard.
        const double hz = found->data[0];
        const double confidence = aubio_pitch_get_confidence(pitch);
        if (std::isfinite(hz) && hz > 0 && hz < kRate / 2.0 && std::isfinite(confidence) &&
            confidence > 0) {
            frame.hz = hz;
            frame.confidence = std::min(confidence, 1.0);
        }
        return frame;
    }
};

SdlMicrophone::SdlMicrophone(Clock& clock) : clock_(clock) {}

SdlMicrophone::~SdlMicrophone() { close(); }

MicrophoneOpening SdlMicrophone::open() {
    if (device_ != 0) return {true, deviceName_, ""};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return {false, "", NotOpened()};

    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kDeviceFrames;
    wanted.callback = &SdlMicrophone::Captured;
    wanted.userdata = this;
    SDL_AudioSpec granted;
    {
        std::lock_guard guard(lock_);
        pending_.clear();
        pending_.reserve(kMostPending + kDeviceFrames);
    }
    backlog_.clear();
    detector_ = std::make_unique<Detector>();
    // No changes allowed: SDL converts whatever the device gives into mono float at 44.1 kHz.
    device_ = SDL_OpenAudioDevice(nullptr, 1, &wanted, &granted, 0);
    if (device_ == 0) {
        const std::string reason = SDL_GetNumAudioDevices(1) == 0 ? kNoDevice : NotOpened();
        detector_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return {false, "", reason};
    }
    deviceName_ = DefaultCaptureName();
    SDL_PauseAudioDevice(device_, 0);
    return {true, deviceName_, ""};
}

void SdlMicrophone::close() {
    if (device_ == 0) return;
    // Closing waits for the audio thread's last callback.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    {
        std::lock_guard guard(lock_);
        pending_.clear();
    }
    backlog_.clear();
    detector_.reset();
}

void SdlMicrophone::Captured(void* self, std::uint8_t* stream, int len) {
    auto& microphone = *static_cast<SdlMicrophone*>(self);
    const std::size_t count = static_cast<std::size_t>(len) / sizeof(float);
    std::lock_guard guard(microphone.lock_);
    std::vector<float>& pending = microphone.pending_;
    const std::size_t at = pending.size();
    pending.resize(at + count);
    std::memcpy(pending.data() + at, stream, count * sizeof(float));
    if (pending.size() > kMostPending) pending.erase(pending.begin(), pending.end() - kMostPending);
}

std::vector<PitchFrame> SdlMicrophone::take() {
    std::vector<PitchFrame> frames;
    if (device_ == 0) return frames;
    {
        std::lock_guard guard(lock_);
        backlog_.insert(backlog_.end(), pending_.begin(), pending_.end());
        pending_.clear();
    }
    const std::size_t hops = backlog_.size() / kHop;
    const std::int64_t now = clock_.steadyMs();
    frames.reserve(hops);
    for (std::size_t i = 0; i < hops; ++i) {
        PitchFrame frame = detector_->analyse(backlog_.data() + i * kHop);
        // The hop ended as long before now as the samples heard after it last.
        const std::size_t after = backlog_.size() - (i + 1) * kHop;
        const std::int64_t ended = now - std::llround(after * 1000.0 / kRate);
        // The device hands samples over in bursts: a take just after one would stamp its
        // first hop before the previous take's last.
        frame.ms = lastMs_ = std::max(ended, lastMs_);
        frames.push_back(frame);
    }
    backlog_.erase(backlog_.begin(), backlog_.begin() + hops * kHop);
    return frames;
}

}  // namespace velondo::microphone
