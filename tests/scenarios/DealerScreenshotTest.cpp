// The dealer, the fleet and the diagnosis tabs as the player sees them, in English and in a
// language of long words: a truck on the dealer's stage, a trailer in the fleet, an engine's tabs.

#include <cmath>
#include <string>

#include "LevelScenarioFixture.h"

#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/control/CameraOrbit.h"
#include "game/core/FadeInOutManager.h"
#include "game/core/GameplaySettings.h"
#include "game/core/VehicleGenerator.h"
#include "game/data/LicenseSpecs.h"
#include "game/dealer/Diagnosis.h"
#include "game/dealer/DiagnosisContent.h"
#include "game/dealer/DiagnosisTab.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/dealer/TyreInflatorComponentUI.h"
#include "game/dealer/ScrollOwnedTrucks.h"
#include "game/dealer/UIGarage.h"
#include "game/dealer/UIVehicleStore.h"
#include "game/trailer/Trailer.h"
#include "game/ui/menu/MenuManager.h"
#include "game/ui/menu/WhatsNewPages.h"
#include "game/ui/notices/ToastManager.h"
#include "game/ui/translator/Traductor.h"
#include "tests/OffscreenShots.h"

namespace {

struct Language {
    const char* name;
    game::Languages language;
};

// Under one of the dealer's screens.
bool OnDealerScreen(engine::Transform* t) {
    for (; t; t = t->parent()) {
        const std::string& name = t->gameObject()->name();
        if (name == "VehicleStore" || name == "Garage" || name == "Diagnosis") return true;
    }
    return false;
}

// Every label of the dealer's screens whose one line of text is wider than its box.
std::string Overflowing() {
    std::string out;
    for (engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
        if (!text->gameObject()->activeInHierarchy() || text->text().empty()) continue;
        if (!OnDealerScreen(text->transform())) continue;
        auto* box = static_cast<engine::RectTransform*>(text->transform());
        const float width = box->rect().width;
        // A best-fit label may shrink down to its least size.
        const float shrink = text->resizeTextForBestFit() ? text->resizeTextMinSize() / text->fontSize() : 1.0f;
        if (text->preferredWidth() * shrink > width + 2.0f && text->text().find('\n') == std::string::npos)
            out += "'" + text->text() + "' (" + std::to_string(int(text->preferredWidth())) + " in " +
                   std::to_string(int(width)) + ") ";
    }
    return out;
}

}  // namespace

class DealerScreenshot : public OffscreenSuite<LevelScenario>, public ::testing::WithParamInterface<Language> {
  protected:
    void Settle() {
        game::MenuTruckViewer* viewer = game::MenuTruckViewer::Instance();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(Until([] { return !game::FadeInOutManager::Instance()->coverShown(); }, 3.0f));
        ASSERT_TRUE(Until([] { return !game::ToastManager::I()->isShowing(); }, 6.0f));
        if (auto* news = engine::FindObjectOfType<game::WhatsNewLauncher>();
            news && news->panelWhatsNew && news->panelWhatsNew->activeSelf())
            news->ClosePanel();
        game::Traductor::Instance()->SetLanguage(GetParam().language);
        player->profile->license = game::DataCatalogue::Find<game::LicenseSpecs>("Rookie");
        player->AddMoney(250000 - player->profile->money, false);
        Frames(2);
    }
    // The dealer opened on the settled stage, its held truck's diagnosis open.
    void OpenTheStoresDiagnosis(game::UIVehicleStore*& store, game::Diagnosis*& diagnosis) {
        Settle();
        game::MenuManager::Existing()->OnClickStore();
        store = game::UIVehicleStore::Find();
        ASSERT_TRUE(store && store->IsOpen());
        ASSERT_TRUE(UntilHeld());
        store->OnClickInspect();
        diagnosis = game::Diagnosis::Find();
        ASSERT_TRUE(diagnosis && diagnosis->IsOpen());
    }
    static bool UntilHeld() {
        game::MenuTruckViewer* viewer = game::MenuTruckViewer::Instance();
        return Until([viewer] { return viewer->isHeld(); }, 6.0f);
    }
    std::string File(const char* what) const { return std::string("dealer_") + what + "_" + GetParam().name + ".png"; }
};

TEST_P(DealerScreenshot, TheDealerWithATruckOnTheStage) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    Settle();
    player->profile->bonus->discountShopVehicles = true;
    game::MenuManager::Existing()->OnClickStore();
    game::UIVehicleStore* store = game::UIVehicleStore::Find();
    ASSERT_TRUE(store && store->IsOpen());
    ASSERT_TRUE(UntilHeld());
    Seconds(0.5f);
    auto shot = CaptureShot(File("store"));
    ASSERT_TRUE(shot);
    EXPECT_EQ(Overflowing(), "");
}

TEST_P(DealerScreenshot, TheFleetWithATrailerOnTheStage) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    Settle();
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, kCurtain, true);
    player->profile->storedTrucks = {game::VehicleGenerator::GenerateUsedTruck(*job.truck->GetSpecs())};
    player->profile->storedTrucks.front()->isOwned = true;
    player->SaveProfile();
    game::MenuManager::Existing()->OnClickFleet();
    game::UIGarage* garage = game::UIGarage::Find();
    ASSERT_TRUE(garage && garage->IsOpen());
    garage->list->ClickListTrailers();
    garage->OnClickTrailer(job.trailer);
    game::MenuTruckViewer* viewer = game::MenuTruckViewer::Instance();
    ASSERT_TRUE(viewer->ViewedTrailerMenu());
    ASSERT_TRUE(UntilHeld());
    Seconds(0.5f);
    auto shot = CaptureShot(File("fleet_trailer"));
    ASSERT_TRUE(shot);
    EXPECT_EQ(Overflowing(), "");
}

