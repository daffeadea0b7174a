/*
 * Runs the fleet screen on three pieces of shared state: what the menu viewer has on its stage,
 * garageMode, and the current job in the player's profile. A click in the list loads the vehicle
 * onto the stage first; OnClickSelect then reads it back from there, applies the job and coupling
 * rules, and hands the change to PlayerManager. Selling and deselecting take the same path, with a
 * yes/no question in between where one is needed. RefreshUI redraws from the stage and the job, so
 * it has to run after either of them changes. The events listened to are static, so OnEnable and
 * OnDisable must stay paired.
 */
#include "game/dealer/UIGarage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/PlayerManager.h"
#include "game/core/VehicleGenerator.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"
#include "game/dealer/DealerLook.h"
#include "game/dealer/Diagnosis.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/dealer/ScrollOwnedTrucks.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/jobs/JobsLook.h"
#include "game/ui/menu/MenuVehicleNews.h"
#include "game/ui/translator/Traductor.h"

namespace game {

namespace {

using engine::Log;

constexpr int kSortingOrder = 110;

std::string Text(const char* id) {
    return Traductor::Instance()->Translate(id);
}

void Advice(const char* id) {
    Modal::Instance()->CartelAdvice("", Text(id));
}

// Gives null while there is no manager or it has no profile yet, so a caller with a non-null
// result may read the profile without a further test.
PlayerManager* Player() {
    PlayerManager* player = PlayerManager::Existing();
    return player && player->profile ? player : nullptr;
}

// The pointer is borrowed from the profile and may be null. Fetch it again after a call that can
// change the job, as OnConfirmChangeTruck does after CancelJob, rather than keep the old one.
CurrentJobSaveData* Job() {
    PlayerManager* player = Player();
    return player ? player->profile->currentJob.get() : nullptr;
}

bool JobAccepted() {
    const CurrentJobSaveData* job = Job();
    return job && job->acceptedJob;
}

// A trailer lists the truck types that may pull it, and the truck's type must be among them.
// Unknown specs on either side count as not compatible, and so does an empty list.
bool Pulls(const TrailerSpecs* trailer, const TruckSpecs* truck) {
    if (!trailer || !truck) return false;
    const auto& types = trailer->compatibleTruckType;
    return std::find(types.begin(), types.end(), truck->type) != types.end();
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    DealerLook::Show(go.get(), shown);
}

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    DealerLook::Show(button.get(), shown);
}

}  // namespace

UIGarage* UIGarage::Find() {
    return Existing();  // registered when made
}

// The layout is built once and starts hidden; IsOpen is therefore false, and the event handlers do
// nothing until Open.
void UIGarage::Awake() {
    if (!root_) BuildLayout();
    root_->SetActive(false);
}

// BuildLayout passes ownCanvas_ to ScreenRoot; a canvas held there is a separate object that has
// to be destroyed along with the screen.
void UIGarage::OnDestroy() {
    if (engine::GameObject* canvas = ownCanvas_.get()) engine::Object::Destroy(canvas);
}

// The subscriptions last as long as the component is enabled, not just while the screen is shown,
// hence the IsOpen test in each handler. Without it, a click in the list or a vehicle loaded for
// another screen would change the selection or redraw here. The handles are kept because OnDisable
// needs them to unsubscribe.
void UIGarage::OnEnable() {
    clickTruck_ = ScrollOwnedTrucks::onClickTruck += [this](const std::shared_ptr<TruckSaveData>& truck) {
        if (IsOpen()) OnClickTruck(truck);
    };
    clickTrailer_ = ScrollOwnedTrucks::onClickTrailer +=
        [this](const std::shared_ptr<TrailerSaveData>& trailer) {
            if (IsOpen()) OnClickTrailer(trailer);
        };
    listTrucks_ = ScrollOwnedTrucks::OnClickListTrucks += [this] {
        if (IsOpen()) SetGarageMode(GarageMode::Truck);
    };
    listTrailers_ = ScrollOwnedTrucks::OnClickListTrailers += [this] {
        if (IsOpen()) SetGarageMode(GarageMode::Trailer);
    };
    truckLoaded_ = MenuVehicleNews::OnTruckLoadedForMenu += [this](const TruckSaveData&) {
        if (IsOpen()) RefreshUI();
    };
    trailerLoaded_ = MenuVehicleNews::OnTrailerLoadedForMenu += [this](const TrailerSaveData&) {
        if (IsOpen()) RefreshUI();
    };
    truckRemoved_ = PlayerManager::onRemoveTruckFromGame += [this](const auto&) {
        if (IsOpen()) OnRemoveTruckFromGame();
    };
    // A player set up while the screen is already open brings a new profile, so the whole opening
    // runs again, with the stage reloaded from that player's job and onOpen raised once more.
    playerInit_ = PlayerManager::OnPlayerInitialized += [this] {
        if (IsOpen()) Open();
    };
}

