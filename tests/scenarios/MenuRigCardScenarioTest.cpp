// The menu's card of the selected truck and trailer, and the menu's screens as they cover it: the
// card follows the selection with its owned marks, hides under the settings, the licences and the
// maps screen, and comes back with the main menu. The maps screen asks before it deletes a custom
// map and shows the main menu's notice while a map is imported.

#include <filesystem>
#include <fstream>

#include "LevelScenarioFixture.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/VelkorSecurity.h"
#include "game/data/LicenseSpecs.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/jobs/JobMapItemUI.h"
#include "game/ui/jobs/UIJobs.h"
#include "game/ui/jobs/UILicenses.h"
#include "game/ui/menu/MenuHooks.h"
#include "game/ui/menu/MenuManager.h"
#include "game/ui/menu/UIMainMenu.h"
#include "game/ui/menu/WidgetCurrentTruckTrailer.h"
#include "game/ui/settings/UISettings.h"
#include "game/world/AndroidImportManager.h"
#include "game/world/CustomMapsFolder.h"
#include "game/world/LoadMapsMetadata.h"

// Runs the menu with a chosen rig and reads what the rig card and the screens around it show. The
// set-up lets the menu run for thirty frames, then keeps pointers to the menu manager and the
// card. Each case picks a rig, opens screens through the menu or its hooks, and steps a few frames
// before it checks what is visible. The last case goes on into the maps screen: it imports a
// sealed map from a picked folder, waits for the notice to go, and deletes the map through the
// yes/no box.
class MenuRigCard : public LevelScenario {
  protected:
    void SetUp() override {
        LevelScenario::SetUp();
        Frames(30);
        menu = game::MenuManager::Existing();
        ASSERT_NE(menu, nullptr);
        // The true argument finds the card even while it or a parent is inactive.
        card = engine::FindObjectOfType<game::WidgetCurrentTruckTrailer>(true);
        ASSERT_NE(card, nullptr);
    }
    bool CardShown() const {
        return menu->widgetTruckTrailer && menu->widgetTruckTrailer->activeInHierarchy();
    }
    // A missing reference counts as not shown. EXPECT_TRUE therefore also proves that the object
    // exists, while EXPECT_FALSE passes for one that was never built.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    static bool Shown(const engine::Ref<engine::Image>& image) {
        return image && image->gameObject()->activeInHierarchy();
    }
    // The shipped USA-WEST sealed as the map tools seal a custom map, in a folder the player picks.
    std::filesystem::path PickedCustomMap() {
        const std::filesystem::path picked = dir / "usb" / "West Custom";
        std::filesystem::create_directories(picked);
        for (const char* part : {"Meta", "Data", "Jobs"}) {
            // The stream is a temporary that closes at the end of the statement, so each file is
            // complete on disk before the import reads it. Binary mode keeps the sealed bytes
            // unchanged.
            std::ofstream(picked / (std::string("WestCustom_") + part + ".dat"), std::ios::binary)
                << game::VelkorSecurity::Wrap(Shipped(std::string("USA-WEST_") + part));
        }
        return picked;
    }

    game::MenuManager* menu = nullptr;
    game::WidgetCurrentTruckTrailer* card = nullptr;
};

