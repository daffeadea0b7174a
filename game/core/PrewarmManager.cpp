#include "game/core/PrewarmManager.h"

#include "engine/render/Shader.h"

namespace game {

void ShaderVariantCollection::WarmUp() {
    engine::Shader::WarmupAllShaders();
    ++warmUps_;
}

void PrewarmManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    // The warm-up at creation does not count as the one on request.
    if (svc) svc->WarmUp();
}

engine::Routine PrewarmManager::EnsureWarmedUp(bool forceRewarm) {
    if ((forceRewarm || !_doneOnce) && svc) {
        svc->WarmUp();
        _doneOnce = true;
    }
    co_return;
}

}  // namespace game
