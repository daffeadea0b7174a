/*
 * Empties the engine in order: scenes go first, since their objects' OnDestroy handlers may still
 * queue destroys or touch routines, which the next calls clear.
 */
#include "engine/core/Runtime.h"

#include "engine/core/BehaviourRegistry.h"
#include "engine/core/DestroyQueue.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

void Runtime::Reset() {
    SceneManager::Reset();
    DestroyQueue::Clear();
    RoutineScheduler::Clear();
    BehaviourRegistry::Clear();
    PlayerLoop::Reset();
    Time::Reset();
}

}  // namespace engine
