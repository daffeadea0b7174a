/*
 * Carries components through awake, enable, disable and destroy, and gives behaviours routines and
 * delayed calls. DoAwake, DoEnable and DoDisable update their flags, and the registry where it
 * applies, before they run the virtual callback through SafeInvoke, so one that throws leaves the
 * bookkeeping complete. Invoke and InvokeRepeating are coroutines under a prefixed name, handed to
 * RoutineScheduler like any other.
 */
#include "engine/core/Component.h"

#include <exception>

#include "engine/core/BehaviourRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

void ReportException(const Object* where, const char* callback) {
    std::string tag = where ? ShortTypeName(typeid(*where)) : std::string("Engine");
    try {
        // Rethrows the exception being handled to sort it by type; with none in flight this would
        // end the program.
        throw;
    } catch (const std::exception& e) {
        Log::Errorf("[{}] Exception in {}: {}", tag, callback, e.what());
    } catch (...) {
        Log::Errorf("[{}] Unknown exception in {}", tag, callback);
    }
}

const std::string& Component::name() const {
    return gameObject_ ? gameObject_->name() : Object::name();
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const {
    return this->tag() == tag;
}

void Component::RefreshActiveAndEnabled() {
    // This caches the product of four inputs, so a change to any of them must be followed by a
    // call here.
    activeAndEnabled_ = gameObject_ && gameObject_->activeInHierarchy() && enabledSelf() && enabledState_;
}

void Component::SetEnabledState(bool on) {
    enabledState_ = on;
    RefreshActiveAndEnabled();
}

void Component::DoAwake() {
    awoken_ = true;
    SafeInvoke(this, "Awake", [this] { Awake(); });
}

void Component::DoEnable() {
    SetEnabledState(true);
    // Registered before OnEnable runs: if that callback disables the behaviour, the nested
    // DoDisable takes it out again. Adding it afterwards would leave a disabled behaviour in the
    // lists.
    if (auto* b = dynamic_cast<Behaviour*>(this)) BehaviourRegistry::Add(b);
    SafeInvoke(this, "OnEnable", [this] { OnEnable(); });
}

void Component::DoDisable() {
    SetEnabledState(false);
    if (auto* b = dynamic_cast<Behaviour*>(this)) BehaviourRegistry::Remove(b);
    SafeInvoke(this, "OnDisable", [this] { OnDisable(); });
}

void Component::MarkPendingDestroy() {
    pendingDestroy_ = true;
}

void Component::DestroyNow() {
    if (!gameObject_) {
        Object::DestroyNow();
        return;
    }
    if (dynamic_cast<Transform*>(this) == gameObject_->transform()) {
        Log::Error("[Engine] A transform cannot be destroyed on its own; destroy its game object.");
        // The refused transform lives on, so it must not stay marked as going.
        pendingDestroy_ = false;
        return;
    }
    // enabledState_ and awoken_ pair the callbacks: OnDisable runs here only if OnEnable did,
    // OnDestroy only after Awake. Removal comes last, so both still find the component attached.
    if (enabledState_) DoDisable();
    if (auto* b = dynamic_cast<Behaviour*>(this)) RoutineScheduler::StopAll(b);
    if (awoken_) SafeInvoke(this, "OnDestroy", [this] { OnDestroy(); });
    gameObject_->RemoveComponent(this);
}

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() {
    // The registry holds raw pointers, so none may outlive the object; after a DoDisable the slots
    // are already -1 and this changes nothing.
    BehaviourRegistry::Remove(this);
    RoutineScheduler::StopAll(this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshActiveAndEnabled();
    // While the object is inactive, not yet awake or being destroyed, only the flags change and no
    // callback runs.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || pendingDestroy_) return;
    if (enabled && !enabledState_) DoEnable();
    if (!enabled && enabledState_) DoDisable();
}

Coroutine Behaviour::StartCoroutine(Routine routine, std::string name) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warningf("[{}] Coroutine couldn't be started because the game object '{}' is inactive.",
                      ShortTypeName(typeid(*this)), this->name());
        return {};
    }
    return RoutineScheduler::Start(this, std::move(routine), std::move(name));
}

void Behaviour::StopCoroutine(const Coroutine& coroutine) {
    RoutineScheduler::Stop(coroutine.id);
}
void Behaviour::StopCoroutine(std::string_view name) {
    RoutineScheduler::StopNamed(this, name);
}
void Behaviour::StopAllCoroutines() {
    RoutineScheduler::StopAll(this);
}

namespace {
// The prefix keeps delayed calls apart from ordinary routines: StopCoroutine("Fire") does not name
// the call made by Invoke("Fire").
constexpr std::string_view kInvokePrefix = "\x01invoke:";

std::string InvokeName(std::string_view name) {
    return std::string(kInvokePrefix) + std::string(name);
}

Routine InvokeRoutine(float delay, float repeat, std::function<void()> call, const Behaviour* owner) {
    co_await WaitForSeconds(delay);
    // With delay 2 and repeat 0.5 the call comes at about 2, 2.5 and 3 seconds and so on, even if
    // it throws; repeat 0 ends after the first.
    while (true) {
        SafeInvoke(owner, "Invoke", call);
        if (repeat <= 0) co_return;
        co_await WaitForSeconds(repeat);
    }
}
}  // namespace

void Behaviour::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
    StartCoroutine(InvokeRoutine(delaySeconds, 0, std::move(call), this), InvokeName(name));
}

void Behaviour::InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                                std::function<void()> call) {
    // InvokeRoutine takes 0 or less to mean a single call, so such a rate is refused rather than
    // quietly run once.
    if (repeatSeconds <= 0) {
        Log::Errorf("[{}] InvokeRepeating needs a repeat rate above 0 ('{}').", ShortTypeName(typeid(*this)),
                    name);
        return;
    }
    StartCoroutine(InvokeRoutine(delaySeconds, repeatSeconds, std::move(call), this), InvokeName(name));
}

void Behaviour::CancelInvoke() {
    // Matching on the prefix ends the delayed calls and leaves the behaviour's other coroutines
    // running.
    RoutineScheduler::StopPrefix(this, kInvokePrefix);
}
void Behaviour::CancelInvoke(std::string_view name) {
    RoutineScheduler::StopNamed(this, InvokeName(name));
}
bool Behaviour::IsInvoking() const {
    return RoutineScheduler::HasPrefix(this, kInvokePrefix);
}
bool Behaviour::IsInvoking(std::string_view name) const {
    return RoutineScheduler::HasNamed(this, InvokeName(name));
}

}  // namespace engine
