#pragma once
// The microphone on SDL2 capture with aubio's pitch detection. The audio thread only queues
// the samples; take analyses them on the window's thread, a frame per hop of 256 samples.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ports.h"

namespace velondo::microphone {

class SdlMicrophone final : public MicrophonePort {
public:
    // The clock stamps each frame with the moment its hop ended.
    explicit SdlMicrophone(Clock& clock);
    ~SdlMicrophone() override;
    SdlMicrophone(const SdlMicrophone&) = delete;
    SdlMicrophone& operator=(const SdlMicrophone&) = delete;

    // Opens the default input device at 44.1 kHz mono; an open microphone stays as it is.
    MicrophoneOpening open() override;
    // Stops the capture and forgets what was heard and not yet taken.
    void close() override;
    // The frames of every whole hop heard since the last call, oldest first; the newest
    // ends now.
    std::vector<PitchFrame> take() override;

private:
    struct Detector;
    static void Captured(void* self, std::uint8_t* stream, int len);

    Clock& clock_;
    std::uint32_t device_ = 0;  // 0: closed
    std::string deviceName_;
    std::mutex lock_;
    std::vector<float> pending_;          // written by the audio thread, under lock_
    std::vector<float> backlog_;          // taken but shorter than a hop
    std::int64_t lastMs_ = 0;             // the newest stamp handed over, so stamps never go back
    std::unique_ptr<Detector> detector_;  // made afresh at each open
};

}  // namespace velondo::microphone
