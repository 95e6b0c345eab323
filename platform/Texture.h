// Pictures loaded once by name and shared. A picture that is missing or
// unreadable becomes an empty texture, reported once in the log, drawn as nothing.
//
// With a loader that decodes late, a texture first knows only its size; its
// pixels are decoded when it is first drawn and dropped again when nothing on
// the screen has shown it for a while, so only the pictures of the view in
// front are held.
#pragma once
#include "platform/Ref.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class TextureCache;

class Texture : public Ref {
public:
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The picture exists and its size is known.
    bool loaded() const { return loaded_; }
    // The backend's own object: decoded here when the loader decodes late.
    // Null when the picture cannot be decoded.
    void* handle() const;
    bool decoded() const { return handle_ != nullptr; }
    // Where its texels are not all transparent, in texture coordinates (0..1,
    // v = 0 at the top), once its pixels were decoded: what a quad of it can
    // change on the screen. False while unknown (the whole picture then).
    bool contentBox(float& u0, float& v0, float& u1, float& v1) const;

private:
    friend class TextureCache;
    std::string name_;
    int width_ = 0, height_ = 0;
    bool loaded_ = false;
    bool hasContent_ = false;
    float contentU0_ = 0, contentV0_ = 0, contentU1_ = 1, contentV1_ = 1;
    TextureCache* cache_ = nullptr;  // set when the pixels come late
    mutable void* handle_ = nullptr;
    mutable bool undecodable_ = false;
    int unusedSweeps_ = 0;
};

// Turns a picture file into a backend texture.
class ImageLoader {
public:
    struct Image {
        int width = 0, height = 0;
        void* handle = nullptr;
    };
    virtual ~ImageLoader() = default;
    // False when the file is missing or unreadable.
    virtual bool load(const std::string& path, Image& out) = 0;
    virtual void unload(void* handle) = 0;
    // True: load() gives only the size, and decode() the pixels when drawn.
    virtual bool decodesLate() const { return false; }
    virtual void* decode(const std::string& path) {
        (void)path;
        return nullptr;
    }
    // The smallest rectangle of texels (origin top left) holding every texel
    // of a decoded picture that is not wholly transparent; false when unknown.
    virtual bool contentBox(const void* handle, int& x, int& y, int& w, int& h) const {
        (void)handle, (void)x, (void)y, (void)w, (void)h;
        return false;
    }
};

// The size of a PNG or JPEG file from its header; false when it is neither.
bool readPictureSize(const std::string& path, int& width, int& height);

// Reads only the size of PNG and JPEG files: enough for layout and touch tests.
class HeaderImageLoader final : public ImageLoader {
public:
    bool load(const std::string& path, Image& out) override;
    void unload(void*) override {}
};

class TextureCache {
public:
    TextureCache(ImageLoader& loader, std::string contentDir);
    ~TextureCache();

    // The texture of a content file, loaded on first use; never null.
    Texture* get(const std::string& name);
    // Drops textures that nothing but the cache holds.
    void removeUnused();
    // With a loader that decodes late: drops the pixels of pictures that were
    // not in `shown` at this call nor at the one before.
    void dropPixelsNotShown(const std::unordered_set<const Texture*>& shown);
    bool decodesLate() const { return loader_.decodesLate(); }
    // Pictures whose pixels are held now.
    int decodedCount() const;
    const std::string& contentDir() const { return contentDir_; }
    std::string fullPath(const std::string& name) const;

private:
    friend class Texture;
    void* decode(const Texture& t);

    ImageLoader& loader_;
    std::string contentDir_;
    std::unordered_map<std::string, Texture*> textures_;
};

}  // namespace engine
