#pragma once

// Walks every field of a data asset, descending into nested records and lists, so that the
// catalogue can resolve references, find the address keys and check values without a list of
// fields of its own. The walker stops at the kinds a data asset holds whole: asset references
// (DataRef, AssetReference), curves and gradients, texts and numbers; the visitor gets each of
// them with its dotted path ("stockAxles[1].tyreR").
//
// With a JSON document beside the record, the walker also reports every field the document leaves
// out (visitor.Missing(path)), so that a file that forgot a value is noticed rather than silently
// given a default.

#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/data/JsonRecord.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "game/data/DataRef.h"

namespace game {

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsDataRef : std::false_type {};
template <class T>
struct IsDataRef<DataRef<T>> : std::true_type {};

template <class T>
inline constexpr bool kWholeValue =
    IsDataRef<T>::value || std::is_base_of_v<engine::AssetReference, T> ||
    std::is_same_v<T, engine::AnimationCurve> || std::is_same_v<T, engine::Gradient>;

// Restores the path's length when it goes out of scope.
class PathMark {
  public:
    explicit PathMark(std::string& path) : path_(path), size_(path.size()) {}
    ~PathMark() { path_.resize(size_); }
    PathMark(const PathMark&) = delete;
    PathMark& operator=(const PathMark&) = delete;

  private:
    std::string& path_;
    size_t size_;
};

}  // namespace detail

// `json` may be null (no document to compare with).
template <class Visitor, class T>
void WalkDataFields(Visitor& visitor, T& value, std::string& path, const engine::Json* json = nullptr) {
    using V = std::remove_const_t<T>;
    if constexpr (detail::IsVector<V>::value) {
        const bool parallel = json && json->is_array() && json->size() == value.size();
        for (size_t i = 0; i < value.size(); ++i) {
            detail::PathMark mark(path);
            path += "[" + std::to_string(i) + "]";
            WalkDataFields(visitor, value[i], path, parallel ? &(*json)[i] : nullptr);
        }
    } else if constexpr (!detail::kWholeValue<V> && engine::JsonRecordType<V>) {
        const bool parallel = json && json->is_object();
        engine::detail::VisitRecordFields(value, [&](const char* name, auto& field) {
            detail::PathMark mark(path);
            if (!path.empty()) path += '.';
            path += name;
            const engine::Json* inner = nullptr;
            if (parallel) {
                const auto it = json->find(name);
                if (it == json->end()) {
                    visitor.Missing(path);
                } else {
                    inner = &*it;
                }
            }
            WalkDataFields(visitor, field, path, inner);
        });
    } else {
        visitor.Leaf(path, value);
    }
}

}  // namespace game
