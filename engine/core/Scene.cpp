/*
 * Keeps the game objects of each scene and switches between scenes built by name. A scene owns its
 * objects in a list where each object stores its own slot, so Release can empty that slot at once
 * and Compact closes the holes later. A load asked for within a frame only leaves its name behind,
 * as does an asynchronous load that has reached 0.9; ApplyPendingLoad then makes the switch
 * through SwitchTo.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"

namespace engine {

Scene::~Scene() {
    DestroyAll();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (Transform* t : roots_) out.push_back(t->gameObject());
    return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
    go->scene_ = this;
    go->sceneIndex_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(go));
}

// Leaves null in the slot, so no other object's index moves. An object of another scene, or one
// released before, gives null.
std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
    if (go->scene_ != this || go->sceneIndex_ < 0) return nullptr;
    std::unique_ptr<GameObject> out = std::move(objects_[go->sceneIndex_]);
    go->sceneIndex_ = -1;
    go->scene_ = nullptr;
    ++holes_;
    return out;
}

void Scene::Compact(bool all) {
    if (holes_ == 0) return;
    // Objects made and destroyed soon after sit at the end: dropping them costs what they were.
    while (!objects_.empty() && !objects_.back()) {
        objects_.pop_back();
        --holes_;
    }
    // A hole further in waits until they make up a quarter of the list, so that a walk over the
    // whole list is paid for by as many destroys as it shifts.
    if (holes_ == 0 || (!all && holes_ * 4 < objects_.size())) return;
    // Survivors slide down in their order and get their new slot numbers, which Release relies on.
    // With 100 slots, 24 holes wait (96 < 100) and 25 are closed.
    size_t out = 0;
    for (auto& go : objects_) {
        if (!go) continue;
        go->sceneIndex_ = static_cast<int>(out);
        objects_[out++] = std::move(go);
    }
    objects_.resize(out);
    holes_ = 0;
}

void Scene::AddRoot(Transform* t, int index) {
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(t);
    } else {
        roots_.insert(roots_.begin() + index, t);
    }
}

void Scene::RemoveRoot(Transform* t) {
    std::erase(roots_, t);
}

void Scene::DestroyAll() {
    // Held by Ref: an OnDestroy may destroy another root before the walk reaches it.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(roots_.size());
    for (Transform* t : roots_) roots.emplace_back(t->gameObject());
    for (const Ref<GameObject>& go : roots) {
        // An earlier OnDestroy may also have moved this root to another scene, which then keeps
        // it.
        if (go && go->scene_ == this) Object::DestroyImmediate(go.get());
    }
    Compact(true);
    loaded_ = false;
}

namespace {

struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::map<std::string, int, std::less<>> buildIndex;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::string pendingLoad;
    std::vector<std::shared_ptr<AsyncOperation>> asyncOps;
};

SceneState& State() {
    static SceneState s;
    return s;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    SceneState& s = State();
    // The right side is evaluated first, so size() does not count the new name yet: the first
    // scene gets 0, the second 1. Registering a name again replaces its builder but keeps its
    // index.
    if (!s.buildIndex.count(name)) s.buildIndex[name] = static_cast<int>(s.buildIndex.size());
    s.builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) {
    return State().builders.count(name) > 0;
}

Scene& SceneManager::GetActiveScene() {
    SceneState& s = State();
    if (!s.active) s.active = std::make_unique<Scene>("Untitled");
    return *s.active;
}

Scene& SceneManager::persistentScene() {
    SceneState& s = State();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return *s.persistent;
}

std::vector<Scene*> SceneManager::loadedScenes() {
    SceneState& s = State();
    std::vector<Scene*> out;
    if (s.active) out.push_back(s.active.get());
    if (s.persistent) out.push_back(s.persistent.get());
    return out;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Errorf("[SceneManager] Scene '{}' couldn't be loaded because it is not registered.", name);
        return;
    }
    if (PlayerLoop::inFrame()) {
        // One name is kept, so the last request in a frame wins.
        State().pendingLoad = std::string(name);
    } else {
        SwitchTo(std::string(name));
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = std::string(name);
    if (!HasScene(name)) {
        Log::Errorf("[SceneManager] Scene '{}' couldn't be loaded because it is not registered.", name);
        // Done from the start, so a caller polling isDone() does not wait for ever.
        op->done_ = true;
        return op;
    }
    State().asyncOps.push_back(op);
    return op;
}

void SceneManager::TickAsyncLoads() {
    SceneState& s = State();
    for (auto& op : s.asyncOps) {
        if (op->done_) continue;
        ++op->framesLoading_;
        // Loading is spread over a few frames so that a loading screen can show its progress.
        op->progress_ = std::min(0.9f, 0.3f * static_cast<float>(op->framesLoading_));
        // Progress runs 0.3, 0.6, 0.9, so the third tick is the first that can ask for the switch.
        // While another load is pending, this one tries again on a later tick.
        if (op->progress_ >= 0.9f && op->allowSceneActivation && s.pendingLoad.empty()) {
            s.pendingLoad = op->sceneName_;
        }
    }
}

void SceneManager::ApplyPendingLoad() {
    SceneState& s = State();
    // Every frame: the scenes as they are, not a list of them. Cheap without destroys.
    if (s.active) s.active->Compact();
    if (s.persistent) s.persistent->Compact();
    if (s.pendingLoad.empty()) return;
    // Taken out before the switch, so that a load requested by a builder or a handler within the
    // frame stays for the next call instead of being wiped.
    std::string name = std::move(s.pendingLoad);
    s.pendingLoad.clear();
    SwitchTo(name);
    std::vector<std::shared_ptr<AsyncOperation>> finished;
    for (auto& op : s.asyncOps) {
        if (!op->done_ && op->sceneName_ == name && op->progress_ >= 0.9f) {
            op->progress_ = 1.0f;
            op->done_ = true;
            finished.push_back(op);
        }
    }
    std::erase_if(s.asyncOps, [](const std::shared_ptr<AsyncOperation>& op) { return op->done_; });
    // Run from a separate list after the erase, since a handler may start another load and so grow
    // asyncOps.
    for (auto& op : finished) op->completed.Invoke(*op);
}

void SceneManager::SwitchTo(const std::string& name) {
    SceneState& s = State();
    auto builder = s.builders.find(name);
    if (builder == s.builders.end()) return;
    if (s.active) {
        Scene& old = *s.active;
        old.DestroyAll();
        // Handlers get the old scene emptied but still alive; the assignment below frees it.
        sceneUnloaded.Invoke(old);
    }
    s.active = std::make_unique<Scene>(name, s.buildIndex[name]);
    Time::levelLoadTime_ = Time::time_;
    Builder build = builder->second;  // the builder may register scenes
    try {
        build(*s.active);
    } catch (...) {
        // A builder that throws leaves the scene active with whatever it had made, and sceneLoaded
        // still runs.
        ReportException(nullptr, ("building scene " + name).c_str());
    }
    sceneLoaded.Invoke(*s.active, LoadSceneMode::Single);
}

void SceneManager::Reset() {
    SceneState& s = State();
    s.pendingLoad.clear();
    s.asyncOps.clear();
    // Both scenes are emptied before either is freed, so an OnDestroy can still reach the other
    // one through this class.
    if (s.active) s.active->DestroyAll();
    if (s.persistent) s.persistent->DestroyAll();
    s.active.reset();
    s.persistent.reset();
    s.builders.clear();
    s.buildIndex.clear();
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
}

}  // namespace engine
