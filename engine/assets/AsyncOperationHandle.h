#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetLocation.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

enum class AsyncOperationStatus : uint8_t { None, Succeeded, Failed };

namespace detail {

// Shared by every copy of a handle.
struct AsyncOperationState : std::enable_shared_from_this<AsyncOperationState> {
    std::string description;  // "key 'X'", for messages
    AsyncOperationStatus status = AsyncOperationStatus::None;
    bool done = false;
    bool released = false;
    size_t stepsDone = 0;
    size_t stepsTotal = 1;
    std::string error;
    std::vector<std::shared_ptr<Object>> assets;  // the results in order; on failure the empty asset, if any
    std::vector<AssetLocation> locations;         // the result of a location lookup
    Ref<GameObject> instance;                     // the result of an instantiation
    std::vector<std::string> held;                // loaded assets this operation holds a reference to
    // Does step `index` of `stepsTotal`; each step is one unit of the per-frame budget.
    std::function<void(AsyncOperationState&, size_t index)> step;
    Event<> completed;
};

// Runs the remaining steps at once (WaitForCompletion).
void CompleteNow(const std::shared_ptr<AsyncOperationState>& state);
// Calls a completion handler of an operation that is already done.
void CallCompletedHandler(const std::function<void()>& call);

template <typename T>
struct PointerList : std::false_type {};
template <typename T>
struct PointerList<std::vector<T*>> : std::true_type {
    using Element = T;
};

}  // namespace detail

// The progress and result of one load by address. Copies share one operation. TResult is the asset
// class (result() gives a T*, null until done or on failure), std::vector<T*> for a label load, or
// std::vector<AssetLocation> for a location lookup. Hand the handle back with AssetLoader::Release
// when the asset is no longer needed.
template <typename TResult>
class AsyncOperationHandle {
    static constexpr bool kList = detail::PointerList<TResult>::value;
    static constexpr bool kLocations = std::is_same_v<TResult, std::vector<AssetLocation>>;
    using State = detail::AsyncOperationState;

  public:
    using Result = std::conditional_t<kList || kLocations, TResult, TResult*>;

    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
    // Any handle converts to the untyped one (AsyncOperationHandle<Object>).
    template <typename U>
    requires(std::is_same_v<TResult, Object> && !std::is_same_v<U, Object>)
        AsyncOperationHandle(const AsyncOperationHandle<U>& other)
        : state_(other.state()) {}

    // The same operation seen with another result type.
    template <typename U>
    AsyncOperationHandle<U> Convert() const {
        return AsyncOperationHandle<U>(state_);
    }

    // False for a default handle and after Release.
    bool IsValid() const { return state_ && !state_->released; }
    AsyncOperationStatus status() const { return state_ ? state_->status : AsyncOperationStatus::None; }
    bool isDone() const { return state_ && state_->done; }
    float percentComplete() const {
        if (!state_) return 0.0f;
        if (state_->done) return 1.0f;
        return state_->stepsTotal ? static_cast<float>(state_->stepsDone) / state_->stepsTotal : 0.0f;
    }
    // Why the operation failed ("[AssetLoader] No asset with key 'X' ..."); empty when it did not.
    const std::string& operationException() const {
        static const std::string none;
        return state_ ? state_->error : none;
    }

    Result result() const {
        if constexpr (kLocations) {
            return state_ ? state_->locations : TResult{};
        } else if constexpr (kList) {
            using T = typename detail::PointerList<TResult>::Element;
            TResult out;
            if (!state_) return out;
            for (const auto& asset : state_->assets) {
                if (auto* t = dynamic_cast<T*>(asset.get())) out.push_back(t);
            }
            return out;
        } else {
            if (!state_) return nullptr;
            if constexpr (std::is_base_of_v<TResult, GameObject>) {
                if (GameObject* go = state_->instance.get()) return go;
            }
            if (state_->assets.empty()) return nullptr;
            return dynamic_cast<TResult*>(state_->assets.front().get());
        }
    }

    // Finishes the load now instead of over the next frames, and gives the result.
    Result WaitForCompletion() {
        if (state_ && !state_->done && !state_->released) detail::CompleteNow(state_);
        return result();
    }

    // Subscribes to the end of the operation; a handler added after the end is called at once.
    class CompletedEvent {
      public:
        using Handler = std::function<void(AsyncOperationHandle)>;
        explicit CompletedEvent(std::shared_ptr<State> state) : state_(std::move(state)) {}

        EventHandle operator+=(Handler handler) {
            if (!state_ || state_->released || !handler) return {};
            if (state_->done) {
                AsyncOperationHandle handle(state_);
                detail::CallCompletedHandler([&] { handler(handle); });
                return {};
            }
            std::weak_ptr<State> weak = state_;
            return state_->completed += [weak, handler = std::move(handler)] {
                if (auto state = weak.lock()) handler(AsyncOperationHandle(state));
            };
        }
        void operator-=(EventHandle& handle) {
            if (state_) state_->completed -= handle;
        }

      private:
        std::shared_ptr<State> state_;
    };
    CompletedEvent completed() const { return CompletedEvent(state_); }

    // `co_await handle;` in a routine resumes once the operation is done (or released).
    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return !state || state->done || state->released; }
        void await_suspend(Routine::Handle h) {
            WaitState wait;
            wait.kind = WaitKind::Until;
            wait.predicate = [weak = std::weak_ptr<State>(state)] {
                auto s = weak.lock();
                return !s || s->done || s->released;
            };
            detail::SetWait(h, std::move(wait));
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

    const std::shared_ptr<State>& state() const { return state_; }
    bool operator==(const AsyncOperationHandle& other) const { return state_ == other.state_; }

  private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
