/*
 * Shortens a demangled type name for display, and logs whatever exception a caller has just
 * caught.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace engine {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates this buffer with malloc, so it is freed once copied; after a failure
    // it is null and freeing does nothing.
    std::free(demangled);
    // Drop template arguments' namespaces only at the outer level: "engine::Foo<int>" -> "Foo<int>".
    size_t depth = 0, cut = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

namespace detail {

// Call this inside a catch block: the bare throw rethrows the current exception, and with none
// active it terminates the program.
void ReportHandlerException(const char* where) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Errorf("[{}] Exception in handler: {}", where, e.what());
    } catch (...) {
        Log::Errorf("[{}] Unknown exception in handler", where);
    }
}

}  // namespace detail

}  // namespace engine
