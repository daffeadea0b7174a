#pragma once

namespace engine {

// The instance id of the object made last: while it is unchanged, no object was made.
int LastInstanceID();

}  // namespace engine
