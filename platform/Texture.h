// Pictures loaded once by name and shared. A picture that is missing or
// unreadable becomes an empty texture, reported once in the log, drawn as nothing.
#pragma once
#include "platform/Ref.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class Texture : public Ref {
public:
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool loaded() const { return loaded_; }
    void* handle() const { return handle_; }  // the backend's own object

private:
    friend class TextureCache;
    std::string name_;
    int width_ = 0, height_ = 0;
    bool loaded_ = false;
    void* handle_ = nullptr;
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
};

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
    const std::string& contentDir() const { return contentDir_; }
    std::string fullPath(const std::string& name) const;

private:
    ImageLoader& loader_;
    std::string contentDir_;
    std::unordered_map<std::string, Texture*> textures_;
};

}  // namespace engine
