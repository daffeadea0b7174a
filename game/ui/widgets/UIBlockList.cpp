/*
 * Clear empties whatever Content returns, so setting the container redirects both methods.
 */
#include "game/ui/widgets/UIBlockList.h"

#include "game/core/ExtensionMethods.h"

namespace game {

engine::Transform* UIBlockList::Content() {
    return container ? container.get() : transform();
}

void UIBlockList::Clear() {
    ExtensionMethods::DestroyChildrens(Content());
}

}  // namespace game
