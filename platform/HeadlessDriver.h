// The line driver of headless runs: one command a line on standard input, one
// line of JSON a command on standard output. Virtual time advances only with
// `step` (and the frames that tap, drag and press need). Game code adds its
// own commands with addCommand.
#pragma once
#include "platform/Director.h"

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

class HeadlessDriver {
public:
    using Args = std::vector<std::string>;
    // Returns one encoded JSON value (the answer line).
    using Handler = std::function<std::string(const Args& args)>;

    explicit HeadlessDriver(Director& director);

    void addCommand(const std::string& name, Handler handler);
    // Runs one command line and returns its answer.
    std::string execute(const std::string& line);
    // Reads commands until `quit`, end of input or the game ending; returns the exit code.
    int run(std::istream& in, std::ostream& out);
    void runFrames(long frames);
    bool quitRequested() const { return quit_; }

    static std::string error(const std::string& message);
    static std::string ok();
    // The running scene as nested objects.
    static std::string tree(Node* root);
    // Helpers for handlers.
    static bool parseInt(const std::string& s, long long& out);
    static bool parseFloat(const std::string& s, double& out);

private:
    std::string step(const Args& a);
    std::string touch(TouchPhase phase, const Args& a);
    std::string tap(const Args& a);
    std::string drag(const Args& a);
    std::string press(const Args& a);
    std::string store(const Args& a);
    std::string set(const Args& a);
    std::string log(const Args& a);

    Director& director_;
    std::map<std::string, Handler> commands_;
    bool quit_ = false;
};

}  // namespace engine
