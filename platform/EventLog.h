// What the player would see or hear of the platform (sounds, music, message
// boxes, calls to the phone side and the social plug-in), recorded in headless
// runs so that the driver's `log` can report it in order.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

class EventLog {
public:
    // Each event is one encoded JSON object with a "kind" field.
    void record(std::string eventJson) {
        if (enabled_) events_.push_back(std::move(eventJson));
    }
    std::vector<std::string> take() { return std::exchange(events_, {}); }
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

private:
    bool enabled_ = false;
    std::vector<std::string> events_;
};

}  // namespace engine
