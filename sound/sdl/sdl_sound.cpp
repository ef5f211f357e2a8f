#include "sound/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace velondo::sound {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 1;
constexpr int kQuickFrames = 128;
constexpr int kSafeFrames = 256;
constexpr int kInitialChannels = 100;  // 74 piano players, the effects and the splash music
constexpr const char* kSafeFramesText =
    "il dispositivo audio non concede un buffer di 128 campioni: uso 256 campioni, i tasti "
    "suonano qualche millisecondo più tardi";

std::atomic<int> mixedBytes{0};
void NoteBufferSize(void*, Uint8*, int len) { mixedBytes = len; }

// The buffer the device actually works with, as the mixer's first callback sees it; the
// requested size when no callback comes (a paused or slow server gives no evidence).
int GrantedFrames(int requested) {
    mixedBytes = 0;
    Mix_SetPostMix(&NoteBufferSize, nullptr);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (mixedBytes == 0 && std::chrono::steady_clock::now() < until) SDL_Delay(1);
    Mix_SetPostMix(nullptr, nullptr);
    const int bytes = mixedBytes;
    return bytes == 0 ? requested : bytes / (kChannels * 2);
}

// A converted sound keeps the converter's working room, several times the sound: give the
// rest back.
Mix_Chunk* Fitted(Mix_Chunk* chunk) {
    if (chunk && chunk->allocated && chunk->alen > 0)
        if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen))
            chunk->abuf = static_cast<Uint8*>(fitted);
    return chunk;
}

}  // namespace

SdlSound::SdlSound(LogPort* log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    // The quick buffer is asked with leave to change it, so that the callback runs at the
    // device's own size with no buffering stage of SDL's between the key and the device.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kQuickFrames, nullptr,
                            SDL_AUDIO_ALLOW_SAMPLES_CHANGE) == 0) {
        frames_ = GrantedFrames(kQuickFrames);
        if (frames_ > kQuickFrames) Mix_CloseAudio();
    }
    if (frames_ == 0 || frames_ > kQuickFrames) {
        if (frames_ > kQuickFrames && log) log->error(kSafeFramesText);
        frames_ = 0;
        if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kSafeFrames, nullptr, 0) !=
            0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        frames_ = kSafeFrames;
    }
    channels_ = Mix_AllocateChannels(kInitialChannels);
    active_ = true;
}

SdlSound::~SdlSound() {
    finishPrefetch();
    if (!active_) return;
    Mix_HaltChannel(-1);
    for (auto& [ref, player] : players_)
        if (player.chunk) Mix_FreeChunk(player.chunk);
    for (auto& [path, chunk] : prefetched_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::prefetch(const std::vector<std::string>& paths) {
    if (!active_) return;
    finishPrefetch();
    prefetcher_ = std::thread([this, paths] {
        for (const std::string& path : paths)
            prefetched_.emplace_back(path, Fitted(Mix_LoadWAV(path.c_str())));
    });
}

void SdlSound::finishPrefetch() {
    if (prefetcher_.joinable()) prefetcher_.join();
}

Mix_Chunk* SdlSound::load(const std::string& path) {
    finishPrefetch();
    auto it = std::find_if(prefetched_.begin(), prefetched_.end(),
                           [&](const auto& entry) { return entry.first == path; });
    if (it == prefetched_.end()) return Fitted(Mix_LoadWAV(path.c_str()));
    Mix_Chunk* chunk = it->second;
    prefetched_.erase(it);
    return chunk;
}

void SdlSound::setFile(const PlayerRef& ref, const std::string& path) {
    if (!active_) return;
    auto [it, added] = players_.try_emplace(ref);
    Player& player = it->second;
    if (added) {
        player.channel = static_cast<int>(players_.size()) - 1;
        if (player.channel >= channels_) channels_ = Mix_AllocateChannels(player.channel + 1);
    } else {
        // A new file closes the player, as a new FileName does.
        Mix_HaltChannel(player.channel);
        if (player.chunk) Mix_FreeChunk(player.chunk);
        player.open = player.atStart = false;
    }
    player.chunk = load(path);  // nullptr: missing or broken, stays silent
}

void SdlSound::command(const PlayerRef& ref, SoundCommand c) {
    auto it = players_.find(ref);
    if (!active_ || it == players_.end() || !it->second.chunk) return;
    Player& player = it->second;
    switch (c) {
        case SoundCommand::Open:
            if (!player.open) player.open = player.atStart = true;
            break;
        case SoundCommand::Prev:
            if (!player.open) break;
            // Halting waits for the mixer's lock: a silent channel is left alone, so that a
            // key reaches the mixer as quickly as a bare play.
            if (Mix_Playing(player.channel)) Mix_HaltChannel(player.channel);
            player.atStart = true;
            break;
        case SoundCommand::Play:
            if (!player.open || !player.atStart) break;
            Mix_PlayChannel(player.channel, player.chunk, 0);
            player.atStart = false;
            break;
        case SoundCommand::Stop:
            if (player.open && Mix_Playing(player.channel)) Mix_HaltChannel(player.channel);
            break;
    }
}

int SdlSound::channelOf(const PlayerRef& ref) const {
    auto it = players_.find(ref);
    return it == players_.end() ? -1 : it->second.channel;
}

bool SdlSound::hasSound(const PlayerRef& ref) const {
    auto it = players_.find(ref);
    return it != players_.end() && it->second.chunk != nullptr;
}

const Mix_Chunk* SdlSound::chunkOf(const PlayerRef& ref) const {
    auto it = players_.find(ref);
    return it == players_.end() ? nullptr : it->second.chunk;
}

}  // namespace velondo::sound
