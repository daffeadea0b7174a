/*
 * Fills dropdowns, hides or destroys child objects, and puts off scroll and teleport changes to a
 * later point of the frame loop. The deferred work runs as coroutines on QRN2Manager; with no
 * manager present the same change is made at once. The coroutines hold their targets by
 * engine::Ref and test them after the wait, since the object may be gone by then.
 */
#include "game/core/ExtensionMethods.h"

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/QRN2Manager.h"

namespace game {

namespace {

std::vector<engine::Transform*> Children(const engine::Transform* transform) {
    return transform->children();  // a copy: destroying may change the list
}

// The parameters are taken by value because the coroutine resumes after its caller has returned;
// references to the caller's pose could dangle by then.
engine::Routine HandleTeleportAfterFixedUpdate(engine::Ref<engine::Rigidbody> rigidbody, engine::Vector3 pos,
                                               engine::Quaternion rot, std::function<void()> onComplete) {
    engine::Log::Info("[ExtensionMethods-Teleport] Inicia corrutine HandleTeleportAfterFixedUpdate.");
    co_await engine::WaitForFixedUpdate();
    engine::Log::Info("[ExtensionMethods-Teleport] Finalizó la espera del paso de física.");
    // A body destroyed during the wait ends the routine without calling onComplete, so callers
    // must not count on the callback for cleanup.
    if (!rigidbody) {
        engine::Log::Warning("[ExtensionMethods-Teleport] The body was destroyed before it could be moved.");
        co_return;
    }
    rigidbody->transform()->SetPositionAndRotation(pos, rot);
    engine::Log::Info("[ExtensionMethods-Teleport] Posición y rotación aplicadas.");
    if (onComplete) onComplete();
}

engine::Routine HandleHorizontalScrollTo(engine::Ref<engine::ScrollRect> scrollRect, float value) {
    co_await engine::WaitForEndOfFrame();
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(value);
}

}  // namespace

void ExtensionMethods::FillWithEnum(engine::Dropdown& dropdown, std::span<const std::string_view> enumNames) {
    std::vector<std::string> options;
    for (std::string_view name : enumNames) {
        // The skipped name leaves no gap, so an option's index matches its position in enumNames
        // only before "H": the names A, H, B give the options A and B, with B at index 1 instead
        // of 2.
        if (name != "H") options.emplace_back(name);
    }
    FillWithArray(dropdown, options);
}

void ExtensionMethods::FillWithArray(engine::Dropdown& dropdown, const std::vector<std::string>& array) {
    dropdown.ClearOptions();
    dropdown.AddOptions(array);
}

void ExtensionMethods::FillWithArray(engine::Dropdown& dropdown, const std::vector<int>& array) {
    std::vector<std::string> options;
    for (int value : array) options.push_back(std::to_string(value));
    FillWithArray(dropdown, options);
}

void ExtensionMethods::ClearContent(engine::ScrollRect& scrollRect) {
    // A scroll view with no content assigned is left as it is.
    if (engine::RectTransform* content = scrollRect.content()) DestroyChildrens(content);
}

void ExtensionMethods::HorizontalScrollTo(engine::ScrollRect* scrollRect, float value) {
    if (QRN2Manager* host = QRN2Manager::Existing()) {
        host->DoCoroutine(HandleHorizontalScrollTo(scrollRect, value));
    } else if (scrollRect) {
        scrollRect->SetHorizontalNormalizedPosition(value);
    }
}

void ExtensionMethods::TurnOffChildrens(engine::Transform* transform) {
    for (engine::Transform* child : Children(transform)) child->gameObject()->SetActive(false);
}

void ExtensionMethods::DestroyChildrens(engine::Transform* transform) {
    // Destruction waits for the end of the frame, so code that runs right after this can still
    // find the children under their parent. DestroyChildrensImmediate is for callers that need
    // them gone at once.
    for (engine::Transform* child : Children(transform)) engine::Object::Destroy(child->gameObject());
}

void ExtensionMethods::DestroyChildrensImmediate(engine::Transform* transform) {
    for (engine::Transform* child : Children(transform))
        engine::Object::DestroyImmediate(child->gameObject());
}

void ExtensionMethods::TeleportAfterFixedUpdate(engine::Rigidbody* rigidbody, const engine::Vector3& pos,
                                                const engine::Quaternion& rot,
                                                std::function<void()> onComplete) {
    engine::Log::Info("[ExtensionMethods-Teleport] Inicia TeleportAfterFixedUpdate.");
    QRN2Manager* host = QRN2Manager::Existing();
    if (!host) {
        // Only tools and tests run without the bootstrap: move at once rather than not at all.
        engine::Log::Warning("[ExtensionMethods-Teleport] No bootstrap manager to wait on; moving at once.");
        // On this route onComplete runs before the function returns, and even for a null body. On
        // the deferred route it runs after a physics step, and only if the body still exists.
        if (rigidbody) rigidbody->transform()->SetPositionAndRotation(pos, rot);
        if (onComplete) onComplete();
    } else {
        host->DoCoroutine(HandleTeleportAfterFixedUpdate(rigidbody, pos, rot, std::move(onComplete)));
    }
    engine::Log::Info("[ExtensionMethods-Teleport] Finaliza TeleportAfterFixedUpdate.");
}

void ExtensionMethods::TeleportAfterFixedUpdate(engine::Rigidbody* rigidbody, const engine::Vector3& pos,
                                                const engine::Vector3& eulerAngles,
                                                std::function<void()> onComplete) {
    // Turning the angles into a quaternion first lets both overloads share one path and the same
    // rules for onComplete.
    TeleportAfterFixedUpdate(rigidbody, pos, engine::Quaternion::Euler(eulerAngles), std::move(onComplete));
}

}  // namespace game
