/*
 * Runs loads and instantiations as queued operations that are cut into steps. A start call only
 * describes the work and queues it; the frame hook then runs steps, oldest operation first, within
 * a budget per frame, or CompleteNow runs one operation to its end at once. A step finds locations
 * through AssetCatalog, gets the asset from AssetStore and records a hold for the operation, which
 * releasing it gives back. Queue, instance table and budget live in one shared state without
 * locks.
 */
#include "engine/assets/AssetLoader.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"

namespace engine {

namespace {

using State = detail::AsyncOperationState;

constexpr int kDefaultLoadsPerFrame = 32;
// After input, before anything of the frame can look at a handle.
constexpr int kHookOrder = 100;

struct LoaderState {
    // Operations in the order they were started. Finished and released ones may stay until the
    // next Pump.
    std::vector<std::shared_ptr<State>> queue;
    // Instances made by InstantiateAsync, by instance id; their operations hold the templates.
    std::map<int, std::shared_ptr<State>> instances;
    int maxPerFrame = kDefaultLoadsPerFrame;
    // Empty while no frame hook is registered; dropping all operations leaves it as it is.
    LoopHook hook;
};

LoaderState& L() {
    static LoaderState state;
    return state;
}

// Logs and collects errors, one per line, but does not end the operation: Finish still has to run
// before it counts as done.
void Fail(State& state, const std::string& error) {
    Log::Error(error);
    state.error += (state.error.empty() ? "" : "\n") + error;
    state.status = AsyncOperationStatus::Failed;
}

void Finish(State& state) {
    // Set before the handlers run, so that a handler looking at its handle sees a finished
    // operation.
    state.done = true;
    state.stepsDone = state.stepsTotal;
    // A step that set no status and raised no failure counts as success.
    if (state.status == AsyncOperationStatus::None) state.status = AsyncOperationStatus::Succeeded;
    state.completed.Invoke();
    // Handlers fire once; clearing them also frees whatever they captured.
    state.completed.Clear();
}

// Runs at most `budget` steps and returns how many completed, which Pump takes off the frame's
// budget. An operation of 5 steps with a budget of 3 returns 3 and stays open; the next call
// returns 2 and finishes it. The released flag is tested before each step because a step can run
// code that releases its own operation.
size_t RunSteps(const std::shared_ptr<State>& state, size_t budget) {
    size_t used = 0;
    while (!state->done && !state->released && state->stepsDone < state->stepsTotal && used < budget) {
        try {
            state->step(*state, state->stepsDone);
        } catch (...) {
            Fail(*state, fmt::format("[AssetLoader] Loading {} stopped on an exception", state->description));
            // Skips the remaining steps, so the check below finishes the operation and its
            // handlers still hear of the failure.
            state->stepsDone = state->stepsTotal;
            break;
        }
        ++state->stepsDone;
        ++used;
    }
    if (!state->done && !state->released && state->stepsDone >= state->stepsTotal) Finish(*state);
    return used;
}

bool Finished(const std::shared_ptr<State>& state) {
    return state->done || state->released;
}

// The frame hook: finishes queued operations, oldest first, up to the per-frame budget.
void Pump() {
    auto& queue = L().queue;
    // The copy also keeps the loop valid while handlers add to the queue or CompleteNow erases
    // from it.
    if (queue.empty()) return;
    // Operations started by completion handlers wait for the next frame.
    const std::vector<std::shared_ptr<State>> snapshot = queue;
    size_t budget = static_cast<size_t>(L().maxPerFrame);
    for (const auto& state : snapshot) {
        // With a budget of 32 and a label of 40 locations at the front, the first frame ends here
        // after 32 steps; the next one runs the other 8 and has 24 left for later operations.
        if (budget == 0) break;
        if (Finished(state)) continue;
        budget -= RunSteps(state, budget);
    }
    std::erase_if(queue, Finished);
}

void DropOperations() {
    // Handles may outlive the queue. The flag makes them count as released, so no later wait can
    // run their steps.
    for (const auto& state : L().queue) state->released = true;
    L().queue.clear();
    // Forgets the instances without destroying their game objects.
    L().instances.clear();
    L().maxPerFrame = kDefaultLoadsPerFrame;
    AssetStore::Clear();
}

// Nothing is loaded here; even a load that is bound to fail reports it only when its step runs.
std::shared_ptr<State> Enqueue(std::shared_ptr<State> state) {
    L().queue.push_back(state);
    return state;
}

// Loads the chosen location into the operation's results and takes a reference on it. False, with
// `error`, when it fails; the loader's empty asset then stands in the results.
bool LoadChosen(State& state, const AssetStore::Choice& choice, const detail::AssetType& type,
                std::string& error) {
    AssetStore::Acquired acquired = AssetStore::Acquire(choice);
    const AssetLocation& location = *choice.location;
    if (!acquired.error.empty()) {
        error = "[AssetLoader] " + acquired.error;
        // The empty asset is offered only if it has the requested type, since callers cast the
        // results to that type. No hold is taken on it.
        if (acquired.asset && type.isInstance(acquired.asset.get())) state.assets.push_back(acquired.asset);
        return false;
    }
    if (!type.isInstance(acquired.asset.get())) {
        error = fmt::format("[AssetLoader] Key '{}' ({}) loaded as {}, not as {}", location.key,
                            location.kind, ShortTypeName(typeid(*acquired.asset)), type.name);
        return false;
    }
    const std::string id = location.id();
    // Each hold has its id in `held`, and LetGoOfEverything walks that list to give the holds
    // back: the two must be changed together. shared_from_this needs the state to be owned by a
    // shared_ptr, as every start function here makes it.
    AssetStore::Hold(id, state.shared_from_this());
    state.held.push_back(id);
    state.assets.push_back(std::move(acquired.asset));
    return true;
}

// The catalogue is asked when the step runs and not when the load was started, so a key registered
// in between is still found.
void LoadKey(State& state, const std::string& key, const detail::AssetType& type) {
    const std::vector<AssetLocation> locations = AssetCatalog::Locate(key);
    if (locations.empty()) {
        Fail(state, fmt::format("[AssetLoader] No asset with key '{}' in the catalogue", key));
        return;
    }
    std::string whyNot;
    const AssetStore::Choice choice = AssetStore::Choose(locations, type, &whyNot);
    if (!choice) {
        Fail(state, fmt::format("[AssetLoader] Key '{}' has no asset of type {} (found: {})", key, type.name,
                                whyNot));
        return;
    }
    std::string error;
    if (!LoadChosen(state, choice, type, error)) {
        Fail(state, error);
        return;
    }
    state.status = AsyncOperationStatus::Succeeded;
}

// Drops the store's holds and the operation's own pointers; either one left behind could keep an
// asset in use.
void LetGoOfEverything(State& state) {
    for (const auto& id : state.held) AssetStore::LetGo(id, &state);
    state.held.clear();
    state.assets.clear();
}

std::shared_ptr<State> StartInstantiate(std::string_view key, Transform* parent,
                                        std::function<GameObject*(const TemplateAsset&, Transform*)> build) {
    auto state = std::make_shared<State>();
    state->description = fmt::format("an instance of key '{}'", key);
    // The key is copied, as the caller's view may be gone by the time the step runs. The parent is
    // held as a Ref that turns empty when it is destroyed, and hadParent tells that case from a
    // call that never had a parent.
    state->step = [key = std::string(key), parent = Ref<Transform>(parent), hadParent = parent != nullptr,
                   build = std::move(build)](State& st, size_t) {
        LoadKey(st, key, detail::AssetTypeOf<TemplateAsset>());
        if (st.status == AsyncOperationStatus::Failed) return;
        // LoadKey reports success for the template alone; the operation has succeeded only once
        // the instance exists.
        st.status = AsyncOperationStatus::None;
        if (hadParent && !parent) {
            LetGoOfEverything(st);
            Fail(st,
                 fmt::format("[AssetLoader] The parent for an instance of '{}' was destroyed first", key));
            return;
        }
        // The cast relies on LoadKey, which has checked the type and put exactly one asset into
        // the results.
        GameObject* instance = build(static_cast<const TemplateAsset&>(*st.assets.front()), parent.get());
        if (!instance) {
            LetGoOfEverything(st);
            Fail(st, fmt::format("[AssetLoader] Could not build an instance of key '{}'", key));
            return;
        }
        st.instance = instance;
        // The table shares ownership of the operation, so the template stays held while the
        // instance lives even if the caller drops the handle. ReleaseInstance finds the operation
        // through the same entry.
        L().instances[instance->GetInstanceID()] = st.shared_from_this();
        st.status = AsyncOperationStatus::Succeeded;
    };
    return Enqueue(std::move(state));
}

}  // namespace

// Ignores the frame budget: all remaining steps and the completion handlers run inside this call.
// A finished or released operation runs nothing and is only taken out of the queue.
void detail::CompleteNow(const std::shared_ptr<State>& state) {
    RunSteps(state, std::numeric_limits<size_t>::max());
    // Out of the queue at once, so that a handle dropped after the wait leaves no holder behind.
    std::erase(L().queue, state);
}

// An exception is reported and goes no further, so a faulty handler does not break off the code
// that was finishing the operation.
void detail::CallCompletedHandler(const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        detail::ReportHandlerException("AsyncOperationHandle.completed");
    }
}