void UIGarage::OnDisable() {
    ScrollOwnedTrucks::onClickTruck -= clickTruck_;
    ScrollOwnedTrucks::onClickTrailer -= clickTrailer_;
    ScrollOwnedTrucks::OnClickListTrucks -= listTrucks_;
    ScrollOwnedTrucks::OnClickListTrailers -= listTrailers_;
    MenuVehicleNews::OnTruckLoadedForMenu -= truckLoaded_;
    MenuVehicleNews::OnTrailerLoadedForMenu -= trailerLoaded_;
    PlayerManager::onRemoveTruckFromGame -= truckRemoved_;
    PlayerManager::OnPlayerInitialized -= playerInit_;
}

bool UIGarage::IsOpen() const {
    return root_ && root_->activeSelf();
}

// Null unless a truck's menu model stands on the stage outside the showroom, so a truck merely on
// offer is never selected or sold from here. The result is the viewer's own shared record, which
// is why callers can compare it with job->truck by pointer.
std::shared_ptr<TruckSaveData> UIGarage::StageTruck() const {
    const MenuTruckViewer* viewer = MenuTruckViewer::Instance();
    if (!viewer || !viewer->ViewedTruckMenu() || viewer->isShowroom()) return nullptr;
    return viewer->ViewedTruckSaveData;
}

std::shared_ptr<TrailerSaveData> UIGarage::StageTrailer() const {
    const MenuTruckViewer* viewer = MenuTruckViewer::Instance();
    if (!viewer || !viewer->ViewedTrailerMenu()) return nullptr;
    return viewer->ViewedTrailerSaveData;
}

// The stage is filled before RefreshUI because the labels and buttons are read from it. Both hooks
// are tested first, as calling an empty std::function throws.
void UIGarage::Open() {
    Log::Info("[UIGarage] Open");
    root_->SetActive(true);
    if (showMoneyPanel) showMoneyPanel(true);
    if (showWidgetTruckTrailer) showWidgetTruckTrailer(true);
    // The stage shows the selected truck, or nothing.
    if (MenuTruckViewer* viewer = MenuTruckViewer::Instance()) {
        const CurrentJobSaveData* job = Job();
        if (job && job->HasTruckSelected()) {
            viewer->LoadTruck(job->truck);
        } else {
            viewer->EmptyViewer();
        }
        viewer->ShowViewer();
    }
    garageMode = GarageMode::Truck;
    RefreshUI();
    onOpen.Invoke();
}

// OnClickInspect hides panelGarageMain while root_ stays active. It is shown again here, or the
// next opening would come up without the list and the buttons.
void UIGarage::Close() {
    if (root_) root_->SetActive(false);
    Show(panelGarageMain, true);
    if (Diagnosis* panel = diagnosis.get()) panel->Close();
    onClose.Invoke();
}

void UIGarage::SetGarageMode(GarageMode mode) {
    garageMode = mode;
    RefreshUI();
}

// ---- Choosing ----

void UIGarage::OnClickTruck(const std::shared_ptr<TruckSaveData>& truck) {
    // The truck has to be on the stage, and the mode set, before OnClickSelect, which takes no
    // argument and reads both. One click in the list thus shows the truck and also tries to select
    // it.
    if (MenuTruckViewer* viewer = MenuTruckViewer::Instance()) {
        viewer->LoadTruck(truck);
        viewer->ShowViewer();
    }
    garageMode = GarageMode::Truck;
    RefreshUI();
    OnClickSelect();
}

void UIGarage::OnClickTrailer(const std::shared_ptr<TrailerSaveData>& trailer) {
    if (MenuTruckViewer* viewer = MenuTruckViewer::Instance()) {
        viewer->LoadTrailer(trailer);
        viewer->ShowViewer();
    }
    garageMode = GarageMode::Trailer;
    RefreshUI();
    OnClickSelect();
}

