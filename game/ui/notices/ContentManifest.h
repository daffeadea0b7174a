#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/data/JsonRecord.h"

namespace game {

// One section of the menus with its content version.
struct ContentSectionEntry {
    std::string sectionKey;
    int version = 1;  // content version; a raise shows the section's badges again
    HV_FIELDS(sectionKey, version)
};

// The shipped list of menu sections with new content, each with its content version (a whole
// number, 1 for a new entry). Read from resources/ContentManifest.json.
class ContentManifest : public engine::DataAsset {
  public:
    using SectionEntry = ContentSectionEntry;

    std::vector<SectionEntry> sections;
    HV_FIELDS(sections)

    // The section's version (negative counts as 0), 0 for a key the manifest does not list. A later
    // entry of the same key replaces an earlier one.
    int GetVersion(const std::string& sectionKey) const;

  private:
    mutable std::optional<std::map<std::string, int>> cache_;
};

}  // namespace game
