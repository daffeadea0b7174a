/*
 * Hands out one shared, read-only style with the header's values, built on first call.
 */
#include "engine/ui/UIStyle.h"

#include "engine/ui/Font.h"

namespace engine {

const UIStyle& UIStyle::Default() {
    static const UIStyle style;
    return style;
}

}  // namespace engine
