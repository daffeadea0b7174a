#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 384000;

int16_t ToPcm(float v) {
    if (!(v == v)) return 0;  // NaN
    // Rounds half away from zero as lround does, without its library call per sample: a start
    // decodes millions of samples. The sum is exact in double for every float in range.
    const double x = double(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    return static_cast<int16_t>(x + (x < 0 ? -0.5 : 0.5));
}

// More than two channels are folded to stereo: even channels left, odd channels right.
std::vector<int16_t> FoldToStereo(const std::vector<int16_t>& in, int channels) {
    const size_t frames = in.size() / static_cast<size_t>(channels);
    std::vector<int16_t> out(frames * 2);
    const int left = (channels + 1) / 2, right = channels / 2;
    for (size_t f = 0; f < frames; ++f) {
        int l = 0, r = 0;
        for (int c = 0; c < channels; ++c) (c % 2 ? r : l) += in[f * channels + c];
        out[f * 2] = static_cast<int16_t>(l / left);
        out[f * 2 + 1] = static_cast<int16_t>(r / right);
    }
    return out;
}

AssetLoadResult LoadClipAsset(const AssetLocation& location) {
    std::string error;
    auto clip = AudioClip::Load(location.path, &error);
    if (!error.empty()) return AssetLoadResult::Failed(error, clip);
    return AssetLoadResult::Loaded(clip);
}

// Sounds load by address as soon as the program runs.
[[maybe_unused]] const bool kLoaderRegistered = (AudioClip::RegisterAssetLoader(), true);

}  // namespace

void AudioClip::RegisterAssetLoader() {
    AssetCatalog::RegisterLoader<AudioClip>(std::string(AssetKind::Audio), LoadClipAsset);
}

AudioClip::~AudioClip() {
    AudioDevice& device = AudioDevice::Get();
    if (buffer_ && bufferGeneration_ == device.generation() && device.isOpen()) alDeleteBuffers(1, &buffer_);
}

namespace {

// A file's samples as decoded, or why it could not be; made on any thread, so it logs nothing.
struct Decoded {
    std::vector<int16_t> data;  // interleaved, folded to at most two channels
    int channels = 0;
    int frequency = 0;  // Hz
    std::string error;  // why nothing was decoded
    std::string early;  // the warning of a file that ends before its header says
};

Decoded DecodeFile(const std::string& path) {
    Decoded out;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        out.error = sf_strerror(nullptr);
        return out;
    }
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1 ||
        info.samplerate > kMaxFrequency) {
        sf_close(file);
        out.error = "unsupported layout (" + std::to_string(info.channels) + " channels at " +
                    std::to_string(info.samplerate) + " Hz)";
        return out;
    }
    // Read as float and clip ourselves: floating-point files may go past full scale.
    std::vector<int16_t> data;
    // Room for what the header promises, up to a bound a broken header cannot push memory past.
    constexpr sf_count_t kMostReserved = sf_count_t(1) << 24;  // samples
    if (info.frames > 0)
        data.reserve(static_cast<size_t>(std::min(info.frames, kMostReserved / info.channels) * info.channels));
    std::vector<float> chunk(static_cast<size_t>(4096 * info.channels));
    // Read until the data ends rather than trusting the header's frame count.
    for (;;) {
        const sf_count_t got = sf_readf_float(file, chunk.data(), 4096);
        if (got <= 0) break;
        std::transform(chunk.begin(), chunk.begin() + got * info.channels, std::back_inserter(data), ToPcm);
    }
    const int decodeError = sf_error(file);
    const std::string decodeMessage = sf_strerror(file);
    sf_close(file);
    if (decodeError != SF_ERR_NO_ERROR && data.empty()) {
        out.error = decodeMessage;
        return out;
    }
    if (data.empty()) {
        out.error = "no audio data";
        return out;
    }
    if (info.frames > 0 && static_cast<sf_count_t>(data.size() / info.channels) < info.frames)
        out.early = "[AudioClip] \"" + path + "\" ends early: " + std::to_string(data.size() / info.channels) +
                    " of " + std::to_string(info.frames) + " frames decoded";
    out.channels = info.channels > 2 ? 2 : info.channels;
    out.data = info.channels > 2 ? FoldToStereo(data, info.channels) : std::move(data);
    out.frequency = info.samplerate;
    return out;
}

