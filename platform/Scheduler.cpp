#include "platform/Scheduler.h"

#include "platform/Action.h"

#include <algorithm>

namespace engine {

namespace {
// See the action epsilon: 12 frames of 1/60 s are one 0.2 s interval.
constexpr double kTimeEpsilon = 1e-7;
}

// ActionManager

ActionManager::~ActionManager() {
    for (auto& e : entries_) {
        if (!e->removed) {
            e->removed = true;
            e->action->release();
            e->target->release();
        }
    }
}

void ActionManager::add(Action* action, Node* target) {
    if (!action || !target) return;
    action->retain();
    target->retain();
    entries_.push_back(std::make_shared<Entry>(Entry{action, target}));
    ++running_[target];
    action->startWithTarget(target);
}

void ActionManager::ended(const Node* target) {
    auto it = running_.find(target);
    if (it != running_.end() && --it->second == 0) running_.erase(it);
}

namespace {
template <class Entries, class Pred, class Ended>
void removeWhere(Entries& entries, Pred pred, Ended ended) {
    // Collect first: stopping an action may run code that touches the list.
    std::vector<typename Entries::value_type> doomed;
    for (auto& e : entries) {
        if (!e->removed && pred(*e)) {
            e->removed = true;
            ended(e->target);
            doomed.push_back(e);
        }
    }
    for (auto& e : doomed) {
        e->action->stop();
        e->action->release();
        e->target->release();
    }
}
}  // namespace

void ActionManager::remove(Action* action) {
    removeWhere(entries_, [action](const Entry& e) { return e.action == action; },
                [this](const Node* t) { ended(t); });
    sweep();
}

void ActionManager::removeAllFromTarget(Node* target) {
    // With none running there is nothing to stop, and nothing removed waits
    // to be swept (entries wait only while an update runs, and it sweeps).
    if (!running_.count(target)) return;
    removeWhere(entries_, [target](const Entry& e) { return e.target == target; },
                [this](const Node* t) { ended(t); });
    sweep();
}

int ActionManager::count(const Node* target) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [target](const auto& e) {
        return !e->removed && e->target == target;
    }));
}

void ActionManager::sweep() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

void ActionManager::update(double dt) {
    ++depth_;
    // Nothing is erased while depth_ is up (sweep waits), so the entries up to
    // the count at the start stay where they are; ones added meanwhile wait a frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();
        if (e->removed || e->target->actionsPaused_) continue;
        Action* a = e->action;
        a->retain();
        a->step(dt);
        if (!e->removed && a->isDone()) {
            e->removed = true;
            ended(e->target);
            a->stop();
            a->release();
            e->target->release();
        }
        a->release();
    }
    --depth_;
    sweep();
}

std::set<Node*> ActionManager::pauseAllRunningActions() {
    std::set<Node*> paused;
    for (const auto& e : entries_) {
        if (!e->removed && !e->target->actionsPaused_) {
            e->target->actionsPaused_ = true;
            paused.insert(e->target);
        }
    }
    return paused;
}

void ActionManager::resumeTargets(const std::set<Node*>& targets) {
    for (const auto& e : entries_) {
        if (!e->removed && targets.count(e->target)) e->target->actionsPaused_ = false;
    }
}

// Scheduler

void Scheduler::schedule(Node* target, const SelectorKey& key, std::function<void(float)> fn, float interval) {
    for (auto& t : timers_) {
        if (!t->removed && t->target == target && t->key == key) {
            // Scheduling again changes the interval; the call stays one.
            t->interval = interval;
            t->fn = std::make_shared<const std::function<void(float)>>(std::move(fn));
            return;
        }
    }
    timers_.push_back(std::make_shared<Timer>(
        Timer{target, key, std::make_shared<const std::function<void(float)>>(std::move(fn)), interval}));
    ++timed_[target];
}

void Scheduler::unschedule(Node* target, const SelectorKey& key) {
    auto count = timed_.find(target);
    if (count == timed_.end()) return;
    for (auto& t : timers_) {
        if (t->target == target && t->key == key) {
            t->removed = true;
            --count->second;
        }
    }
    if (count->second == 0) timed_.erase(count);
    std::erase_if(timers_, [](const auto& t) { return t->removed; });
}

void Scheduler::unscheduleAll(Node* target) {
    // Every timer in the list is live: a removed one is erased at once.
    if (!timed_.erase(target)) return;
    for (auto& t : timers_) {
        if (t->target == target) t->removed = true;
    }
    std::erase_if(timers_, [](const auto& t) { return t->removed; });
}

bool Scheduler::isScheduled(const Node* target, const SelectorKey& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->removed && t->target == target && t->key == key; });
}

void Scheduler::update(double dt) {
    std::vector<std::shared_ptr<Timer>> nested;
    auto& snapshot = updating_ ? nested : snapshot_;
    const bool outer = !updating_;
    updating_ = true;
    snapshot.assign(timers_.begin(), timers_.end());
    for (const auto& t : snapshot) {
        if (t->removed || t->target->schedulerPaused_) continue;
        t->elapsed += dt;
        if (t->elapsed + kTimeEpsilon < t->interval) continue;
        const double passed = t->elapsed;
        // Carry the remainder so that the average period is the interval; an
        // interval shorter than a frame simply runs every frame.
        t->elapsed = std::max(0.0, t->elapsed - std::max(t->interval, 0.0));
        if (t->elapsed + kTimeEpsilon >= t->interval) t->elapsed = 0;
        Node* target = t->target;
        target->retain();
        const auto fn = t->fn;
        (*fn)(static_cast<float>(passed));
        target->release();
    }
    if (outer) {
        snapshot_.clear();
        updating_ = false;
    }
}

}  // namespace engine

namespace engine {

bool ActionManager::hasRunning() const {
    for (const auto& e : entries_) {
        if (!e->removed && !e->target->actionsPaused_) return true;
    }
    return false;
}

bool Scheduler::hasRunning() const {
    for (const auto& t : timers_) {
        if (!t->removed && !t->target->schedulerPaused_) return true;
    }
    return false;
}

namespace {
// Under a hidden node nothing shows, whatever changes.
bool hiddenAbove(const Node* node) {
    for (const Node* p = node->getParent(); p; p = p->getParent()) {
        if (!p->isVisible()) return true;
    }
    return false;
}
}  // namespace

double ActionManager::quietTime() const {
    double quiet = Action::kNever;
    for (const auto& e : entries_) {
        if (e->removed || e->target->actionsPaused_) continue;
        const double q = e->action->quietTime();
        if (q >= quiet) continue;
        // The letters of a map that is not shown bounce unseen.
        if (!e->action->callsBack() && hiddenAbove(e->target)) continue;
        quiet = q;
        if (quiet <= 0) break;
    }
    return quiet;
}

double Scheduler::quietTime() const {
    double quiet = Action::kNever;
    for (const auto& t : timers_) {
        if (t->removed || t->target->schedulerPaused_) continue;
        quiet = std::min(quiet, std::max(0.0, t->interval - t->elapsed));
        if (quiet <= 0) break;
    }
    return quiet;
}

}  // namespace engine
