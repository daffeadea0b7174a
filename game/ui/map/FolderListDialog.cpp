/*
 * Lets the player walk through folders page by page and hands the chosen one to a callback. Open
 * builds the canvas, the fixed buttons and an empty node for the rows, then calls Show, through
 * which all later moves pass as well. Show reads the folder when it differs from the current one,
 * wraps the page number and rebuilds the row buttons. Finish ends the dialog for both outcomes,
 * and RegisterMapScreens connects it to the map import.
 */
#include "game/ui/map/FolderListDialog.h"

#include "engine/core/GameObject.h"
#include "engine/platform/FolderProvider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/world/AndroidImportManager.h"

namespace game {

namespace {

constexpr int kSortingOrder = 90;  // over the menu, under the message box

// The cast is unchecked, so the component must sit on an object whose transform is a
// RectTransform.
engine::RectTransform* RectOf(engine::Component* c) {
    return static_cast<engine::RectTransform*>(c->transform());
}

}  // namespace

FolderListDialog* FolderListDialog::Open(const std::string& start,
                                         std::function<void(const std::string&)> chosen) {
    engine::Canvas* canvas = UICanvas::Create("FolderListDialog", kSortingOrder);
    auto* dialog = canvas->gameObject()->AddComponent<FolderListDialog>();
    dialog->chosen_ = std::move(chosen);
    engine::Transform* root = canvas->transform();
    engine::Image* dim = UICanvas::Rectangle(root, engine::Color(0.02f, 0.03f, 0.04f, 0.8f));
    RectOf(dim)->Stretch();
    engine::Image* panel = UICanvas::Rectangle(root, engine::Color(0.10f, 0.12f, 0.16f, 0.96f), 18);
    UICanvas::Place(panel->gameObject(), {0.5f, 0.5f}, {0, 0}, {900, 640});
    engine::Text* title =
        UICanvas::Label(panel->transform(),
                        UIText("choose_map_folder_to_install", "Choose the map folder you want to install."),
                        26, engine::Color(1, 1, 1), true);
    UICanvas::Place(title->gameObject(), {0.5f, 1.0f}, {0, -40}, {840, 44});
    dialog->pathLabel_ = UICanvas::Label(panel->transform(), "", 18, engine::Color(0.75f, 0.8f, 0.88f));
    UICanvas::Place(dialog->pathLabel_->gameObject(), {0.5f, 1.0f}, {0, -88}, {840, 30});
    engine::GameObject* rows = UICanvas::Node("Rows", panel->transform());
    UICanvas::Place(rows, {0.5f, 1.0f}, {0, -120}, {840, 420});
    dialog->rows_ = rows->transform();
    struct Action {
        const char* id;
        const char* english;
        float x;
        void (FolderListDialog::*act)();
    };
    for (const Action& a : {Action{"up", "Up", -330, &FolderListDialog::GoUp},
                            Action{"more", "More", -110, &FolderListDialog::NextPage},
                            Action{"choose", "Choose", 110, &FolderListDialog::Choose},
                            Action{"cancel", "Cancel", 330, &FolderListDialog::Cancel}}) {
        engine::Button* b =
            engine::DefaultControls::CreateButton(panel->transform(), UIText(a.id, a.english));
        UICanvas::Place(b->gameObject(), {0.5f, 0.0f}, {a.x, 50}, {200, 58});
        // The member pointer is copied into the handler because the action table is gone once the
        // loop ends. The plain dialog pointer relies on these buttons living under the dialog's
        // own canvas.
        b->onClick += [dialog, act = a.act] { (dialog->*act)(); };
    }
    // The folder field is still empty at this point, so a non-empty path counts as a change and
    // Show reads its folders.
    dialog->Show(start.empty() ? engine::FolderProvider::Current().Start() : start, 0);
    return dialog;
}

void FolderListDialog::Show(const std::string& folder, int page) {
    engine::FolderProvider& provider = engine::FolderProvider::Current();
    // Turning a page keeps the list already read. A folder created on disk meanwhile appears after
    // the player leaves this folder and comes back.
    if (folder != folder_) {
        folders_.clear();
        for (const auto& entry : provider.List(folder))
            if (entry.isFolder && !entry.name.starts_with(".")) folders_.push_back(entry.name);
    }
    folder_ = folder;
    // Rounds the page count up and wraps past the last page: 20 folders give (20 + 7) / 8 = 3
    // pages, so asking for page 3 shows page 0 again. An empty folder is handled apart, as its
    // page count of 0 would make the remainder undefined.
    page_ = folders_.empty() ? 0 : page % ((int(folders_.size()) + kRowsPerPage - 1) / kRowsPerPage);
    if (engine::Text* label = pathLabel_.get()) label->SetText(folder_);
    engine::Transform* rows = rows_.get();
    // The old rows are destroyed immediately because the loop that clears them runs until the
    // child count reaches zero.
    if (!rows) return;
    while (rows->childCount() > 0) engine::Object::DestroyImmediate(rows->GetChild(0)->gameObject());
    shown_.clear();
    // Page 1 starts at index 8. The second condition stops after a full page, the first one at the
    // end of a shorter last page.
    for (int i = page_ * kRowsPerPage; i < int(folders_.size()) && int(shown_.size()) < kRowsPerPage; ++i) {
        const std::string name = folders_[std::size_t(i)];
        engine::Button* b = engine::DefaultControls::CreateButton(rows, name, engine::ButtonLook::Secondary);
        // The count of rows already shown gives the position: the first is at -26, the eighth at
        // -26 - 7 * 52 = -390. Rows 46 high leave gaps of 6.
        UICanvas::Place(b->gameObject(), {0.5f, 1.0f}, {0, -26 - 52.0f * float(shown_.size())}, {820, 46});
        b->onClick += [this, name] { GoInto(name); };
        shown_.push_back(name);
    }
}

void FolderListDialog::GoInto(const std::string& name) {
    Show(engine::FolderProvider::Current().Child(folder_, name), 0);
}

void FolderListDialog::GoUp() {
    Show(engine::FolderProvider::Current().Parent(folder_), 0);
}

void FolderListDialog::NextPage() {
    Show(folder_, page_ + 1);
}

void FolderListDialog::Choose() {
    Finish(folder_);
}

void FolderListDialog::Cancel() {
    Finish("");
}

void FolderListDialog::Finish(const std::string& result) {
    // Moved into a local first, so the callback is still at hand after the dialog's object has
    // been given up for destruction.
    auto chosen = std::move(chosen_);
    engine::Object::Destroy(gameObject());
    if (chosen) chosen(result);
}

void RegisterMapScreens() {
    AndroidImportManager::folderPicker = [](AndroidImportManager& importer) {
        // The dialog may outlive the importer, so a Ref is kept in place of the reference. If the
        // importer has gone by the time the player decides, the result is dropped.
        engine::Ref<AndroidImportManager> target;
        target = &importer;
        FolderListDialog::Open("", [target](const std::string& folder) {
            if (AndroidImportManager* live = target.get()) live->OnActivityResult(folder);
        });
    };
}

void UnregisterMapScreens() {
    AndroidImportManager::folderPicker = nullptr;
}

}  // namespace game
