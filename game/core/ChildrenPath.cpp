/*
 * Logs a one-field record as JSON while its kind is Empty, then sets the kind to Loaded and logs
 * that name as plain text through NameOf.
 */
#include "game/core/ChildrenPath.h"

#include "engine/data/JsonRecord.h"

namespace game {

namespace {

enum class TestKind { Empty, Loaded };

const char* NameOf(TestKind kind) {
    return kind == TestKind::Empty ? "Empty" : "Loaded";
}

struct Test {
    TestKind kind = TestKind::Empty;
    HV_FIELDS(kind)
};

}  // namespace

void ChildrenPath::Start() {
    Test test;
    engine::Log::Infof("[ChildrenPath] {}", engine::ToJsonString(test));
    test.kind = TestKind::Loaded;
    engine::Log::Infof("[ChildrenPath] {}", NameOf(test.kind));
}

}  // namespace game
