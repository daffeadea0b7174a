/*
 * Empties the list's container, or the object itself when none is set.
 */
#include "game/ui/widgets/UIVerticalList.h"

#include "game/core/ExtensionMethods.h"

namespace game {

void UIVerticalList::Clear() {
    ExtensionMethods::DestroyChildrens(container ? container.get() : transform());
}

}  // namespace game
