// The front end's screens that a level run leaves for. The play screen and its
// pop-ups sit below the front end and never include it: the front end names
// its home screen and its tutorials here when its code is loaded, before any
// level can start.
#pragma once

class Play;
namespace engine {
class KeyValueStore;
class Scene;
}  // namespace engine

class Screens {
public:
    // 1 when the home screen is reached from a won level's continue button:
    // it then opens the next level (Home::nextLv is this one).
    static int nextLv;

    using HomeScene = engine::Scene* (*)();
    using TutorialOpener = bool (*)(Play* play, int level, engine::KeyValueStore& store);
    static void name(HomeScene home, TutorialOpener tutorial);

    // A new home scene; null, with the reason logged, if no front end was named.
    static engine::Scene* home();
    // Opens the tutorial of `level` over `play`; false when it has none (or
    // no front end was named), and the play screen goes on to its target.
    static bool openTutorial(Play* play, int level, engine::KeyValueStore& store);

private:
    static HomeScene home_;
    static TutorialOpener tutorial_;
};
