/*
 * Keeps typed values in a map in memory and moves them to and from a single text in a slot.
 * Opening reads the slot once and decodes it; from then on getters and setters touch only the map,
 * and a setter marks it as changed. A flush encodes the whole map and hands it to the slot, so one
 * write carries everything since the last success. When the slot cannot be read, or a damaged text
 * cannot be copied aside, the same class runs without a slot.
 */
#include "platform/web/portable/SlotStore.h"

#include "platform/Log.h"

#include <charconv>
#include <climits>
#include <utility>

namespace engine {

namespace {

// Compared byte for byte when decoding: with any change here, texts already stored no longer
// decode and are put aside as damaged.
constexpr std::string_view kHeader = "nomvale progress 1";
constexpr std::string_view kEnd = "end";

// Space parts the fields, a newline ends the line and '%' starts an escape, so none of them may
// stand raw in a key. Writer and reader share this test.
bool plainByte(unsigned char c) { return c > ' ' && c < 0x7f && c != '%'; }

// The key "a b%" becomes "a%20b%25".
void appendKey(std::string& out, std::string_view key) {
    static const char hex[] = "0123456789ABCDEF";
    for (char ch : key) {
        // Where char is signed, a byte from 0x80 up would be negative and index before the start
        // of hex.
        const auto c = static_cast<unsigned char>(ch);
        if (plainByte(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}

// Takes upper case only, as appendKey writes it: "%2F" is read, "%2f" is refused.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes appendKey and refuses a raw byte that appendKey would have escaped. An empty text is a
// valid, empty key.
std::optional<std::string> readKey(std::string_view text) {
    std::string key;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c != '%') {
            if (!plainByte(c)) return std::nullopt;
            key += text[i];
            continue;
        }
        // Both digits must be there: in "%4" the size is 2 and i + 2 is 2, so it is refused; "%41"
        // passes and gives 'A'.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        key += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return key;
}

// The whole text must be one number: "" and "12x" fail. Parsing into a wider type lets the range
// check turn away 2147483648 instead of cutting it.
std::optional<int> readInt(std::string_view text) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

// A key may be read as the other type than it was written: true reads as 1 here, and in asBool any
// int but 0 reads as true. The stored type stays as it was.
int asInt(const KeyValueStore::Value& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return std::get<int>(v);
}

bool asBool(const KeyValueStore::Value& v) {
    if (const int* i = std::get_if<int>(&v)) return *i != 0;
    return std::get<bool>(v);
}

// A null slot_ means memory only. dirty_ is true while values_ holds changes no write has
// accepted; problem_ is empty while no saving trouble is known.
class SlotStore final : public KeyValueStore {
public:
    SlotStore(std::unique_ptr<TextSlot> slot, std::map<std::string, Value> values)
        : slot_(std::move(slot)), values_(std::move(values)) {}
    ~SlotStore() override {
        setNotifier(nullptr);  // whoever showed the notices may be gone
        flush();
    }

    int getIntegerForKey(const std::string& key, int defaultValue) override {
        auto it = values_.find(key);
        return it == values_.end() ? defaultValue : asInt(it->second);
    }
    bool getBoolForKey(const std::string& key, bool defaultValue) override {
        auto it = values_.find(key);
        return it == values_.end() ? defaultValue : asBool(it->second);
    }
    void setIntegerForKey(const std::string& key, int value) override { put(key, value); }
    void setBoolForKey(const std::string& key, bool value) override { put(key, value); }

    // With nothing pending this succeeds without touching the slot, even when there is none.
    bool flush() override {
        if (!dirty_) return true;
        if (!slot_) return false;
        if (!slot_->write(encodeStoreText(values_))) {
            // Kept pending: the next flush tries again with everything since.
            NV_LOG_WARN("could not save progress in %s: the storage refused the write", slot_->where().c_str());
            // Only the first failure in a row sends a notice; later ones are just logged. problem_
            // is set before the notice, so a listener that asks for it sees the current state.
            if (problem_.empty()) {
                problem_ = "progress cannot be saved: the storage refused the write (in " + slot_->where() + ")";
                notify(problem_);
            }
            return false;
        }
        dirty_ = false;
        if (!problem_.empty()) {
            problem_.clear();
            notify("progress is saved again (in " + slot_->where() + ")");
        }
        return true;
    }

    std::map<std::string, Value> all() override { return values_; }
    std::string problem() const override { return problem_; }

    // Without a slot nothing is ever saved: said once, and every flush fails.
    void playWithoutSaving(const std::string& message) {
        problem_ = message;
        notify(message);
    }

private:
    // Replaces the type along with the value, and marks the store changed even when the value is
    // the same.
    void put(const std::string& key, Value value) {
        values_[key] = value;
        dirty_ = true;
    }

    std::unique_ptr<TextSlot> slot_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    std::string problem_;
};

// Without a slot the store keeps its values in memory only.
std::unique_ptr<KeyValueStore> memoryFallback(const std::string& where, const std::string& why) {
    NV_LOG_ERROR("cannot keep saved progress in %s (%s): progress of this run will not be saved", where.c_str(),
                 why.c_str());
    auto store = std::make_unique<SlotStore>(nullptr, std::map<std::string, KeyValueStore::Value>{});
    store->playWithoutSaving("progress cannot be saved: " + why + " (in " + where + "): this game plays without saving");
    return store;
}

}  // namespace

// The map {"a b": 3, "m": true} gives the header, "int a%20b 3", "bool m true" and the end line,
// each closed by a newline.
std::string encodeStoreText(const std::map<std::string, KeyValueStore::Value>& values) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values) {
        if (const bool* b = std::get_if<bool>(&value)) {
            out += "bool ";
            appendKey(out, key);
            out += *b ? " true\n" : " false\n";
        } else {
            out += "int ";
            appendKey(out, key);
            out += ' ';
            out += std::to_string(std::get<int>(value));
            out += '\n';
        }
    }
    out += kEnd;
    out += '\n';
    return out;
}

// All or nothing: the first bad line drops what was read before it, so a partly read store never
// gets out.
std::optional<std::map<std::string, KeyValueStore::Value>> decodeStoreText(std::string_view text,
                                                                           std::string& why) {
    std::map<std::string, KeyValueStore::Value> values;
    size_t lineNo = 0;
    bool ended = false;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        if (nl == std::string_view::npos) {
            why = "the text stops in the middle of a line";
            return std::nullopt;
        }
        const std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl + 1);
        ++lineNo;
        if (ended) {
            why = "text after the end line";
            return std::nullopt;
        }
        if (lineNo == 1) {
            if (line != kHeader) {
                why = "not a store of this game";
                return std::nullopt;
            }
            continue;
        }
        if (line == kEnd) {
            ended = true;
            continue;
        }
        // In "int coins 5" a is 3 and b is 9, so the key is the 5 characters from 4 and the value
        // starts at 10. Without a first space b takes npos too, since a + 1 would wrap to 0. A
        // third space is refused.
        const size_t a = line.find(' '), b = a == std::string_view::npos ? a : line.find(' ', a + 1);
        if (b == std::string_view::npos || line.find(' ', b + 1) != std::string_view::npos) {
            why = "line " + std::to_string(lineNo) + " is not TYPE KEY VALUE";
            return std::nullopt;
        }
        const std::string_view type = line.substr(0, a), value = line.substr(b + 1);
        const std::optional<std::string> key = readKey(line.substr(a + 1, b - a - 1));
        std::optional<KeyValueStore::Value> v;
        if (type == "int") {
            if (auto i = readInt(value)) v = *i;
        } else if (type == "bool" && (value == "true" || value == "false")) {
            v = value == "true";
        }
        // A repeated key counts as damage, also when its two spellings differ only in escapes,
        // because the decoded keys are compared.
        if (!key || !v || values.count(*key)) {
            why = "line " + std::to_string(lineNo) + " holds no valid value";
            return std::nullopt;
        }
        values.emplace(*key, *v);
    }
    // Catches a text cut exactly between two lines, which the newline check above cannot see.
    if (!ended) {
        why = lineNo == 0 ? "the text is empty" : "the end line is missing";
        return std::nullopt;
    }
    return values;
}

