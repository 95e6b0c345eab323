/*
 * Splits a text line into words, looks the first up in a table of handlers and passes it the rest;
 * what the handler returns is the answer line. Input commands go through the director's queue, as
 * touches on a screen do. Single touches and the back key are only queued and take effect with the
 * next frame, while tap, drag and press run the frames they need themselves. State reports read
 * the director's scene, store and event log directly, and reading the log empties it.
 */
#include "platform/HeadlessDriver.h"

#include "platform/Json.h"
#include "platform/Menu.h"
#include "platform/Store.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

// The node writes its own fields into the object opened here, so its describe must neither open
// nor close that object; the children follow as a nested array.
void describeTree(const Node* node, JsonWriter& json) {
    json.beginObject();
    node->describe(json);
    json.key("children").beginArray();
    for (const Node* child : node->getChildren()) describeTree(child, json);
    json.endArray();
    json.endObject();
}

// Every button, in drawing order, so that the last one is on top.
void collectButtons(Node* node, std::vector<MenuItemImage*>& out) {
    const auto& kids = node->getChildren();
    size_t i = 0;
    // Children with a negative z order are drawn behind their parent and so are collected before
    // it. Stopping at the first other child relies on the children being sorted by z order.
    for (; i < kids.size() && kids[i]->getZOrder() < 0; ++i) collectButtons(kids[i], out);
    if (auto* item = dynamic_cast<MenuItemImage*>(node)) out.push_back(item);
    for (; i < kids.size(); ++i) collectButtons(kids[i], out);
}

// Echoed words are cut, so that a line of a megabyte is not answered with one.
std::string shortened(const std::string& word) {
    constexpr size_t kLongest = 80;
    return word.size() <= kLongest ? word : word.substr(0, kLongest) + "...";
}

// Splits at white space with no quoting, so an argument can't contain a space.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

// The handlers capture this driver's address, so they work only while the driver stays alive and
// in place.
HeadlessDriver::HeadlessDriver(Director& director) : director_(director) {
    commands_["step"] = [this](const Args& a) { return step(a); };
    commands_["down"] = [this](const Args& a) { return touch(TouchPhase::Began, a); };
    commands_["move"] = [this](const Args& a) { return touch(TouchPhase::Moved, a); };
    commands_["up"] = [this](const Args& a) { return touch(TouchPhase::Ended, a); };
    commands_["tap"] = [this](const Args& a) { return tap(a); };
    commands_["drag"] = [this](const Args& a) { return drag(a); };
    commands_["press"] = [this](const Args& a) { return press(a); };
    commands_["back"] = [this](const Args&) {
        director_.queueBackKey();
        return ok();
    };
    commands_["tree"] = [this](const Args&) { return tree(director_.getRunningScene()); };
    commands_["store"] = [this](const Args& a) { return store(a); };
    commands_["set"] = [this](const Args& a) { return set(a); };
    commands_["log"] = [this](const Args& a) { return log(a); };
    commands_["background"] = [this](const Args&) {
        // Acts at once, unlike the back key and touches, which wait for a frame.
        director_.enterBackground();
        return ok();
    };
    commands_["foreground"] = [this](const Args&) {
        director_.enterForeground();
        return ok();
    };
    commands_["quit"] = [this](const Args&) {
        quit_ = true;
        return ok();
    };
}

// A name already in the table is replaced, built-in commands included.
void HeadlessDriver::addCommand(const std::string& name, Handler handler) { commands_[name] = std::move(handler); }

std::string HeadlessDriver::error(const std::string& message) {
    JsonWriter json;
    json.beginObject().field("error", message).endObject();
    return json.str();
}

std::string HeadlessDriver::ok() { return "{\"ok\":true}"; }

