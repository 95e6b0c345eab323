// The saved progress kept as one text value in a slot of persistent storage
// (the browser's local storage), with the same behaviour as the SQLite store:
// writes are visible at once and made durable by flush(); a value flushed is
// there after a reload or a restart; a damaged text is kept aside, never
// overwritten, and a fresh store starts; without storage the progress lives
// in memory only and the log says so.
//
// Every flush writes the whole store in one write of the slot, so a reload at
// any moment finds either the last flushed store or the one before, never a
// mixture. The store is small (a few hundred keys), so this costs nothing.
#pragma once
#include "platform/Store.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One named text in some persistent storage.
class TextSlot {
public:
    enum class Read { Text, Absent, Unavailable };
    virtual ~TextSlot() = default;
    virtual Read read(std::string& out) = 0;
    // False when the storage refuses (full, switched off).
    virtual bool write(const std::string& text) = 0;
    // Copies the slot's text under the first free name beside it; that name
    // in `aside`. False if it cannot.
    virtual bool keepAside(std::string& aside) = 0;
    // Where the slot is, for the log.
    virtual std::string where() const = 0;
};

std::unique_ptr<KeyValueStore> openSlotStore(std::unique_ptr<TextSlot> slot);

// The text of a store: a header line, one line a key ("int KEY VALUE" or
// "bool KEY true|false", the key with every byte outside printable ASCII, a
// space and '%' written as %XX) in key order, and an end line that shows the
// text is whole.
std::string encodeStoreText(const std::map<std::string, KeyValueStore::Value>& values);
// Null when the text is not a whole store; `why` then names the first fault.
std::optional<std::map<std::string, KeyValueStore::Value>> decodeStoreText(std::string_view text, std::string& why);

}  // namespace engine