// The slot must not be null; it is asked for its place straight away.
std::unique_ptr<KeyValueStore> openSlotStore(std::unique_ptr<TextSlot> slot) {
    const std::string where = slot->where();
    std::string text;
    switch (slot->read(text)) {
        case TextSlot::Read::Unavailable: return memoryFallback(where, "the storage is not available");
        case TextSlot::Read::Absent:
            NV_LOG_INFO("no saved progress in %s: starting a fresh install", where.c_str());
            return std::make_unique<SlotStore>(std::move(slot), std::map<std::string, KeyValueStore::Value>{});
        case TextSlot::Read::Text: break;
    }
    std::string why;
    if (auto values = decodeStoreText(text, why)) return std::make_unique<SlotStore>(std::move(slot), *values);
    std::string aside;
    // Without a copy the slot is given up, so no later flush can write over the only damaged text.
    if (!slot->keepAside(aside)) return memoryFallback(where, "damaged (" + why + ") and cannot be kept aside");
    NV_LOG_WARN("saved progress in %s is damaged (%s): kept it as %s and started afresh", where.c_str(), why.c_str(),
                aside.c_str());
    // The new store starts with nothing pending, so the slot keeps its old text until a value is
    // set and flushed.
    return std::make_unique<SlotStore>(std::move(slot), std::map<std::string, KeyValueStore::Value>{});
}

}  // namespace engine
