#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace engine {
class Text;
}

namespace game {

// The game's own folder picker for the map import on the desktop: the folders of the current
// folder as buttons (a click goes in), "Up", "Choose" for the folder shown and "Cancel". It lists
// and walks folders only through the platform's folder provider.
class FolderListDialog : public engine::Behaviour {
  public:
    static constexpr int kRowsPerPage = 8;

    // Opens the dialog on `start`; `chosen` hears the folder's address, or an empty text on cancel.
    static FolderListDialog* Open(const std::string& start, std::function<void(const std::string&)> chosen);

    const std::string& folder() const { return folder_; }
    const std::vector<std::string>& shownFolders() const { return shown_; }

    void GoInto(const std::string& name);
    void GoUp();
    void NextPage();
    void Choose();
    void Cancel();

  private:
    void Show(const std::string& folder, int page);
    void Finish(const std::string& result);

    std::string folder_;
    int page_ = 0;
    std::vector<std::string> folders_, shown_;
    std::function<void(const std::string&)> chosen_;
    engine::Ref<engine::Text> pathLabel_;
    engine::Ref<engine::Transform> rows_;
};

// Lets the maps screen's import open the dialog.
void RegisterMapScreens();
void UnregisterMapScreens();

}  // namespace game
