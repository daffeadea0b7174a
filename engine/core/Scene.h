#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {

// One loaded scene: it owns its game objects.
class Scene {
  public:
    explicit Scene(std::string name, int buildIndex = -1) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Every component of type T in this scene, in creation order.
    template <typename T>
    void Collect(std::vector<T*>& out, bool includeInactive) const {
        for (auto& go : objects_) {
            if (!go || go->isPendingDestroy()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            for (auto& c : go->components()) {
                if (c->isPendingDestroy()) continue;
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            }
        }
    }

  private:
    friend class GameObject;
    friend class SceneManager;
    friend class Transform;
    friend class Runtime;
    void Adopt(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> Release(GameObject* go);
    void AddRoot(Transform* t, int index = -1);
    void RemoveRoot(Transform* t);
    void DestroyAll();
    // Closes the holes destroyed objects left in `objects_`, when there are enough of them or
    // with `all`; the walks over the list skip them until then.
    void Compact(bool all = false);
    size_t holes_ = 0;

    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
};

enum class LoadSceneMode { Single, Additive };

// The progress of an asynchronous scene load.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    Event<AsyncOperation&> completed;

  private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    int framesLoading_ = 0;
};

// Named scene builders and the loaded scenes. Objects marked DontDestroyOnLoad live in a scene of
// their own that survives loads.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);

    // Within a frame, the switch happens at the end of the frame (the caller may be destroyed by it);
    // outside a frame, at once.
    static void LoadScene(std::string_view name);
    // Progresses over frames; with allowSceneActivation false it waits at 0.9.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    static Scene& GetActiveScene();
    static Scene& persistentScene();
    static std::vector<Scene*> loadedScenes();

    static inline Event<Scene&, LoadSceneMode> sceneLoaded;
    static inline Event<Scene&> sceneUnloaded;

    // Loop hooks.
    static void TickAsyncLoads();
    static void ApplyPendingLoad();
    static void Reset();

  private:
    static void SwitchTo(const std::string& name);
};

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    std::vector<T*> all;
    for (Scene* s : SceneManager::loadedScenes()) {
        s->Collect(all, includeInactive);
        if (!all.empty()) return all.front();
    }
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> all;
    for (Scene* s : SceneManager::loadedScenes()) s->Collect(all, includeInactive);
    return all;
}

}  // namespace engine
