#include "engine/data/PlayerPrefs.h"

namespace engine {

KeyValueStore& PlayerPrefs::Store() {
    // Never destroyed: a destructor at exit could run after the log is gone. The application calls
    // Close() on its way out.
    static KeyValueStore* store = new KeyValueStore();
    return *store;
}

}  // namespace engine
