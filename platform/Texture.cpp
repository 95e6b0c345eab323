/*
 * Finds the size of PNG and JPEG pictures from their headers, and keeps one shared Texture per
 * content name. get() asks the loader for a picture and caches the outcome, failures included.
 * With a loader that decodes late, Texture::handle() calls back through cache_ into decode() for
 * the pixels, and dropPixelsNotShown() lets them go again. The cache holds one reference to each
 * texture and unloads the handles itself, so the loader must outlive it.
 */
#include "platform/Texture.h"

#include "platform/Log.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

bool readPngSize(const std::vector<unsigned char>& b, int& w, int& h) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    // The 24 bytes are the signature (8), the first chunk's length and type (4 + 4), then width
    // and height (4 + 4). The size is tested first, so b[12] is not touched in a shorter buffer.
    if (b.size() < 24 || std::memcmp(b.data(), sig, 8) != 0 || std::memcmp(&b[12], "IHDR", 4) != 0) return false;
    // Most significant byte first: 00 00 01 2C gives 300.
    auto be32 = [&](size_t i) { return (b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]; };
    w = be32(16);
    h = be32(20);
    return w > 0 && h > 0;
}

bool readJpegSize(const std::vector<unsigned char>& b, int& w, int& h) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t i = 2;
    // A frame's size is read up to b[i + 8], so the walk stops before that could pass the end of
    // the buffer.
    while (i + 9 < b.size()) {
        if (b[i] != 0xFF) return false;
        const unsigned char marker = b[i + 1];
        const size_t len = (b[i + 2] << 8) | b[i + 3];
        // Start-of-frame markers carry the size; C4, C8 and CC are not frames.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            h = (b[i + 5] << 8) | b[i + 6];
            w = (b[i + 7] << 8) | b[i + 8];
            return w > 0 && h > 0;
        }
        if (len < 2) return false;
        // The length counts its own two bytes but not the marker's two: a segment at 2 with length
        // 16 puts the next marker at 20. That is also why a length below 2 ends the walk as
        // malformed.
        i += 2 + len;
    }
    return false;
}

}  // namespace

bool readPictureSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // The size sits near the start: enough for PNG, and JPEG after its extra segments.
    std::vector<unsigned char> bytes(64 * 1024);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer ends in a failed read, yet gcount() still tells how much
    // arrived. Without this trim the parsers would take the zero filling for file content.
    bytes.resize(static_cast<size_t>(in.gcount()));
    int w = 0, h = 0;
    if (!readPngSize(bytes, w, h) && !readJpegSize(bytes, w, h)) return false;
    width = w;
    height = h;
    return true;
}

bool HeaderImageLoader::load(const std::string& path, Image& out) {
    int w = 0, h = 0;
    if (!readPictureSize(path, w, h)) return false;
    out.width = w;
    out.height = h;
    out.handle = nullptr;
    return true;
}

TextureCache::TextureCache(ImageLoader& loader, std::string contentDir)
    : loader_(loader), contentDir_(std::move(contentDir)) {}

// Someone else may hold a texture beyond this point. Clearing handle_ and cache_ before giving up
// the cache's reference leaves it with a null handle, and keeps handle() from calling a cache that
// is gone.
TextureCache::~TextureCache() {
    for (auto& [name, t] : textures_) {
        if (t->handle_) loader_.unload(t->handle_);
        t->handle_ = nullptr;
        t->cache_ = nullptr;
        t->release();
    }
}

std::string TextureCache::fullPath(const std::string& name) const {
    return contentDir_.empty() ? name : contentDir_ + "/" + name;
}

// The pointer comes without a reference for the caller: one that keeps it across removeUnused()
// must hold its own.
Texture* TextureCache::get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    auto* t = new Texture();
    t->name_ = name;
    ImageLoader::Image img;
    // Content names are the game's own constants; refuse anything that climbs out of the folder.
    const bool safe = !name.empty() && name[0] != '/' && name.find("..") == std::string::npos;
    if (safe && loader_.load(fullPath(name), img)) {
        t->width_ = img.width;
        t->height_ = img.height;
        t->handle_ = img.handle;
        t->loaded_ = true;
        if (loader_.decodesLate()) t->cache_ = this;
    } else {
        NV_LOG_WARN("picture \"%s\" is missing or unreadable; it is drawn as nothing", name.c_str());
    }
    textures_.emplace(name, t);
    return t;
}

void TextureCache::removeUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        Texture* t = it->second;
        // A missing picture stays cached so that it is reported only once.
        if (t->referenceCount() == 1 && t->loaded_) {
            if (t->handle_) loader_.unload(t->handle_);
            t->handle_ = nullptr;
            t->cache_ = nullptr;
            t->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void* Texture::handle() const {
    // A late picture reaches the loader at its first use here and again after its pixels were
    // dropped; undecodable_ stops a failed one from being tried on every call.
    if (!handle_ && cache_ && loaded_ && !undecodable_) handle_ = cache_->decode(*this);
    return handle_;
}

bool Texture::contentBox(float& u0, float& v0, float& u1, float& v1) const {
    if (!hasContent_) return false;
    u0 = contentU0_;
    v0 = contentV0_;
    u1 = contentU1_;
    v1 = contentV1_;
    return true;
}

void* TextureCache::decode(const Texture& t) {
    void* h = loader_.decode(fullPath(t.name_));
    if (!h) {
        t.undecodable_ = true;
        NV_LOG_WARN("picture \"%s\" cannot be decoded; it is drawn as nothing", t.name_.c_str());
        return nullptr;
    }
    int x = 0, y = 0, w = 0, h2 = 0;
    // Measured once, as fractions of the picture: in one of 200 x 100, a box at (50, 10) of 100 x
    // 80 gives u 0.25 to 0.75 and v 0.1 to 0.9.
    if (!t.hasContent_ && t.width_ > 0 && t.height_ > 0 && loader_.contentBox(h, x, y, w, h2)) {
        // Kept when the pixels go: a picture decoded again has the same texels.
        auto& c = const_cast<Texture&>(t);
        c.contentU0_ = static_cast<float>(x) / static_cast<float>(t.width_);
        c.contentV0_ = static_cast<float>(y) / static_cast<float>(t.height_);
        c.contentU1_ = static_cast<float>(x + w) / static_cast<float>(t.width_);
        c.contentV1_ = static_cast<float>(y + h2) / static_cast<float>(t.height_);
        c.hasContent_ = true;
    }
    return h;
}

void TextureCache::dropPixelsNotShown(const std::unordered_set<const Texture*>& shown) {
    // Other loaders hand over their pixels in load() and cache_ stays null, so handle() could not
    // bring back what was dropped.
    if (!loader_.decodesLate()) return;
    for (auto& [name, t] : textures_) {
        if (shown.count(t)) {
            t->unusedSweeps_ = 0;
            continue;
        }
        if (!t->handle_) continue;
        // Twice in a row: a picture that blinks or waits a moment keeps its pixels.
        if (++t->unusedSweeps_ < 2) continue;
        // Reached on the second miss in a row: the first leaves the count at 1, and being shown in
        // between sets it back to 0.
        loader_.unload(t->handle_);
        t->handle_ = nullptr;
        t->unusedSweeps_ = 0;
    }
}

int TextureCache::decodedCount() const {
    int n = 0;
    for (const auto& [name, t] : textures_) n += t->handle_ != nullptr;
    return n;
}

}  // namespace engine