// Applies the rules for what a click may change. With no accepted job a truck is simply selected;
// during one, another truck may be looked at but only brings a notice, and the job's own truck
// brings nothing. A trailer needs a selected truck, then one that can pull it, then no accepted
// job, and the first rule that fails decides the message.
void UIGarage::OnClickSelect() {
    const CurrentJobSaveData* job = Job();
    if (!job) return;
    if (garageMode == GarageMode::Truck) {
        const std::shared_ptr<TruckSaveData> truck = StageTruck();
        if (!truck) return;
        if (!job->acceptedJob) {
            OnConfirmChangeTruck();
        } else if (job->truck != truck) {
            Advice("only_can_see_but_not_drive");
        }
        return;
    }
    const std::shared_ptr<TrailerSaveData> trailer = StageTrailer();
    if (!trailer) return;
    // This test must stay ahead of the compatibility test, which reads through job->truck.
    if (!job->HasTruckSelected()) {
        Advice("no_truck_to_drive");
    } else if (!Pulls(trailer->GetSpecs(), job->truck->GetSpecs())) {
        Advice("trailer_incompatible_with_truck");
    } else if (!job->acceptedJob) {
        OnConfirmChangeTrailer();
    } else {
        Advice("cancel_current_job_first");
    }
}

void UIGarage::OnConfirmChangeTruck() {
    PlayerManager* player = Player();
    const std::shared_ptr<TruckSaveData> truck = StageTruck();
    if (!player || !truck) return;
    // The truck is selected before the trailer is looked at, so the coupling below is judged
    // against the new truck.
    player->SelectTruck(truck);
    Log::Info("OnConfirmChangeTruck");
    if (JobAccepted()) player->CancelJob();
    CurrentJobSaveData* job = Job();
    if (job && job->HasTrailerSelected()) {
        // A trailer kept from the former truck is no longer coupled, so it is marked as unhooked
        // even when the new truck can pull it. If the new truck's type is not in the trailer's
        // list, the trailer is deselected as well and listeners are told.
        job->trailer->loadHooked = false;
        if (!Pulls(job->trailer->GetSpecs(), truck->GetSpecs())) {
            player->DeselectTrailer();
            player->SaveProfile();
            onClickNoneTrailer.Invoke();
        }
    }
    RefreshUI();
}

void UIGarage::OnConfirmChangeTrailer() {
    PlayerManager* player = Player();
    const std::shared_ptr<TrailerSaveData> trailer = StageTrailer();
    if (!player || !trailer) return;
    // Cancelling comes first, so the trailer chosen on the next line stands whatever the cancel
    // does to the job's selection.
    if (JobAccepted()) player->CancelJob();
    player->SelectTrailer(trailer);
    RefreshUI();
}

// Without an accepted job the vehicle is deselected at once; with one, the player is asked first,
// since going on cancels the job.
void UIGarage::OnClickNone() {
    const char* question = garageMode == GarageMode::Truck ? "if_deselect_truck_job_canceled"
                                                           : "if_deselect_trailer_job_canceled";
    if (JobAccepted()) {
        // The answer comes through a callback that may outlive the screen, so it holds a Ref and
        // tests it instead of capturing a bare this.
        engine::Ref<UIGarage> self(this);
        Modal::Instance()->CartelYesNo("", Text(question),
                                       [self] {
                                           if (UIGarage* garage = self.get()) garage->OnConfirmNone();
                                       },
                                       {});
    } else {
        OnConfirmNone();
    }
    RefreshUI();
}

// Does the deselecting for the current mode. In both modes the job is cancelled before
// SaveProfile, so the saved profile already holds the outcome, and the events are raised after the
// save.
void UIGarage::OnConfirmNone() {
    PlayerManager* player = Player();
    if (!player) return;
    if (garageMode == GarageMode::Truck) {
        Log::Info("OnConfirmNone Truck");
        player->DeselectTruck();
        // A trailer is never kept without a truck.
        player->DeselectTrailer();
        if (JobAccepted()) player->CancelJob();
        player->SaveProfile();
        if (MenuTruckViewer* viewer = MenuTruckViewer::Instance()) viewer->EmptyViewer();
        onClickNoneTruck.Invoke();
    } else {
        Log::Info("OnConfirmNone Trailer");
        player->DeselectTrailer();
        if (JobAccepted()) player->CancelJob();
        player->SaveProfile();
        // The stage is cleared only if a trailer stands on it; a truck on show stays there, since
        // only the trailer was given up.
        if (MenuTruckViewer* viewer = MenuTruckViewer::Instance(); viewer && viewer->ViewedTrailerMenu())
            viewer->EmptyViewer();
        onClickNoneTrailer.Invoke();
    }
    RefreshUI();
    if (MenuTruckViewer* viewer = MenuTruckViewer::Instance()) viewer->ShowViewer();
}

