/*
 * Gives each object an id and a shared life record, whose pointer is what Ref and IsAlive test.
 * Destroy hands the object to the queue, while DestroyImmediate marks and destroys it within the
 * call. Both the base DestroyNow and the destructor clear the record, which turns references null.
 */
#include "engine/core/Object.h"

#include "engine/core/DestroyQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectsMade.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
int nextInstanceId = 0;
}

Object::Object() : instanceId_(++nextInstanceId), life_(std::make_shared<detail::ObjectLife>()) {
    life_->object = this;
}

int LastInstanceID() {
    return nextInstanceId;
}

Object::Object(std::string name) : Object() {
    name_ = std::move(name);
}

Object::~Object() {
    life_->object = nullptr;
}

void Object::Destroy(Object* object, float delay) {
    if (!IsAlive(object) || object->pendingDestroy_) return;
    if (delay <= 0) {
        object->MarkPendingDestroy();
        DestroyQueue::Add(object, 0);
    } else {
        // Not marked pending yet, so a later Destroy without delay still passes the guard above.
        DestroyQueue::Add(object, Time::timeAsDouble() + delay);
    }
}

void Object::DestroyImmediate(Object* object) {
    if (!IsAlive(object)) return;
    object->MarkPendingDestroy();
    object->DestroyNow();
}

// Shared assets are owned elsewhere: destroying one only makes every Ref to it read null.
void Object::DestroyNow() {
    life_->object = nullptr;
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!IsAlive(object)) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    // A component stands for its game object, and the whole hierarchy moves through its root.
    // Other kinds of object are ignored.
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (!go) return;
    Transform* root = go->transform()->root();
    root->gameObject()->MoveToScene(&SceneManager::persistentScene());
}

void DestroyQueue::CallDestroyNow(Object* object) {
    object->DestroyNow();
}

}  // namespace engine
