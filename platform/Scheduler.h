// The action manager and the scheduler: the two things that advance time.
// Both iterate over a snapshot, so call-backs may add, stop or remove freely.
#pragma once
#include "platform/Node.h"

#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace engine {

class ActionManager {
public:
    ~ActionManager();
    void add(Action* action, Node* target);
    void remove(Action* action);
    void removeAllFromTarget(Node* target);
    int count(const Node* target) const;
    // Some action will advance on the next update.
    bool hasRunning() const;
    // Seconds during which no running action changes anything (Action::kNever: none runs).
    double quietTime() const;
    void update(double dt);
    // Pauses every node that has running actions and is not paused; returns them.
    std::set<Node*> pauseAllRunningActions();
    void resumeTargets(const std::set<Node*>& targets);

private:
    struct Entry {
        Action* action;  // retained
        Node* target;    // retained
        bool removed = false;
    };
    void sweep();
    void ended(const Node* target);
    std::vector<std::shared_ptr<Entry>> entries_;
    // Running actions by target: a node leaving the tree with none (most
    // do) is not looked for among all of them. Only looked up, never walked.
    std::unordered_map<const Node*, int> running_;
    int depth_ = 0;
};

class Scheduler {
public:
    void schedule(Node* target, const SelectorKey& key, std::function<void(float)> fn, float interval);
    void unschedule(Node* target, const SelectorKey& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const SelectorKey& key) const;
    // Some call will advance on the next update.
    bool hasRunning() const;
    // Seconds before the next call (Action::kNever: none is scheduled).
    double quietTime() const;
    void update(double dt);

private:
    struct Timer {
        Node* target;
        SelectorKey key;
        // Shared, so that a call may schedule its own timer again while it runs
        // without the call being copied every frame.
        std::shared_ptr<const std::function<void(float)>> fn;
        double interval;
        double elapsed = 0;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Timer>> timers_;
    // Timers by target, as the running actions are counted.
    std::unordered_map<const Node*, int> timed_;
    std::vector<std::shared_ptr<Timer>> snapshot_;
    bool updating_ = false;
};

}  // namespace engine