TEST_F(MenuRigCard, TheCardShowsTheSelectedRigWithItsOwnedMarks) {
    // The third row has no trailer: the truck keeps its owned mark, while the trailer's picture
    // and mark stay hidden and its label reads "-". The second row shows both pictures without
    // either mark.
    const struct {
        const char* trailer;
        bool owned;
    } cases[] = {{kCurtain, true}, {kCurtain, false}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.trailer) + (c.owned ? " owned" : " lent"));
        ChooseRig("USA-WEST", kTractor, c.trailer, c.owned);
        game::UIMainMenu::Existing()->Open();
        Frames(2);
        ASSERT_TRUE(CardShown()) << "the main menu shows the card";
        const game::CurrentJobSaveData& job = *player->profile->currentJob;
        const game::TruckSpecs* truck = job.truck->GetSpecs();
        EXPECT_EQ(card->truckLabel->text(), truck->Brand + " " + truck->Model);
        EXPECT_TRUE(Shown(card->truckImage));
        const engine::Transform* drawn = card->truckImage->transform()->Find("Drawn");
        ASSERT_NE(drawn, nullptr);
        EXPECT_FALSE(drawn->children().empty()) << "the catalogue has no truck picture: it is drawn";
        EXPECT_EQ(Shown(card->ownedTruckMark), c.owned);
        const bool trailer = *c.trailer != '\0';
        EXPECT_EQ(Shown(card->trailerImage), trailer);
        EXPECT_EQ(Shown(card->ownedTrailerMark), trailer && c.owned);
        EXPECT_EQ(card->trailerLabel->text(), trailer ? job.trailer->GetSpecs()->Model : "-");
        // The card has shown several rigs by the later turns, so handles kept from an earlier one
        // could push the count above two.
        EXPECT_LE(card->assetsHandle.size(), 2u) << "never more than the two icons";
    }

    // Deselecting the trailer and selling the truck clear the card at once.
    player->DeselectTrailer();
    // No frame is stepped since the trailer was deselected, so the card has to be updated within
    // that call and not by a later frame. The same holds for the truck below.
    EXPECT_FALSE(Shown(card->trailerImage));
    EXPECT_FALSE(Shown(card->ownedTrailerMark));
    EXPECT_EQ(card->trailerLabel->text(), "-");
    player->RemoveTruckFromGame(player->profile->currentJob->truck);
    EXPECT_FALSE(Shown(card->truckImage));
    EXPECT_EQ(card->truckLabel->text(), "-");
}

TEST_F(MenuRigCard, TheCardHidesUnderTheSettingsTheLicencesAndTheMapsScreen) {
    ChooseRig("USA-WEST", kTractor, kCurtain, true);
    game::UIMainMenu* main = game::UIMainMenu::Existing();
    main->Open();
    Frames(2);
    ASSERT_TRUE(CardShown());

    game::MenuHooks::Get().openSettings();
    Frames(2);
    EXPECT_FALSE(CardShown()) << "under the settings";
    game::UISettings::Show()->Close();
    Frames(2);
    EXPECT_TRUE(CardShown()) << "back when the settings close";

    menu->OnClickLicenses();
    Frames(3);
    EXPECT_FALSE(CardShown()) << "under the licences";
    EXPECT_FALSE(main->panelMoney->activeSelf()) << "the balances go too";
    const game::MenuTruckViewer* viewer = game::MenuTruckViewer::Instance();
    ASSERT_NE(viewer, nullptr);
    // Holds both when the stage has no vehicle and when its vehicle is hidden.
    EXPECT_FALSE(viewer->shownVehicle() && viewer->shownVehicle()->gameObject()->activeInHierarchy())
        << "and the turntable's truck";
    menu->OnClickMain();
    Frames(3);
    EXPECT_TRUE(CardShown());
    EXPECT_TRUE(main->panelMoney->activeSelf());

    // The licence is set before the screen opens, because a player without one has no jobs to
    // take.
    player->profile->license = game::DataCatalogue::Find<game::LicenseSpecs>("Rookie");
    menu->OnClickMapAndJobs();
    Frames(3);
    EXPECT_FALSE(CardShown()) << "the jobs screen picks the rig itself while no job is taken";
    EXPECT_FALSE(main->panelMoney->activeSelf());
}

