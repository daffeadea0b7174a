#pragma once

#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/Routine.h"

namespace game {

class LoadMapsMetadata;

// The maps screen's import of a custom map: the player picks a map folder (through the platform's
// folder provider) and its three map files are copied into the app's maps folder, checked, and
// listed.
class AndroidImportManager : public engine::Behaviour {
  public:
    engine::Ref<LoadMapsMetadata> loadMapsMetadata;  // the list of the same screen
    std::string targetDirectory;                     // the maps folder, set when an import starts
    // Seconds the importing panel shows before the copy starts.
    float panelDelay = 0.5f;

    // The main menu's importing panel (shown with true, hidden with false).
    static inline std::function<void(bool)> importingPanel;
    // The screen's folder picker: it calls OnActivityResult with the chosen folder's address, or an
    // empty text when the player cancelled.
    static inline std::function<void(AndroidImportManager&)> folderPicker;
    // The screen's two-option box: text, the two option texts, and what the second option does.
    static inline std::function<void(const std::string&, const std::string&, const std::string&,
                                     std::function<void()>)>
        askTwoOptions;

    void OnClickBtnImportMaps();
    void OpenFolderPicker();
    void OnActivityResult(const std::string& uriString);
    engine::Routine CopyFolderFromUri(std::string uriPath);
    // The import's steps without the panel's wait: true when the map was copied, checked and listed.
    bool CopyFolder(const std::string& uriPath);

  private:
    void ShowPanel(bool shown);
};

}  // namespace game
