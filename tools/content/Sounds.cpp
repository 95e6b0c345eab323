// Writes every sound of the game: the effects and the theme music loops as Ogg
// Vorbis, the coin as PCM WAV. Each file is rendered and encoded on its own thread.
#include "Generators.h"
#include "Sounds.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <vector>

namespace synth {

// Gives 0 for an empty or silent buffer, which scaleTo relies on to detect that there is nothing
// to scale.
float peakOf(const Buffer& b) {
    float p = 0.0f;
    for (float v : b) p = std::max(p, std::fabs(v));
    return p;
}

float rmsOf(const Buffer& b) {
    // An empty buffer would otherwise divide zero by zero below.
    if (b.empty()) return 0.0f;
    double sum = 0.0;
    for (float v : b) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(b.size())));
}

// Applies one gain to the whole buffer so its largest absolute sample becomes peak: with a
// measured 0.5 and a target of 0.9, every sample is multiplied by 1.8. Silence is returned
// unchanged, since the division would have no finite result.
void scaleTo(Buffer& b, float peak) {
    const float p = peakOf(b);
    if (p <= 0.0f) return;
    const float k = peak / p;
    for (float& v : b) v *= k;
}

// Linear ramps in place, with gain 0 on the very first and very last sample. Four fade-in samples
// get gains 0, 0.25, 0.5 and 0.75. Both lengths are capped at the buffer size, so in a short
// buffer the ramps may overlap and their gains multiply. A zero length skips its loop, and with it
// the division.
void fadeEdges(Buffer& b, int sr, double inMs, double outMs) {
    const size_t nIn = std::min(b.size(), samplesFor(inMs / 1000.0, sr));
    const size_t nOut = std::min(b.size(), samplesFor(outMs / 1000.0, sr));
    for (size_t i = 0; i < nIn; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(nIn);
    for (size_t i = 0; i < nOut; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(nOut);
}

}  // namespace synth

namespace {

namespace fs = std::filesystem;
using synth::Buffer;

bool writeBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes buffered data, so a write that fails only at that point is
    // reported too.
    out.close();
    if (!out) {
        std::fprintf(stderr, "nomvale-content: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

// FNV-1a of the file name: a fixed, distinct Ogg serial number per file.
int serialFor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Dropping the top bit keeps the result non-negative as an int.
    return static_cast<int>(h & 0x7fffffff);
}

// Encodes mono samples into an Ogg stream held wholly in memory and writes it at the end, so an
// encoder refusal creates no file. The title also seeds the stream's serial number.
bool encodeOgg(const fs::path& path, const Buffer& pcm, int sampleRate, float quality, const std::string& title) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, sampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fprintf(stderr, "nomvale-content: vorbis encoder refused %d Hz for %s\n", sampleRate, title.c_str());
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serialFor(title));

    std::vector<unsigned char> bytes;
    // The page points into memory owned by the ogg stream that later calls reuse, so its bytes are
    // copied at once.
    auto appendPage = [&](const ogg_page& og) {
        bytes.insert(bytes.end(), og.header, og.header + og.header_len);
        bytes.insert(bytes.end(), og.body, og.body + og.body_len);
    };

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComment);
    ogg_stream_packetin(&os, &headerCode);
    ogg_page og;
    // Audio must start on a fresh page after the headers.
    while (ogg_stream_flush(&os, &og) != 0) appendPage(og);

    // Moves every block the encoder has ready through analysis and bitrate management into
    // packets, then stores the pages that are already full. A partly filled page stays in the
    // stream until a later call or the final flush.
    auto drain = [&] {
        ogg_packet op;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) appendPage(og);
            }
        }
    };

    constexpr size_t kChunk = 4096;
    // Feeds the encoder in slices: 10000 samples go in as 4096, 4096 and 1808.
    for (size_t at = 0; at < pcm.size(); at += kChunk) {
        const size_t n = std::min(kChunk, pcm.size() - at);
        float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i) buf[0][i] = pcm[at + i];
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
    }
    // A count of zero marks the end of input. The encoder then releases its remaining samples and
    // flags the last packet, so this drain must come before the final flush.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &og) != 0) appendPage(og);

    ogg_stream_clear(&os);
    // The block and the analysis state refer to vi, so vi is cleared last.
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return writeBytes(path, bytes);
}

// Integers are emitted byte by byte, lowest first, so the little-endian layout doesn't depend on
// the host.
bool writeWav(const fs::path& path, const Buffer& pcm, int sampleRate) {
    std::vector<unsigned char> bytes;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](uint32_t v) {
        bytes.push_back(static_cast<unsigned char>(v));
        bytes.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(t[i]));
    };
    // Two bytes per sample: 1000 samples give 2000 data bytes, a RIFF size of 2036 and a file of
    // 2044 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    bytes.reserve(44 + dataBytes);
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(sampleRate));
    u32(static_cast<uint32_t>(sampleRate) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float v : pcm) {
        // Clamping comes first because a louder sample would not fit 16 bits and would wrap. Full
        // scale maps to 32767 and -32767.
        const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(s))));
    }
    return writeBytes(path, bytes);
}

struct SoundFile {
    // Serves as both the renderer's lookup key and the output file's stem, so renaming an entry
    // changes both.
    const char* name;  // stem below sound/
    bool music;
    // Consulted only when music is false.
    bool wav;
};

constexpr SoundFile kSounds[] = {
    {"click", false, false},   {"Pop", false, false},     {"eat", false, false},    {"specialEat", false, false},
    {"Fire", false, false},    {"Juice", false, false},   {"Poison", false, false}, {"Potion", false, false},
    {"Dive", false, false},    {"Timer", false, false},   {"Clock", false, false},  {"failed", false, false},
    {"Logo", false, false},    {"coin", false, true},     {"home", true, false},    {"swamp", true, false},
    {"jungle", true, false},   {"water", true, false},    {"desert", true, false},  {"beach", true, false},
    {"tree", true, false},     {"african", true, false},  {"artic", true, false},
};

// Runs on a worker thread. Standard exceptions become a message and false, so one failed sound
// doesn't stop the others.
bool makeSound(const fs::path& dir, const SoundFile& s) {
    try {
        if (s.music) {
            const Buffer pcm = synth::renderMusic(s.name);
            return encodeOgg(dir / (std::string(s.name) + ".ogg"), pcm, synth::kMusicRate, 0.35f, s.name);
        }
        const Buffer pcm = synth::renderEffect(s.name);
        if (s.wav) return writeWav(dir / (std::string(s.name) + ".wav"), pcm, synth::kEffectRate);
        return encodeOgg(dir / (std::string(s.name) + ".ogg"), pcm, synth::kEffectRate, 0.4f, s.name);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nomvale-content: sound %s failed: %s\n", s.name, e.what());
        return false;
    }
}

}  // namespace

bool generateSounds(const std::string& outDir) {
    const fs::path dir = fs::path(outDir) / "sound";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "nomvale-content: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return false;
    }
    // Music loops take the longest, so they are launched first.
    std::vector<std::future<bool>> jobs;
    for (bool music : {true, false}) {
        for (const SoundFile& s : kSounds) {
            // The async launch policy forces a separate thread instead of deferring the work until
            // get().
            if (s.music == music) jobs.push_back(std::async(std::launch::async, makeSound, dir, s));
        }
    }
    bool ok = true;
    // get() stands on the left of && so each job is still collected after an earlier failure.
    for (auto& j : jobs) ok = j.get() && ok;
    return ok;
}
