// A store that passes everything to the real one and notes each write and
// flush in order, for tests of what a screen saves and when.
#pragma once
#include "platform/Store.h"

#include <string>
#include <vector>

namespace nvtest {

class RecordingStore final : public engine::KeyValueStore {
public:
    explicit RecordingStore(engine::KeyValueStore& inner) : inner_(inner) {}
    int getIntegerForKey(const std::string& k, int d) override { return inner_.getIntegerForKey(k, d); }
    bool getBoolForKey(const std::string& k, bool d) override { return inner_.getBoolForKey(k, d); }
    void setIntegerForKey(const std::string& k, int v) override {
        writes.push_back(k + "=" + std::to_string(v));
        inner_.setIntegerForKey(k, v);
    }
    void setBoolForKey(const std::string& k, bool v) override {
        writes.push_back(k + "=" + (v ? "true" : "false"));
        inner_.setBoolForKey(k, v);
    }
    bool flush() override {
        writes.push_back("flush");
        return inner_.flush();
    }
    std::map<std::string, Value> all() override { return inner_.all(); }
    engine::KeyValueStore& inner() { return inner_; }
    std::vector<std::string> writes;

private:
    engine::KeyValueStore& inner_;
};

}  // namespace nvtest