// The files being decoded ahead, by path.
std::mutex& AheadMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<std::string, std::shared_future<Decoded>>& Ahead() {
    static std::unordered_map<std::string, std::shared_future<Decoded>> ahead;
    return ahead;
}

}  // namespace

void AudioClip::DecodeAhead(const std::string& path) {
    const std::lock_guard lock(AheadMutex());
    if (Ahead().contains(path)) return;
    Ahead().emplace(path, std::async(std::launch::async, DecodeFile, path).share());
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* error) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->SetName(std::filesystem::path(path).stem().string());
    std::optional<std::shared_future<Decoded>> ahead;
    {
        const std::lock_guard lock(AheadMutex());
        if (auto found = Ahead().find(path); found != Ahead().end()) {
            ahead = std::move(found->second);
            Ahead().erase(found);
        }
    }
    Decoded decoded = ahead ? ahead->get() : DecodeFile(path);
    if (!decoded.error.empty()) {
        clip->loadState_ = AudioDataLoadState::Failed;
        const std::string message = "[AudioClip] Cannot load \"" + path + "\": " + decoded.error;
        if (error) {
            *error = message;
        } else {
            Log::Error(message);
        }
        return clip;
    }
    if (!decoded.early.empty()) Log::Warning(decoded.early);
    clip->channels_ = decoded.channels;
    clip->data_ = std::move(decoded.data);
    clip->samples_ = static_cast<int>(clip->data_.size() / static_cast<size_t>(clip->channels_));
    clip->frequency_ = decoded.frequency;
    clip->loadState_ = AudioDataLoadState::Loaded;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> interleaved,
                                                  int channels, int frequency) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->SetName(std::move(name));
    if (channels < 1 || channels > 2 || frequency < 1 || frequency > kMaxFrequency) {
        Log::Errorf("[AudioClip] \"{}\": unsupported layout ({} channels at {} Hz)", clip->name(), channels,
                    frequency);
        clip->loadState_ = AudioDataLoadState::Failed;
        return clip;
    }
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->samples_ = static_cast<int>(interleaved.size() / static_cast<size_t>(channels));
    clip->data_.resize(static_cast<size_t>(clip->samples_) * static_cast<size_t>(channels));
    std::transform(interleaved.begin(), interleaved.begin() + static_cast<std::ptrdiff_t>(clip->data_.size()),
                   clip->data_.begin(), ToPcm);
    clip->loadState_ = AudioDataLoadState::Loaded;
    return clip;
}

bool AudioClip::GetData(std::span<float> out, int offsetFrames) const {
    if (offsetFrames < 0) return false;
    const size_t start = static_cast<size_t>(offsetFrames) * static_cast<size_t>(channels_);
    if (start + out.size() > data_.size()) return false;
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(data_[start + i]) / 32767.0f;
    return true;
}

unsigned AudioClip::buffer() const {
    AudioDevice& device = AudioDevice::Get();
    if (!device.isOpen() || data_.empty()) return 0;
    // Made once per device; a refused buffer is not asked for again.
    if (bufferGeneration_ == device.generation()) return buffer_;
    bufferGeneration_ = device.generation();
    buffer_ = 0;
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data_.data(),
                 static_cast<ALsizei>(data_.size() * sizeof(int16_t)), frequency_);
    if (alGetError() != AL_NO_ERROR) {
        if (b) alDeleteBuffers(1, &b);
        Log::Errorf("[AudioClip] \"{}\": OpenAL refused the sound data", name());
        return 0;
    }
    buffer_ = b;
    return buffer_;
}

}  // namespace engine