std::shared_ptr<State> AssetLoader::StartLoad(std::string_view key, const detail::AssetType& type) {
    auto state = std::make_shared<State>();
    state->description = fmt::format("key '{}'", key);
    // The type descriptor is captured by reference and must outlive the operation.
    state->step = [key = std::string(key), &type](State& st, size_t) { LoadKey(st, key, type); };
    return Enqueue(std::move(state));
}

// Loads everything of one type under a label, one location per step, so that a large label spreads
// over several frames. Unlike a load by key, the list of locations is fixed when the call is made.
std::shared_ptr<State> AssetLoader::StartLabelLoad(std::string_view label, const detail::AssetType& type) {
    struct Plan {
        std::string label;
        std::vector<AssetLocation> locations;
        int compatible = 0;
        int loaded = 0;
    };
    auto plan = std::make_shared<Plan>();
    plan->label = label;
    plan->locations = AssetCatalog::Locate(label);

    auto state = std::make_shared<State>();
    state->description = fmt::format("label '{}'", label);
    // At least one step, so that an unknown label still reaches the check that reports it.
    state->stepsTotal = std::max<size_t>(1, plan->locations.size());
    state->step = [plan, &type](State& st, size_t index) {
        if (index < plan->locations.size()) {
            // Locations of other types under the label (a picture's texture beside its sprite) are
            // passed over.
            const std::vector<AssetLocation> one{plan->locations[index]};
            if (const AssetStore::Choice choice = AssetStore::Choose(one, type)) {
                ++plan->compatible;
                std::string error;
                if (LoadChosen(st, choice, type, error)) {
                    ++plan->loaded;
                } else {
                    // Not Fail(), which would mark the whole operation failed while other
                    // locations are still to come.
                    Log::Error(error);
                    st.error += (st.error.empty() ? "" : "\n") + error;
                }
            }
        }
        // Only the last step decides the status. Three pictures make 6 locations; loaded as
        // textures, 3 are compatible, and if one of them is broken the operation succeeds with 2
        // loaded and the error text kept. It fails when nothing loaded.
        if (index + 1 < st.stepsTotal) return;
        if (plan->compatible == 0) {
            Fail(st, fmt::format("[AssetLoader] No asset of type {} with the label or key '{}'", type.name,
                                 plan->label));
        } else {
            st.status = plan->loaded > 0 ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
        }
    };
    return Enqueue(std::move(state));
}

