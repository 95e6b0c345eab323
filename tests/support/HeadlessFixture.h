// A headless engine with the generated content and a store in memory, at a
// fixed virtual clock: what most tests of screens and the engine stand on.
#pragma once
#include "platform/Runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace nvtest {

class HeadlessFixture : public ::testing::Test {
protected:
    static engine::RuntimeOptions defaultOptions() {
        engine::RuntimeOptions o;
        o.contentDir = NOMVALE_CONTENT_DIR;
        o.clock = 1000000;
        return o;
    }
    HeadlessFixture() : runtime_(defaultOptions()) {}

    engine::Director& director() { return runtime_.director(); }
    engine::HeadlessDriver& driver() { return runtime_.driver(); }
    void frames(long n) { runtime_.driver().runFrames(n); }
    std::string run(const std::string& command) { return runtime_.driver().execute(command); }
    // A new scene that is running, to hang test nodes on; it replaces any other at once.
    engine::Scene* startScene() {
        engine::Scene* s = engine::Scene::create();
        director().replaceSceneAtOnce(s);
        return s;
    }

private:
    engine::HeadlessRuntime runtime_;
};

}  // namespace nvtest
