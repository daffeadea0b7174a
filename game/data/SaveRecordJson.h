#pragma once

// JSON forms of the two kinds of reference held by the save records.

#include <memory>

#include "engine/core/Object.h"
#include "engine/data/JsonRecord.h"

namespace engine {

// Save records are shared objects (an axle holds the very tyre record the inventory handed over).
// A missing one is written as a record of defaults, and reading always leaves one in place, so a
// loaded profile has every nested record.
template <class T>
struct JsonAdapter<std::shared_ptr<T>> {
    static void Write(Json& out, const std::shared_ptr<T>& record) {
        if (record) {
            WriteJsonValue(out, *record);
        } else {
            WriteJsonValue(out, T());
        }
    }
    static bool Read(const Json& in, std::shared_ptr<T>& record, ReadContext& context) {
        if (!record) record = std::make_shared<T>();
        if (in.is_null()) return true;
        return ReadJsonValue(in, *record, context);
    }
};

// A live scene object means nothing in a later run: written as null, never read back.
template <class T>
struct JsonAdapter<Ref<T>> {
    static void Write(Json& out, const Ref<T>&) { out = nullptr; }
    static bool Read(const Json&, Ref<T>&, ReadContext&) { return true; }
};

}  // namespace engine