AsyncOperationHandle<GameObject> AssetLoader::InstantiateAsync(std::string_view key, Transform* parent,
                                                               bool worldPositionStays) {
    return AsyncOperationHandle<GameObject>(
        StartInstantiate(key, parent, [worldPositionStays](const TemplateAsset& t, Transform* p) {
            return t.Instantiate(p, worldPositionStays);
        }));
}

AsyncOperationHandle<GameObject> AssetLoader::InstantiateAsync(std::string_view key, const Vector3& position,
                                                               const Quaternion& rotation,
                                                               Transform* parent) {
    return AsyncOperationHandle<GameObject>(
        StartInstantiate(key, parent, [position, rotation](const TemplateAsset& t, Transform* p) {
            return t.Instantiate(position, rotation, p);
        }));
}

AsyncOperationHandle<std::vector<AssetLocation>> AssetLoader::LoadResourceLocationsAsync(
    std::string_view keyOrLabel) {
    // The catalogue is in memory: the lookup is done at once.
    auto state = std::make_shared<State>();
    state->description = fmt::format("locations of '{}'", keyOrLabel);
    state->locations = GetLocations(keyOrLabel);
    // Finished without ever being queued. An unknown key is a success with an empty list, not an
    // error.
    Finish(*state);
    return AsyncOperationHandle<std::vector<AssetLocation>>(std::move(state));
}