TEST_F(MenuRigCard, TheMapsScreenImportsACustomMapUnderTheNoticeAndDeletesItAfterAYes) {
    namespace fs = std::filesystem;
    ChooseRig("USA-WEST", kTractor, "", true);
    player->profile->license = game::DataCatalogue::Find<game::LicenseSpecs>("Rookie");
    menu->OnClickMapAndJobs();
    Frames(3);
    auto* importer = engine::FindObjectOfType<game::AndroidImportManager>(true);
    ASSERT_NE(importer, nullptr) << "the maps screen carries the import";
    game::UIMainMenu* main = game::UIMainMenu::Existing();
    // One box serves each question of this case, so every box has to be answered before the next
    // one can be read.
    game::Modal* box = game::Modal::Instance();
    // The screen's "+" asks first; choosing opens the folder picker, whose answer comes back here.
    game::UIJobs* jobs = game::UIJobs::Find();
    ASSERT_TRUE(jobs->btnImportMap && jobs->btnImportMap->activeInHierarchy());
    jobs->btnImportMap->GetComponent<engine::Button>()->onClick.Invoke();
    Frames(2);
    ASSERT_TRUE(box->IsShown());
    EXPECT_EQ(box->lastText,
              game::UIText("choose_map_folder_to_install", "Choose the map folder you want to install."));
    // The folder picker is never opened: the question is cancelled, and the call below hands the
    // importer a folder path as the picker's answer.
    box->Buttons().front()->onClick.Invoke();  // cancel
    Frames(2);
    importer->OnActivityResult(PickedCustomMap().string());
    Frames(2);
    EXPECT_TRUE(main->panelImportingMap->activeSelf()) << "the notice shows while the map is copied";
    // The notice has to be up two frames after the answer and gone within five seconds. Without
    // the check before it, this wait would also pass if the notice had never shown.
    ASSERT_TRUE(Until([&] { return !main->panelImportingMap->activeSelf(); }, 5.0f));
    ASSERT_TRUE(box->IsShown()) << "the import tells how it went";
    box->Buttons().back()->onClick.Invoke();
    Frames(2);
    auto* list = engine::FindObjectOfType<game::LoadMapsMetadata>(true);
    ASSERT_EQ(list->buttonsUnOfficial.size(), 1u);
    // A copy, not a reference: the deletion below empties the list, and the folder path is still
    // needed after that.
    const game::MapListEntry entry = list->buttonsUnOfficial.front();
    const fs::path installed = entry.folderPath;
    ASSERT_TRUE(fs::exists(installed));

    // Chosen on the screen, then removed with its button: a yes/no first, and "no" keeps it.
    ASSERT_TRUE(jobs->customList);
    game::JobMapItemUI* item = nullptr;
    // Children without the item component are passed over. The loop keeps the last match, which is
    // the imported map because the list was just found to hold a single custom one.
    for (engine::Transform* child : jobs->customList->children())
        if (auto* found = child->gameObject()->GetComponent<game::JobMapItemUI>()) item = found;
    ASSERT_NE(item, nullptr) << "the imported map is listed on the screen";
    ASSERT_TRUE(item->button);
    // Selecting the map comes before the delete button is looked up, since that button acts on the
    // chosen map.
    item->button->onClick.Invoke();
    Frames(2);
    ASSERT_TRUE(jobs->btnDeleteMap && jobs->btnDeleteMap->activeInHierarchy())
        << "a custom map can be removed";
    engine::Button* remove = jobs->btnDeleteMap->GetComponent<engine::Button>();
    remove->onClick.Invoke();
    Frames(2);
    ASSERT_TRUE(box->IsShown());
    // The answers are picked by position, "no" at the front and "yes" at the back. With a single
    // button both would be the same one, and the "no" step could delete the map.
    ASSERT_EQ(box->Buttons().size(), 2u);
    box->Buttons().front()->onClick.Invoke();  // no
    Frames(2);
    EXPECT_TRUE(fs::exists(installed));
    // The map is still selected after the "no", so the same button asks again without another
    // choice in the list.
    remove->onClick.Invoke();
    Frames(2);
    box->Buttons().back()->onClick.Invoke();  // yes
    Frames(2);
    EXPECT_FALSE(fs::exists(installed));
    // The folder and the list are checked apart: a map gone from the disk but still listed could
    // be chosen with nothing behind it.
    EXPECT_TRUE(list->buttonsUnOfficial.empty());
    EXPECT_TRUE(player->profile->currentJob->isOfficialMap) << "the selection falls back to an official map";
}