bool HeadlessDriver::parseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    // strtoll sets errno on overflow but doesn't clear it on success, so an older error would look
    // like a failure here. The test on end refuses trailing text such as "12x". out may be
    // overwritten even when the answer is false.
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool HeadlessDriver::parseFloat(const std::string& s, double& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod also accepts "nan" and "inf"; a NaN would slip through range checks such as seconds <
    // 0, since its comparisons are false.
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

std::string HeadlessDriver::tree(Node* root) {
    if (!root) return "null";
    JsonWriter json;
    describeTree(root, json);
    return json.str();
}

void HeadlessDriver::runFrames(long frames) {
    for (long i = 0; i < frames && !director_.hasEnded(); ++i) director_.drawFrame();
}

std::string HeadlessDriver::execute(const std::string& line) {
    const Args w = words(line);
    if (w.empty()) return error("empty command");
    auto it = commands_.find(w[0]);
    if (it == commands_.end()) return error("unknown command: " + shortened(w[0]));
    return it->second(Args(w.begin() + 1, w.end()));
}

int HeadlessDriver::run(std::istream& in, std::ostream& out) {
    // quit_ is tested before getline, so after `quit` no further line is read or waited for.
    for (std::string line; !quit_ && !director_.hasEnded() && std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out << execute(line) << '\n';
        // A program that waits for each answer before sending its next command would hang on a
        // buffered one.
        out.flush();
    }
    return 0;
}

std::string HeadlessDriver::step(const Args& a) {
    double seconds = 0;
    if (a.size() != 1 || !parseFloat(a[0], seconds) || seconds < 0 || seconds > 86400)
        return error("usage: step SECONDS (0 to 86400)");
    // Rounds to the nearest frame: 0.5 s runs 30 frames, 0.01 s runs one and 0.005 s none. The
    // time answered is the director's total, which falls short of the request if the game ends on
    // the way.
    runFrames(std::lround(seconds / Director::kFrame));
    JsonWriter json;
    json.beginObject().field("t", director_.totalTime()).endObject();
    return json.str();
}

namespace {
// Far beyond any screen, yet a drag across it stays a few thousand frames.
constexpr double kFarthestPoint = 100000;

// Reads two words starting at index at; p is left alone on failure.
bool parsePoint(const HeadlessDriver::Args& a, size_t at, Vec2& p) {
    double x = 0, y = 0;
    if (a.size() < at + 2 || !HeadlessDriver::parseFloat(a[at], x) || !HeadlessDriver::parseFloat(a[at + 1], y))
        return false;
    p = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool farOff(Vec2 p) { return std::fabs(p.x) > kFarthestPoint || std::fabs(p.y) > kFarthestPoint; }
const char* const kFarOff = "a point is at most 100000 points from the origin on each axis";
}  // namespace

std::string HeadlessDriver::touch(TouchPhase phase, const Args& a) {
    Vec2 p;
    if (a.size() != 2 || !parsePoint(a, 0, p)) return error("usage: down|move|up X Y");
    if (farOff(p)) return error(kFarOff);
    director_.queueTouch(phase, p);
    return ok();
}

std::string HeadlessDriver::tap(const Args& a) {
    Vec2 p;
    if (a.size() != 2 || !parsePoint(a, 0, p)) return error("usage: tap X Y");
    if (farOff(p)) return error(kFarOff);
    director_.queueTouch(TouchPhase::Began, p);
    // A frame of its own for the press, so that the game can update and draw between press and
    // release.
    runFrames(1);
    director_.queueTouch(TouchPhase::Ended, p);
    runFrames(1);
    return ok();
}

std::string HeadlessDriver::drag(const Args& a) {
    Vec2 from, to;
    if (a.size() != 4 || !parsePoint(a, 0, from) || !parsePoint(a, 2, to)) return error("usage: drag X1 Y1 X2 Y2");
    if (farOff(from) || farOff(to)) return error(kFarOff);
    director_.queueTouch(TouchPhase::Began, from);
    runFrames(1);
    const float dist = std::hypot(to.x - from.x, to.y - from.y);
    // Moves of at most 10 points, one a frame: 95 points take 10 moves of 9.5, so 12 frames with
    // press and release. A drag of no length still sends one move.
    const int steps = std::max(1, static_cast<int>(std::ceil(dist / 10.0f)));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // The last move uses the end point itself, free of rounding from the interpolation.
        director_.queueTouch(TouchPhase::Moved, i == steps ? to : from + (to - from) * t);
        runFrames(1);
    }
    director_.queueTouch(TouchPhase::Ended, to);
    runFrames(1);
    return ok();
}

std::string HeadlessDriver::press(const Args& a) {
    if (a.size() != 1) return error("usage: press PICTURE");
    std::vector<MenuItemImage*> buttons;
    if (Scene* scene = director_.getRunningScene()) collectButtons(scene, buttons);
    // From the back of the drawing order, so that of several usable buttons with the same picture
    // the topmost is pressed.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        MenuItemImage* b = *it;
        auto* menu = dynamic_cast<Menu*>(b->getParent());
        if (b->normalPicture() != a[0] || !b->isEnabled() || !b->isVisibleOnScreen() || !b->isRunning() || !menu ||
            !menu->isTouchEnabled() || !menu->isEnabled())
            continue;
        const Rect r = b->screenRect();
        // Worked out before any frame runs: the press may change the scene, and the collected
        // button pointers must not be relied on afterwards.
        const Vec2 centre{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
        director_.queueTouch(TouchPhase::Began, centre);
        runFrames(1);
        director_.queueTouch(TouchPhase::Ended, centre);
        runFrames(1);
        return ok();
    }
    return error("no button to press with the picture " + shortened(a[0]));
}

std::string HeadlessDriver::store(const Args&) {
    JsonWriter json;
    json.beginObject();
    for (const auto& [key, value] : director_.store().all()) {
        json.key(key);
        if (const bool* b = std::get_if<bool>(&value)) json.value(*b);
        else json.value(std::get<int>(value));
    }
    json.endObject();
    return json.str();
}

// The word decides the stored type: true and false are kept as booleans, 1 and 0 as integers.
// Numbers are parsed wider than 32 bits, so 2147483648 is refused rather than wrapped.
std::string HeadlessDriver::set(const Args& a) {
    if (a.size() != 2) return error("usage: set KEY VALUE");
    KeyValueStore& s = director_.store();
    long long v = 0;
    if (a[1] == "true" || a[1] == "false") {
        s.setBoolForKey(a[0], a[1] == "true");
    } else if (parseInt(a[1], v) && v >= INT32_MIN && v <= INT32_MAX) {
        s.setIntegerForKey(a[0], static_cast<int>(v));
    } else {
        return error("a value is a 32-bit integer, true or false");
    }
    // Saved at once, so that a failure to write shows in the answer to this command.
    if (!s.flush()) {
        const std::string why = s.problem();
        return error(why.empty() ? "progress could not be saved" : why);
    }
    return ok();
}

std::string HeadlessDriver::log(const Args&) {
    std::string out = "{\"events\":[";
    bool first = true;
    // The events are already encoded JSON and are joined as they are; encoding them again would
    // turn objects into strings. Taking them clears the log, so each is reported once.
    for (const std::string& e : director_.events().take()) {
        if (!first) out += ',';
        first = false;
        out += e;
    }
    out += "]}";
    return out;
}

}  // namespace engine
