#pragma once
// Sound players on SDL2_mixer: one mixer channel per player, so players sound at once and
// a replay restarts only its own sound. Without an audio device the adapter stays silent.
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/ports.h"

struct Mix_Chunk;

namespace velondo::sound {

class SdlSound : public SoundPort {
public:
    // Opens the audio device at 44.1 kHz mono, the width and rate of every delivered sound,
    // so that a sound is kept as its file holds it. The device buffer is 128 frames (2.9 ms)
    // for a quick key; where the device grants no such buffer it is 256 frames, said once
    // on `log`.
    explicit SdlSound(LogPort* log = nullptr);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Decodes the files on a thread of their own while the caller goes on; setFile then
    // takes a file's sound from there.
    void prefetch(const std::vector<std::string>& paths) override;
    // Waits for the files asked by prefetch.
    void finishPrefetch();
    // Loads the file's sound at once, so that playing never waits for the disk.
    void setFile(const PlayerRef& player, const std::string& path) override;
    void command(const PlayerRef& player, SoundCommand command) override;

    bool active() const { return active_; }        // false: no audio device, every call is silent
    int deviceFrames() const { return frames_; }   // the device buffer, 0 when not active
    int channelOf(const PlayerRef& player) const;  // -1 for a player without a file
    bool hasSound(const PlayerRef& player) const;  // its file was loaded
    const Mix_Chunk* chunkOf(const PlayerRef& player) const;  // its decoded sound, or null

private:
    struct Player {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        bool open = false;
        bool atStart = false;  // rewound: the next Play starts from the beginning
    };
    Mix_Chunk* load(const std::string& path);

    bool active_ = false;
    int frames_ = 0;
    int channels_ = 0;
    std::map<PlayerRef, Player> players_;
    std::thread prefetcher_;
    std::vector<std::pair<std::string, Mix_Chunk*>> prefetched_;  // written by prefetcher_ only
};

}  // namespace velondo::sound
