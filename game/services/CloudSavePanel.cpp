/*
 * Create builds the card and its controls in code and leaves it hidden until Open shows it and
 * refreshes it. Save and load clicks first ask through the modal, and a yes passes the request to
 * CloudSaveManager. If the manager accepts, waiting_ is set and Update polls busy() until the work
 * ends, then calls Refresh. The panel keeps no copy of the saved game: Refresh reads the store
 * each time.
 */
#include "game/services/CloudSavePanel.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/services/CloudSaveManager.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"

namespace game {

CloudSavePanel* CloudSavePanel::Create(engine::Transform* parent) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* card = UICanvas::SolidPanel(parent);
    card->SetName("CloudSavePanel");
    UICanvas::Place(card, {0.5f, 0.5f}, {0, 0}, {760, 520});
    auto* cloud = card->AddComponent<CloudSavePanel>();
    engine::Text* title =
        UICanvas::Label(card->transform(), UIText("cloud_save", "Cloud Save"), 30, style.accent, true);
    UICanvas::Place(title->gameObject(), {0.5f, 1.0f}, {0, -32}, {680, 40});
    engine::Image* frame = UICanvas::Rectangle(card->transform(), engine::Color(0, 0, 0, 1));
    // 400 x 225 has the same 16:9 shape as the 640 x 360 cover, so the picture stretched over this
    // frame isn't distorted.
    UICanvas::Place(frame->gameObject(), {0.5f, 1.0f}, {0, -84}, {400, 225});
    engine::GameObject* picture = UICanvas::Node("Cover", frame->transform());
    cloud->cover = picture->AddComponent<engine::RawImage>();
    // The picture fills the black frame, which stays visible when Refresh hides the picture.
    static_cast<engine::RectTransform*>(picture->transform())->Stretch();
    engine::Text* text = UICanvas::Label(card->transform(), "", 22, style.text);
    UICanvas::Place(text->gameObject(), {0.5f, 1.0f}, {0, -318}, {680, 36});
    cloud->description = text;
    engine::Button* save =
        engine::DefaultControls::CreateButton(card->transform(), UIText("save_to_cloud", "Save to Cloud"));
    // Offsets of -170 and 170 with widths of 300 leave a gap of 40 between the save and load
    // buttons.
    UICanvas::Place(save->gameObject(), {0.5f, 0.0f}, {-170, 100}, {300, 60});
    save->onClick += [cloud] { cloud->OnClickSave(); };
    engine::Button* load = engine::DefaultControls::CreateButton(
        card->transform(), UIText("load_from_cloud", "Load from Cloud"));
    UICanvas::Place(load->gameObject(), {0.5f, 0.0f}, {170, 100}, {300, 60});
    load->onClick += [cloud] { cloud->OnClickLoad(); };
    engine::Button* close = engine::DefaultControls::CreateButton(card->transform(), UIText("close", "Close"),
                                                                  engine::ButtonLook::Secondary);
    UICanvas::Place(close->gameObject(), {0.5f, 0.0f}, {0, 30}, {220, 50});
    close->onClick += [cloud] { cloud->Close(); };
    cloud->panel = card;
    cloud->saveButton = save;
    cloud->loadButton = load;
    card->SetActive(false);
    return cloud;
}

void CloudSavePanel::Open() {
    if (engine::GameObject* root = panel.get()) root->SetActive(true);
    Refresh();
}

// Only hides the card; a save or load already started in the manager is not cancelled.
void CloudSavePanel::Close() {
    if (engine::GameObject* root = panel.get()) root->SetActive(false);
}

void CloudSavePanel::Refresh() {
    const auto saved = CloudSaveManager::Instance()->Saved();
    // With no saved game the text is cleared, so an earlier description doesn't linger.
    if (engine::Text* text = description.get()) text->SetText(saved ? saved->metadata.description : "");
    engine::RawImage* picture = cover.get();
    // The description is already updated by now, so a lost picture costs only the cover.
    if (!picture) return;
    std::shared_ptr<engine::Texture2D> texture;
    if (saved && !saved->metadata.coverPng.empty()) {
        texture = engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false, "CloudCover");
        // An unreadable cover shows none; the saved game itself is still there.
        if (!texture->LoadImage(saved->metadata.coverPng)) texture.reset();
    }
    // Runs with a null texture too, which drops the previous cover before the picture is hidden.
    picture->SetTexture(texture);
    picture->gameObject()->SetActive(static_cast<bool>(texture));
}

void CloudSavePanel::OnClickSave() {
    // The answer comes after this method has returned, and the panel may be gone by then. The Ref
    // lets the callback test for that, which a captured this could not.
    engine::Ref<CloudSavePanel> self(this);
    Modal::Instance()->CartelYesNo("",
                                   UIText("save_to_cloud_confirm",
                                          "Your local data will be saved to cloud. It will "
                                          "overwrite any other cloud saved game. Are you sure?"),
                                   [self] {
                                       // waiting_ is set only for an accepted request. If the
                                       // manager refuses, there is no work of this panel's to wait
                                       // for.
                                       if (self && CloudSaveManager::Instance()->SaveToCloud())
                                           self->waiting_ = true;
                                   },
                                   {});
}

void CloudSavePanel::OnClickLoad() {
    engine::Ref<CloudSavePanel> self(this);
    Modal::Instance()->CartelYesNo(
        "",
        UIText("load_from_cloud_confirm", "Your local data will be replaced by cloud data. Are you sure?"),
        [self] {
            // Same rule as for a save: a refused load leaves waiting_ unchanged.
            if (self && CloudSaveManager::Instance()->LoadFromCloud()) self->waiting_ = true;
        },
        {});
}

void CloudSavePanel::Update() {
    if (!waiting_ || CloudSaveManager::Instance()->busy()) return;
    // Cleared before the refresh, so the store is read once per finished request and not on every
    // frame. A failed request also refreshes, since busy() tells only that the work has ended.
    waiting_ = false;
    Refresh();
}

}  // namespace game