// ---- Selling ----

void UIGarage::OnClickSell() {
    const CurrentJobSaveData* job = Job();
    if (!job) return;
    engine::Ref<UIGarage> self(this);
    // An owned truck on the stage is offered first; the trailer is tried when there is none. The
    // vehicle of an accepted job is refused, compared by record. RefreshUI already hides the
    // button during an accepted job, so this holds the rule for calls that come another way.
    if (const std::shared_ptr<TruckSaveData> truck = StageTruck(); truck && truck->isOwned) {
        if (job->acceptedJob && job->truck == truck) {
            Advice("cancel_current_job_first");
            return;
        }
        const int value = VehicleGenerator::GetTruckUsedValuation(*truck);
        // The callback keeps the record itself, so a yes sells the vehicle the question was about
        // even if another has come onto the stage meanwhile.
        Modal::Instance()->CartelYesNo("", DealerLook::PriceLine(Text("sell_truck_question"), value),
                                       [self, truck] {
                                           if (UIGarage* garage = self.get()) garage->ConfirmSell(truck);
                                       },
                                       {});
    } else if (const std::shared_ptr<TrailerSaveData> trailer = StageTrailer(); trailer && trailer->isOwned) {
        if (job->acceptedJob && job->trailer == trailer) {
            Advice("cancel_current_job_first");
            return;
        }
        const int value = VehicleGenerator::GetTrailerUsedValuation(*trailer);
        Modal::Instance()->CartelYesNo("", DealerLook::PriceLine(Text("sell_trailer_question"), value),
                                       [self, trailer] {
                                           if (UIGarage* garage = self.get()) garage->ConfirmSell(trailer);
                                       },
                                       {});
    }
}

// Ownership is tested again because time passes between the question and the answer. The stage is
// cleared only when it shows this very truck, and before the record leaves the game. There is no
// refresh here: the screen listens for truck removals and redraws in OnRemoveTruckFromGame.
void UIGarage::ConfirmSell(const std::shared_ptr<TruckSaveData>& truck) {
    PlayerManager* player = Player();
    if (!player || !truck || !truck->isOwned) return;
    // The same number the question showed: the valuation is fixed at its first call.
    player->AddMoney(VehicleGenerator::GetTruckUsedValuation(*truck), true);
    if (MenuTruckViewer* viewer = MenuTruckViewer::Instance(); viewer && viewer->ViewedTruckSaveData == truck)
        viewer->EmptyViewer();
    player->RemoveTruckFromGame(truck);
    player->SaveProfile();
}

void UIGarage::ConfirmSell(const std::shared_ptr<TrailerSaveData>& trailer) {
    PlayerManager* player = Player();
    if (!player || !trailer || !trailer->isOwned) return;
    player->AddMoney(VehicleGenerator::GetTrailerUsedValuation(*trailer), true);
    if (MenuTruckViewer* viewer = MenuTruckViewer::Instance();
        viewer && viewer->ViewedTrailerSaveData == trailer)
        viewer->EmptyViewer();
    player->RemoveTrailerFromGame(trailer);
    player->SaveProfile();
    // OnEnable listens for the removal of trucks but not of trailers, so a trailer's sale has to
    // redraw the screen itself.
    RefreshUI();
}

void UIGarage::CancelJobAndConfirmSell(const std::shared_ptr<TruckSaveData>& truck) {
    PlayerManager* player = Player();
    if (!player || !truck) return;
    // Valued before the job goes: a vehicle the company lent is dropped with the job and fetches
    // nothing.
    const bool owned = truck->isOwned;
    const int value = owned ? VehicleGenerator::GetTruckUsedValuation(*truck) : 0;
    player->CancelJob();
    if (!owned) return;
    player->RemoveTruckFromGame(truck);
    player->AddMoney(value, true);
}