std::vector<AssetLocation> AssetLoader::GetLocations(std::string_view keyOrLabel) {
    return AssetCatalog::Locate(keyOrLabel);
}

bool AssetLoader::KeyExists(std::string_view keyOrLabel) {
    return AssetCatalog::KeyExists(keyOrLabel);
}

void AssetLoader::ReleaseOperation(const std::shared_ptr<State>& state) {
    if (!state || state->released) {
        Log::Warning(
            "[AssetLoader] Release of a handle that is not valid (never loaded, or released already)");
        return;
    }
    // Keeps the operation alive while it is taken out of the instance table.
    const std::shared_ptr<State> keep = state;
    // Set first, so that an operation still waiting in the queue runs no further step; Pump
    // removes it later.
    keep->released = true;
    LetGoOfEverything(*keep);
    keep->locations.clear();
    // The entry goes before the object does, so a ReleaseInstance for the same object during its
    // destruction finds nothing and returns false.
    std::erase_if(L().instances, [&](const auto& entry) { return entry.second == keep; });
    if (GameObject* instance = keep->instance.get()) Object::Destroy(instance);
    keep->instance = nullptr;
    keep->completed.Clear();
}

// Gives back a single hold on the asset, not all of them: a second load of the same asset needs a
// release of its own.
void AssetLoader::Release(const Object* asset) {
    if (!AssetStore::ReleaseOne(asset)) {
        Log::Warningf("[AssetLoader] Release of '{}', which no load by address holds",
                      asset ? asset->name() : std::string("null"));
    }
}

// False means the object was not made by InstantiateAsync or has been released already, and it is
// then left untouched.
bool AssetLoader::ReleaseInstance(GameObject* instance) {
    if (!instance) return false;
    auto it = L().instances.find(instance->GetInstanceID());
    if (it == L().instances.end()) return false;
    ReleaseOperation(it->second);
    return true;
}

int AssetLoader::ReleaseUnused() {
    // An instance destroyed by other means (its scene unloaded) no longer needs its template: forget
    // it, so that its operation's reference lapses unless a handle to it is still kept.
    std::erase_if(L().instances, [](const auto& entry) { return !entry.second->instance; });
    // Comes after the table is cleaned, since an entry left there would keep its template in use
    // through this sweep.
    return AssetStore::Sweep();
}

int AssetLoader::ReferenceCount(std::string_view key) {
    int count = 0;
    for (const auto& location : AssetCatalog::Locate(key)) {
        // Locate accepts labels too; without the comparison a name that is also a label would add
        // the holders of other assets.
        if (location.key == key) count += AssetStore::HolderCount(location.id());
    }
    return count;
}

bool AssetLoader::IsLoaded(std::string_view key) {
    const auto locations = AssetCatalog::Locate(key);
    return std::any_of(locations.begin(), locations.end(), [&](const AssetLocation& location) {
        return location.key == key && AssetStore::IsLoaded(location.id());
    });
}

int AssetLoader::pendingCount() {
    // The queue's size would be too high, as finished and released operations remain in it until
    // the next Pump.
    return static_cast<int>(
        std::count_if(L().queue.begin(), L().queue.end(), [](const auto& s) { return !Finished(s); }));
}

void AssetLoader::SetMaxLoadsPerFrame(int count) {
    // Kept at 1 or more: with 0 Pump would never run a step, and a negative number would turn into
    // a huge budget when cast to size_t.
    L().maxPerFrame = std::max(1, count);
}

int AssetLoader::maxLoadsPerFrame() {
    return L().maxPerFrame;
}

void AssetLoader::RegisterLoopHooks() {
    // Calling this again adds no second hook, which would double the work done per frame.
    if (!L().hook) L().hook = PlayerLoop::AddHook(LoopPhase::FrameStart, Pump, kHookOrder);
}

void AssetLoader::UnregisterLoopHooks() {
    PlayerLoop::RemoveHook(L().hook);
    // Cleared so that RegisterLoopHooks can add the hook again. Until then queued operations
    // advance only through CompleteNow.
    L().hook = {};
}

// Leaves an empty catalogue without the default folders, while Restart lets them return on first
// use. The frame hook stays registered in both.
void AssetLoader::Reset() {
    DropOperations();
    AssetCatalog::Reset();
}

void AssetLoader::Restart() {
    DropOperations();
    AssetCatalog::Restart();
}

}  // namespace engine
