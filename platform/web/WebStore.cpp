// The saved progress in the browser's local storage: one text under one
// name, written whole at every flush. Local storage is written at once and
// kept across reloads and browser restarts; the page also asks the browser to
// keep it when space runs short (navigator.storage.persist).
#include "platform/Store.h"
#include "platform/web/WebBackend.h"
#include "platform/web/portable/SlotStore.h"

#include <emscripten.h>

#include <cstdlib>

extern "C" {
// library_nomvale.js: 0 a text (in *text, to be freed), 1 absent, 2 no storage.
int nv_storage_read(const char* name, char** text);
int nv_storage_write(const char* name, const char* text);
// The free name chosen, to be freed; null on failure.
char* nv_storage_keep_aside(const char* name);
}

namespace engine {

namespace {

class LocalStorageSlot final : public TextSlot {
public:
    explicit LocalStorageSlot(std::string name) : name_(std::move(name)) {}

    Read read(std::string& out) override {
        char* text = nullptr;
        const int status = nv_storage_read(name_.c_str(), &text);
        if (status == 0 && text) {
            out = text;
            std::free(text);
            return Read::Text;
        }
        return status == 1 ? Read::Absent : Read::Unavailable;
    }
    bool write(const std::string& text) override { return nv_storage_write(name_.c_str(), text.c_str()) != 0; }
    bool keepAside(std::string& aside) override {
        char* name = nv_storage_keep_aside(name_.c_str());
        if (!name) return false;
        aside = name;
        std::free(name);
        return true;
    }
    std::string where() const override { return "the browser's local storage (\"" + name_ + "\")"; }

private:
    std::string name_;
};

}  // namespace

std::unique_ptr<KeyValueStore> openWebStore(const std::string& name) {
    return openSlotStore(std::make_unique<LocalStorageSlot>(name));
}

}  // namespace engine