// Follows the truck's order: ownership and value are taken while the job still stands, then the
// job is cancelled, and only an owned trailer is removed and paid for. A lent one gets a value of
// 0 and the method ends after the cancel.
void UIGarage::CancelJobAndConfirmSell(const std::shared_ptr<TrailerSaveData>& trailer) {
    PlayerManager* player = Player();
    if (!player || !trailer) return;
    const bool owned = trailer->isOwned;
    const int value = owned ? VehicleGenerator::GetTrailerUsedValuation(*trailer) : 0;
    player->CancelJob();
    if (!owned) return;
    player->RemoveTrailerFromGame(trailer);
    player->AddMoney(value, true);
}

// When the truck that went was the selected one, a trailer may be left selected with nothing to
// pull it, so it is deselected too. The refresh follows in either case, as the stage or the
// buttons may have changed.
void UIGarage::OnRemoveTruckFromGame() {
    const CurrentJobSaveData* job = Job();
    if (job && !job->HasTruckSelected() && job->HasTrailerSelected())
        if (PlayerManager* player = Player()) player->DeselectTrailer();
    RefreshUI();
}

// ---- The screen ----

void UIGarage::RefreshUI() {
    // Both buttons are hidden first, so an empty stage ends with neither. A truck takes precedence
    // over a trailer. An owned truck during an accepted job, for example, can be inspected but not
    // sold, and a lent one can never be sold.
    Show(btnSell, false);
    Show(btnInspect, false);
    const bool job = JobAccepted();
    if (const auto truck = StageTruck()) {
        Show(btnInspect, true);
        Show(btnSell, truck->isOwned && !job);
    } else if (const auto trailer = StageTrailer()) {
        Show(btnInspect, true);
        Show(btnSell, trailer->isOwned && !job);
    }
    RefreshVehicleData();
}

// Everything is blanked before filling, so nothing of the former vehicle stays when the stage is
// empty or holds a trailer, which has no distance row. A vehicle with unknown specs keeps an empty
// name but still shows its other rows.
void UIGarage::RefreshVehicleData() {
    Show(panelDistance, false);
    Show(panelYear, false);
    Show(panelLicense, false);
    if (labelVehicleShowed) labelVehicleShowed->SetText("");
    if (const auto truck = StageTruck()) {
        const TruckSpecs* specs = truck->GetSpecs();
        if (labelVehicleShowed) labelVehicleShowed->SetText(specs ? specs->Brand + " " + specs->Model : "");
        Show(panelDistance, true);
        Show(panelYear, true);
        Show(panelLicense, true);
        if (labelDistance)
            labelDistance->SetText(DealerLook::Distance(truck->oCData ? truck->oCData->totalOdometer : 0));
        if (labelYear) labelYear->SetText(std::to_string(truck->yearModel));
        if (labelLicense) labelLicense->SetText(DealerLook::LicenseOf(*truck));
    } else if (const auto trailer = StageTrailer()) {
        const TrailerSpecs* specs = trailer->GetSpecs();
        if (labelVehicleShowed) labelVehicleShowed->SetText(specs ? specs->Model : "");
        Show(panelYear, true);
        Show(panelLicense, true);
        if (labelYear) labelYear->SetText(std::to_string(trailer->yearModel));
        if (labelLicense) labelLicense->SetText(DealerLook::LicenseOf(*trailer));
    }
}

// The diagnosis panel is fetched at first use and then kept. Only panelGarageMain is hidden, not
// root_, so IsOpen stays true and the screen goes on following events behind the diagnosis.
void UIGarage::OnClickInspect() {
    if (!StageTruck() && !StageTrailer()) return;
    if (!diagnosis) diagnosis = Diagnosis::Ensure();
    if (Diagnosis* panel = diagnosis.get()) panel->Open();
    Show(panelGarageMain, false);
}

