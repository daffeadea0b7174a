#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace engine {
class Text;
}

namespace game {

// The dot and count of a parent menu entry over several child sections. The parent's own notice
// lasts only while one of its children is pending: once none is, the parent is marked seen.
class MenuBadgeAggregator : public engine::Behaviour {
  public:
    std::string parentSectionKey;  // may be empty
    std::vector<std::string> childSectionKeys;
    engine::Ref<engine::GameObject> dot;
    bool includeParentInCount = false;
    bool hideZero = true;
    engine::Ref<engine::Text> countLabel;  // may be absent
    // The pending count, at every refresh.
    engine::Event<int> OnPendingCountChanged;

    void Refresh();
    int GetPendingCount() const;
    void MarkParentSeen();
    void MarkAllChildrenSeen();
    void MarkAllSeen();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    struct Pending {
        int children = 0;  // child keys pending, a key listed twice counting twice
        bool parent = false;
        int total = 0;  // what the label shows
    };
    Pending Count() const;
    void AutoClear();
    bool IsChild(const std::string& key) const;

    std::set<std::string> watch_;
    engine::EventHandle changed_;
    bool started_ = false;
};

}  // namespace game
