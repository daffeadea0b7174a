/*
 * Turns Sound values into audio files through libsndfile and lists them in a JSON manifest.
 * WriteSound interleaves the channels block by block, dithers PCM but not Vorbis, closes the file
 * and, for Vorbis, has SetOggSerial rewrite it with a serial drawn from the clip's name.
 * WriteManifest calls the same file() as WriteSound, so its entries match the names on disk. Both
 * report failure by returning false with the path and the reason in the error string.
 */
#include "SoundWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace soundgen {

namespace {

bool Fail(std::string& error, const std::string& path, const std::string& why) {
    error = path + ": " + why;
    return false;
}

// The Ogg pages' checksum: CRC-32, polynomial 0x04c11db7, not reflected.
uint32_t OggCrc(const unsigned char* data, size_t n) {
    // The register starts at zero and is not inverted at the end, unlike the CRC-32 of zip files,
    // which shares the polynomial.
    uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= static_cast<uint32_t>(data[i]) << 24;
        for (int b = 0; b < 8; ++b) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// The encoder gives each Ogg stream a random serial number; one made from the sound's name instead
// keeps the file the same from build to build.
bool SetOggSerial(const std::string& path, uint32_t serial) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && !in) return false;
    for (size_t at = 0; at + 27 <= bytes.size();) {
        unsigned char* page = bytes.data() + at;
        if (std::memcmp(page, "OggS", 4) != 0) return false;
        const size_t segments = page[26];
        if (at + 27 + segments > bytes.size()) return false;
        // A page is 27 fixed bytes, a table of segment lengths, then the data: two segments of 255
        // and 10 bytes make 27 + 2 + 265 = 294 bytes to the next page.
        size_t size = 27 + segments;
        for (size_t i = 0; i < segments; ++i) size += page[27 + i];
        if (at + size > bytes.size()) return false;
        // Both fields are little-endian. The checksum covers the page with the new serial in place
        // and its own field zero, so both are set before OggCrc runs.
        for (int i = 0; i < 4; ++i) {
            page[14 + i] = static_cast<unsigned char>(serial >> (8 * i));
            page[22 + i] = 0;
        }
        const uint32_t crc = OggCrc(page, size);
        for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<unsigned char>(crc >> (8 * i));
        at += size;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

bool WriteSound(const Sound& sound, const std::string& folder, std::string& error) {
    const int channels = static_cast<int>(sound.channels.size());
    const size_t frames = sound.frames();
    const bool vorbis = sound.encoding == Encoding::Vorbis;
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = kRate;
    info.format = vorbis ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const std::string path = folder + "/" + sound.file();
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return Fail(error, path, sf_strerror(nullptr));
    if (vorbis) {
        double quality = 0.5;
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    // Triangular dither, seeded like the sound itself, keeps quiet tails smooth and the files stable.
    Rng rng = Rng::ForName(sound.name + "/dither");
    // Written in blocks: the Vorbis encoder does not take a whole song in one call.
    constexpr size_t kBlock = 4096;
    std::vector<short> pcm(kBlock * static_cast<size_t>(channels));
    std::vector<float> floats(pcm.size());
    for (size_t from = 0; from < frames; from += kBlock) {
        // The last block may be shorter: 10000 frames go out as 4096, 4096 and 1808.
        const size_t count = std::min(kBlock, frames - from);
        for (size_t f = 0; f < count; ++f) {
            for (int c = 0; c < channels; ++c) {
                const double x = sound.channels[static_cast<size_t>(c)][from + f];
                // Channels are interleaved: in stereo, frame 3 of channel 1 lands at 3 * 2 + 1 =
                // 7.
                const size_t at = f * static_cast<size_t>(channels) + static_cast<size_t>(c);
                if (vorbis) {
                    floats[at] = static_cast<float>(x);
                } else {
                    // Exact zeros get no dither, so digital silence stays silent.
                    const double dither = x == 0.0 ? 0.0 : rng.Uniform() - rng.Uniform();
                    // A sample of 1.0 with dither added can round to 32768, which a short cannot
                    // hold.
                    pcm[at] =
                        static_cast<short>(std::clamp(std::lround(x * 32767.0 + dither), -32767L, 32767L));
                }
            }
        }
        const auto n = static_cast<sf_count_t>(count);
        const sf_count_t written =
            vorbis ? sf_writef_float(file, floats.data(), n) : sf_writef_short(file, pcm.data(), n);
        if (written != n) {
            sf_close(file);
            return Fail(error, path, "short write");
        }
    }
    if (sf_close(file) != 0) return Fail(error, path, "cannot finish the file");
    // The serial is patched after sf_close, which writes the last pages. A Vorbis clip has drawn
    // nothing from rng until now, so the serial depends on the name alone.
    if (vorbis && !SetOggSerial(path, rng.Next())) return Fail(error, path, "not a readable Ogg stream");
    return true;
}

bool WriteManifest(const std::vector<Sound>& sounds, const std::string& folder, std::string& error) {
    // The ordered type keeps keys as they are inserted, so the same sounds give the same text.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Sound& s : sounds) {
        nlohmann::ordered_json e;
        e["name"] = s.name;
        e["file"] = s.file();
        e["length"] = std::round(s.length() * 1e4) / 1e4;
        e["loop"] = s.loop;
        e["channels"] = s.channels.size();
        e["frequency"] = kRate;
        if (s.rpm > 0) e["rpm"] = s.rpm;
        list.push_back(std::move(e));
    }
    nlohmann::ordered_json doc;
    doc["sounds"] = std::move(list);
    const std::string path = folder + "/sounds.json";
    std::ofstream out(path);
    out << doc.dump(2) << "\n";
    if (!out) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

}  // namespace soundgen