// Builds the widgets in code under panelGarageMain, a child of root_, so the garage's own content
// can be hidden as one while the screen still counts as open.
void UIGarage::BuildLayout() {
    const engine::UIStyle& style = engine::UIStyle::Default();
    root_ = JobsLook::ScreenRoot(*this, "Garage", kSortingOrder, ownCanvas_);
    engine::GameObject* main = UICanvas::Node("PanelGarageMain", root_->transform());
    JobsLook::Fill(main);
    panelGarageMain = main;
    engine::Transform* root = main->transform();
    const int secondary = static_cast<int>(engine::ButtonLook::Secondary);

    // The list on the left, above the current-vehicle card.
    engine::GameObject* listPanel = engine::DefaultControls::CreatePanel(root);
    listPanel->SetName("FleetList");
    // The pivot and anchor are both the top left corner, so the offset is measured from there,
    // with negative y going down.
    static_cast<engine::RectTransform*>(listPanel->transform())->SetPivot({0, 1});
    static_cast<engine::RectTransform*>(listPanel->transform())
        ->SetRect({0, 1}, {0, 1}, {24, -96}, {380, 420});
    engine::Transform* l = listPanel->transform();
    auto* scroll = listPanel->AddComponent<ScrollOwnedTrucks>();
    list = scroll;
    // The two toggles are 174 wide and start at 12 and 194, which leaves a gap of 8 between them.
    // Their clicks go to the list component, whose static events then come back to this screen and
    // set the mode.
    scroll->toggleTrucks =
        DealerLook::Button(l, "dealer_trucks", "Trucks", secondary, {0, 1}, {12, -12}, {174, 46});
    scroll->toggleTrucks->onClick += [scroll] { scroll->ClickListTrucks(); };
    scroll->toggleTrailers =
        DealerLook::Button(l, "dealer_trailers", "Trailers", secondary, {0, 1}, {194, -12}, {174, 46});
    scroll->toggleTrailers->onClick += [scroll] { scroll->ClickListTrailers(); };
    engine::ScrollRect* view = engine::DefaultControls::CreateScrollView(l, style);
    // The anchors stretch over the whole panel, so the last pair is added to the panel's size: 380
    // by 420 gives a view of 356 by 336. The shift of 30 down makes room for the toggles above.
    static_cast<engine::RectTransform*>(view->transform())->SetRect({0, 0}, {1, 1}, {0, -30}, {-24, -84});
    view->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll->scrollContent = view->content();

    // The vehicle on the stage, on the right under the balances, clear of the drive button.
    engine::GameObject* info = engine::DefaultControls::CreatePanel(root);
    info->SetName("VehicleInfo");
    static_cast<engine::RectTransform*>(info->transform())->SetPivot({1, 1});
    static_cast<engine::RectTransform*>(info->transform())->SetRect({1, 1}, {1, 1}, {-24, -164}, {360, 380});
    engine::Transform* p = info->transform();
    labelVehicleShowed = JobsLook::Label(p, "", 24, style.text, {0, 1}, {18, -14}, {324, 60}, true, -1);
    // Makes one row with its caption and value, stores the value label through the reference, and
    // returns the box so that RefreshVehicleData can hide the row whole. The rows are 34 high and
    // 38 apart (-84, -122, -160), which leaves 4 between them.
    const auto field = [&](const char* id, const char* english, float y, engine::Ref<engine::Text>& value) {
        engine::GameObject* box = UICanvas::Node(std::string("Panel_") + id, p);
        UICanvas::Place(box, {0, 1}, {18, y}, {324, 34});
        engine::Text* name = JobsLook::Label(box->transform(), UIText(id, english), 16, style.textMuted,
                                             {0, 0.5f}, {0, 0}, {180, 30}, false, -1);
        DealerLook::FollowLanguage(name, id);
        value = JobsLook::Label(box->transform(), "", 18, style.text, {1, 0.5f}, {0, 0}, {144, 30}, true, 1);
        return box;
    };
    panelDistance = field("distance", "Distance", -84, labelDistance);
    panelYear = field("year", "Year", -122, labelYear);
    panelLicense = field("dealer_min_license", "Minimum license", -160, labelLicense);
    // The buttons are stacked from the bottom edge: 52 high at 76 and 136, so 8 remains between
    // the two rows. A taller button needs the upper offset moved as well.
    btnInspect =
        DealerLook::Button(p, "dealer_inspect", "Inspect", secondary, {0.5f, 0}, {0, 136}, {324, 52});
    btnInspect->onClick += [this] { OnClickInspect(); };
    btnNone = DealerLook::Button(p, "none", "None", secondary, {0, 0}, {18, 76}, {158, 52});
    btnNone->onClick += [this] { OnClickNone(); };
    btnSell = DealerLook::Button(p, "dealer_sell", "Sell", static_cast<int>(engine::ButtonLook::Primary),
                                 {1, 0}, {-18, 76}, {158, 52});
    btnSell->onClick += [this] { OnClickSell(); };
}

}  // namespace game