TEST_P(DealerScreenshot, TheDiagnosisTabsOfAnEngine) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    game::UIVehicleStore* store = nullptr;
    game::Diagnosis* diagnosis = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheStoresDiagnosis(store, diagnosis));
    // The engine's point on the stage's truck, chosen.
    auto* selector = game::MenuTruckViewer::Instance()->ViewedTruckMenu()->GetComponent<game::VehiclePartSelector>();
    ASSERT_NE(selector, nullptr);
    game::PointPartSelector* engine = nullptr;
    for (const auto& point : selector->points)
        if (point && point->type == game::PointPartSelectorType::Engine) engine = point.get();
    ASSERT_TRUE(engine && engine->gameObject()->activeInHierarchy());
    // Every point of the truck, as the diagnosis opens.
    Seconds(1.0f);
    ASSERT_TRUE(CaptureShot(File("points")));
    // The list's Engine button does what a tap on the engine's point does.
    engine::Button* button = nullptr;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject()->name() == "Part_engine_0") button = b;
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    EXPECT_TRUE(engine->IsSelected());
    Seconds(2.5f);  // the cab tilts forward, the camera comes to the engine
    for (int tab = 0; tab < 3; ++tab) {
        diagnosis->ShowTab(tab);
        Seconds(0.3f);
        auto shot = CaptureShot(File(("diagnosis_" + std::to_string(tab)).c_str()));
        ASSERT_TRUE(shot);
        EXPECT_EQ(Overflowing(), "");
    }
    // The truck's front with its cab tilted over the engine and the radiator bared before it, from
    // low at the front quarter, under the cab (from higher, the tilted cab hides the bay).
    ASSERT_EQ(game::MenuTruckViewer::Instance()->ViewedTruckMenu()->hoodToOpen.status, game::HoodStatus::Open);
    // The turntable holds still for the picture, the view being set from the truck's heading.
    game::MenuTruckViewer* viewer = game::MenuTruckViewer::Instance();
    viewer->turnDegreesPerSecond = 0.0f;
    const engine::Transform* stageTruck = viewer->ViewedTruckMenu()->transform();
    const engine::Transform* radiator = stageTruck->FindDeep("Radiador");
    ASSERT_NE(radiator, nullptr);
    const auto* core = radiator->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(core, nullptr);
    const engine::Vector3 nose = stageTruck->forward();
    const float headOn = std::atan2(-nose.x, -nose.z) * 180.0f / 3.14159265f;
    game::CameraOrbit::Instance()->SetCamView(core->bounds().center, 7.0f, engine::Vector3(5, headOn + 55.0f, 0));
    Seconds(2.5f);
    const bool shot = CaptureShot(File("cab_tilted")) != nullptr;
    viewer->turnDegreesPerSecond = game::MenuTruckViewer::kTurnDegreesPerSecond;
    ASSERT_TRUE(shot);
}

// A tyre chosen: its tabs and the stage's inflator under them, mid-way through letting air out.
TEST_P(DealerScreenshot, TheInflatorUnderATyresDiagnosis) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    game::UIVehicleStore* store = nullptr;
    game::Diagnosis* diagnosis = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheStoresDiagnosis(store, diagnosis));
    engine::Button* tyre = nullptr;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject()->name() == "Part_tyre_5") tyre = b;
    ASSERT_NE(tyre, nullptr);
    tyre->onClick.Invoke();
    diagnosis->ShowTab(1);
    game::TyreInflatorComponentUI* inflator = diagnosis->tyreInflator.get();
    ASSERT_TRUE(inflator && inflator->gameObject()->activeInHierarchy());
    Seconds(0.3f);
    ASSERT_TRUE(CaptureShot(File("inflator")));
    EXPECT_EQ(Overflowing(), "");
    for (int i = 0; i < 5; ++i) inflator->OnClickDown();
    inflator->OnClickSet();
    ASSERT_TRUE(inflator->isInflating);
    Seconds(0.5f);
    ASSERT_TRUE(CaptureShot(File("inflator_running")));
}

// The dealer's trailer under the diagnosis: each wheel's tyre and rim to choose, a right rear tyre's
// levels with the inflator.
TEST_P(DealerScreenshot, TheDiagnosisOfATrailersTyre) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    Settle();
    game::MenuManager::Existing()->OnClickStore();
    game::UIVehicleStore* store = game::UIVehicleStore::Find();
    ASSERT_TRUE(store && store->IsOpen());
    store->OnClickTrailers();
    game::MenuTruckViewer* viewer = game::MenuTruckViewer::Instance();
    ASSERT_TRUE(viewer->ViewedTrailerMenu());
    ASSERT_TRUE(UntilHeld());
    store->OnClickInspect();
    game::Diagnosis* diagnosis = game::Diagnosis::Find();
    ASSERT_TRUE(diagnosis && diagnosis->IsOpen());
    const size_t wheels = 2 * store->currentTrailer->axlesData.size();
    engine::Button* tyre = nullptr;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject()->name() == "Part_tyre_" + std::to_string(2 * wheels - 2)) tyre = b;
    ASSERT_NE(tyre, nullptr);
    tyre->onClick.Invoke();
    ASSERT_TRUE(diagnosis->tyreInflator->gameObject()->activeInHierarchy());
    Seconds(0.3f);
    ASSERT_TRUE(CaptureShot(File("trailer_tyre")));
    EXPECT_EQ(Overflowing(), "");
}

INSTANTIATE_TEST_SUITE_P(Languages, DealerScreenshot,
                         ::testing::Values(Language{"English", game::Languages::English},
                                           Language{"German", game::Languages::German}),
                         [](const auto& info) { return std::string(info.param.name); });
