/*
 * Lists the files of the skins folder as buttons and lays the chosen one on a single surface of
 * the truck or trailer. Open takes the surface from the tapped point and notes its present picture
 * and, for the truck's body, its tint. ChangeSkin previews, while Apply and Remove ask first and
 * leave the change and the payment to their confirm handlers. Both handlers set the bought mark
 * before calling Close, which puts the noted look back when the mark is missing. Trailer skins go
 * through TrailerVisuals and the other surfaces through VehicleVisuals, so most steps branch on
 * the surface first.
 */
#include "game/workshop/TallerPaintSkin.h"

#include <filesystem>
#include <system_error>

#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerMessages.h"
#include "game/core/QRN2Manager.h"
#include "game/data/GameOptions.h"
#include "game/presentation/SkinPictureReader.h"
#include "game/presentation/TrailerVisuals.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/workshop/PanelTaller.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/workshop/WorkshopCharge.h"
#include "game/workshop/WorkshopLook.h"
#include "game/world/LevelManager.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr float kBoxHeight = 540.0f;  // canvas units
constexpr float kFileRow = 44.0f;     // canvas units

// Null stands for no truck as well as for a truck without visuals; callers skip their work in both
// cases.
VehicleVisuals* TruckLooks(Vehicle* truck) {
    return truck ? truck->GetComponent<VehicleVisuals>() : nullptr;
}

TrailerVisuals* TrailerLooks(Trailer* trailer) {
    return trailer ? trailer->GetComponent<TrailerVisuals>() : nullptr;
}

// Ties a surface to its wording: the text id with its English text for the panel's title, and a
// plain name for the log.
struct SkinSurface {
    SkinType type;
    const char* textId;
    const char* english;
    const char* name;  // in the restore's log lines
};

// The first row doubles as the fallback of SurfaceOf, so the truck's body must stay on top. A new
// surface needs a row here and a case in Modded.
constexpr SkinSurface kSurfaces[] = {
    {SkinType::Body, "truck_body", "Truck body", "Body"},
    {SkinType::Interior, "cab_interior", "Cab interior", "Interior"},
    {SkinType::Torpedo, "dashboard", "Dashboard", "Torpedo"},
    {SkinType::Parabrisas, "windows", "Windows", "Parabrisas"},
    {SkinType::ChasisItem, "chassis_item", "Chassis item", "ChasisItem"},
    {SkinType::Body_Trailer, "trailer_body", "Trailer body", "TrailerBody"},
};

// Gives the first row for a type not in the table, so callers can use the result without a test.
const SkinSurface& SurfaceOf(SkinType type) {
    for (const SkinSurface& s : kSurfaces)
        if (s.type == type) return s;
    return kSurfaces[0];
}

// The two bodies share one flag name, but truck and trailer each have their own Skins object, so
// the answer depends on whose skins are passed in. A type without a case counts as not modded, and
// closing unpaid then resets it instead of loading a picture.
bool Modded(const Skins& skins, SkinType type) {
    switch (type) {
        case SkinType::Body:
        case SkinType::Body_Trailer:
            return skins.isBodyModded;
        case SkinType::Interior:
            return skins.isInteriorModded;
        case SkinType::Torpedo:
            return skins.isInteriorTorpedoModded;
        case SkinType::Parabrisas:
            return skins.isParabrisasModded;
        case SkinType::ChasisItem:
            return skins.isChasisItemModded;
        default:
            return false;
    }
}

}  // namespace

// Builds the panel on the first call and hands back the same one afterwards. Title, prices and
// file rows are left blank here, because they depend on the tapped point and the moment; Open
// fills them in.
TallerPaintSkin* TallerPaintSkin::Ensure() {
    if (TallerPaintSkin* panel = Existing()) return panel;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* box = WorkshopLook::Box("TallerPaintSkin", kBoxHeight, canvas);
    auto* panel = canvas->AddComponent<TallerPaintSkin>();
    panel->box = box;
    engine::Transform* t = box->transform();
    panel->partToSkin = WorkshopLook::Line(t, "", 22.0f, 28.0f, true);
    engine::ScrollRect* scroll = engine::DefaultControls::CreateScrollView(t);
    UICanvas::Place(scroll->gameObject(), {0.5f, 1.0f}, {0.0f, -66.0f}, {WorkshopLook::kBoxWidth - 32.0f, 230.0f});
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    panel->skinContainer = scroll->content();
    panel->emptyText = WorkshopLook::Line(t, UIText("workshop_no_skins", "No pictures in the skins folder yet."),
                                          130.0f, 20.0f, false, 3);
    panel->bonusImage = WorkshopLook::DiscountMark(t);
    // Despite its name this is a quarter of the box width, the offset of each button to its side.
    // With a box 400 wide it is 100, so the two buttons get offsets of 92 and -92 and a width of
    // 400 / 2 - 28 = 172.
    const float half = WorkshopLook::kBoxWidth / 4.0f;
    const float width = WorkshopLook::kBoxWidth / 2.0f - 28.0f;
    panel->buttonApply = WorkshopLook::SmallButton(t, "", half - 8.0f, 148.0f, width);
    panel->buttonApplyText = WorkshopLook::Label(panel->buttonApply.get());
    panel->buttonApply->onClick += [panel] { panel->Apply(); };
    panel->buttonRemove = WorkshopLook::SmallButton(t, "", -half + 8.0f, 148.0f, width, true);
    panel->buttonRemove->onClick += [panel] { panel->Remove(); };
    WorkshopLook::WideButton(t, UIText("workshop_skins_folder", "Where to put pictures"), 84.0f, false, true)
        ->onClick += [panel] { panel->OnBtnFolder(); };
    WorkshopLook::WideButton(t, UIText("close", "Close"), 20.0f, false, true)->onClick +=
        [panel] { panel->OnClickClose(); };
    return panel;
}

bool TallerPaintSkin::IsOpen() const {
    const engine::GameObject* b = box.get();
    return b && b->activeSelf();
}

// Answers for the surface in skinType, so that must be set first. Open uses it to note the
// starting picture and ChangeSkin to see whether the preview differs from it. Without visuals to
// ask, the path is empty.
std::string TallerPaintSkin::CurrentPath() const {
    if (skinType == SkinType::Body_Trailer) {
        const TrailerVisuals* looks = TrailerLooks(trailer.get());
        return looks ? looks->GetCurrentSkinPath(SkinType::Body_Trailer) : std::string();
    }
    const VehicleVisuals* looks = TruckLooks(vehicle.get());
    return looks ? looks->skins.GetCurrentSkinPath(skinType) : std::string();
}

// Open hides these buttons and Close shows them again, so both calls must stay paired. Without a
// workshop panel it does nothing.
void TallerPaintSkin::ShowWorkshopButtons(bool show) {
    if (PanelTaller* taller = PanelTaller::Existing()) taller->ShowBackAndMode(PanelTaller::kPintarSkinButton, show);
}

void TallerPaintSkin::Open(const PointPartSelector& point) {
    // Opening twice would note a previewed picture as the starting one, and an unpaid closing
    // would then leave it on.
    if (IsOpen()) return;
    // Cleared first because the lookup below sets it only when visuals are found; otherwise the
    // answer from the last surface would remain.
    hasSkinMod = false;
    engine::Log::Info("[TallerPaintSkin] Open Taller Paint Skin");
    if (const LevelManager* level = LevelManager::Existing()) {
        vehicle = level->currentVehicle.get();
        trailer = level->currentTrailer.get();
    }
    if (VehiclePartSelector* selector = VehiclePartSelector::OfLevelTruck()) selector->HidePoints(false);
    // Has to be set before SurfaceOf, CurrentPath and Modded are asked below, as they work from
    // it.
    skinType = point.moddeableSkin.part;
    buyed = false;
    if (engine::GameObject* mark = bonusImage.get()) mark->SetActive(false);
    // Read from disk at each opening, so files added or removed since the last one are taken into
    // account.
    ListLocalSkins();
    box->SetActive(true);
    if (engine::Button* apply = buttonApply.get()) apply->gameObject()->SetActive(false);
    ShowWorkshopButtons(false);
    const QRN2Manager* boot = QRN2Manager::Existing();
    const int base = boot && boot->globalSettings ? boot->globalSettings->priceChangeSkin : 0;
    // Price and discount are held from here until closing, so the label, the question and the
    // payment agree.
    price = WorkshopCharge::HeldServicePrice(base);
    discounted_ = WorkshopCharge::DiscountHeld();
    if (engine::GameObject* mark = bonusImage.get()) mark->SetActive(discounted_);
    if (engine::Text* label = buttonApplyText.get()) label->SetText("<sprite name=money> " + std::to_string(price));
    // Taken straight from the constant, without going through WorkshopCharge, so a held discount
    // does not change it.
    priceRemove = kPriceRemove;
    WorkshopLook::SetLabel(buttonRemove.get(), PlayerMessages::TranslateOr("remove", "Remove") +
                                                   "\n<sprite name=money> " + std::to_string(priceRemove));
    const SkinSurface& surface = SurfaceOf(skinType);
    if (engine::Text* label = partToSkin.get()) label->SetText(UIText(surface.textId, surface.english));
    // Noted before any preview. It serves both as the picture to put back and as the mark that
    // tells ChangeSkin whether something new is on.
    startSkinPath = CurrentPath();
    if (skinType == SkinType::Body_Trailer) {
        if (const TrailerVisuals* looks = TrailerLooks(trailer.get())) hasSkinMod = looks->skins.isBodyModded;
    } else if (const VehicleVisuals* looks = TruckLooks(vehicle.get())) {
        hasSkinMod = Modded(looks->skins, skinType);
        // The truck's body is the one surface whose tint is noted here, and the one Close tints
        // again.
        if (skinType == SkinType::Body) startColor = looks->skins.GetCurrentTintColor(SkinType::Body);
    }
    // Removing is offered just for a surface that came in with a picture. A mere preview does not
    // bring the button up.
    if (engine::Button* remove = buttonRemove.get()) remove->gameObject()->SetActive(hasSkinMod);
}

// Rebuilds the rows from scratch, walking the folder and its subfolders. It runs at opening and
// again when the game regains focus, and it leaves the preview and the prices alone. Files are not
// sorted out by ending: each regular file the walk reaches gets a row.
void TallerPaintSkin::ListLocalSkins() {
    engine::Log::Info("[TallerPaintSkin] Listing local skins.");
    listedFiles.clear();
    if (engine::Transform* list = skinContainer.get())
        for (engine::Transform* child : list->children()) engine::Object::Destroy(child->gameObject());
    const std::string folder = SkinPictureReader::SkinsFolder();
    std::error_code ec;
    engine::Log::Info("[TallerPaintSkin] path: " + folder);
    engine::Log::Info("[TallerPaintSkin] levelDirectoryPath: " + fs::absolute(folder, ec).string());
    std::vector<std::string> files;
    // With the error code passed in, a missing folder is reported in ec instead of thrown. The
    // panel then shows an empty list with its hint text, and folders closed to the player are
    // stepped over.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        engine::Log::Info("[TallerPaintSkin] Can't read skins.");
    } else {
        const fs::recursive_directory_iterator end;
        // Uses increment with an error code because a plain ++ would throw on failure. Files found
        // before the failure stay in the list.
        for (; it != end; it.increment(ec)) {
            if (ec) {
                engine::Log::Info("[TallerPaintSkin] Can't read skins.");
                break;
            }
            // Has its own error code, so trouble with a single file is not taken for a failure of
            // the whole walk. Such a file is left out.
            std::error_code fileError;
            if (it->is_regular_file(fileError)) files.push_back(it->path().string());
        }
    }
    engine::Log::Info("[TallerPaintSkin] filesCount: " + std::to_string(files.size()));
    // Rows follow the order of the directory walk, which the standard leaves open, so it need not
    // be alphabetical.
    for (const std::string& file : files) {
        engine::Log::Info(file);
        // The row shows the bare file name. Two files of the same name in different subfolders
        // look alike, yet each button lays its own, since the click uses the full path.
        engine::Button* button = engine::DefaultControls::CreateButton(skinContainer.get(), fs::path(file).filename().string(),
                                                                       engine::ButtonLook::Secondary);
        button->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(kFileRow);
        if (engine::Text* label = WorkshopLook::Label(button)) UICanvas::FitText(label, 12.0f);
        // The path is captured by value: the local list it comes from is gone once this method
        // returns.
        button->onClick += [this, file] { ChangeSkin(file); };
        listedFiles.push_back(file);
    }
    if (engine::Text* empty = emptyText.get()) empty->gameObject()->SetActive(files.empty());
}

// Does nothing while closed, because Open lists the files anyway.
void TallerPaintSkin::OnApplicationFocus(bool focus) {
    // Pictures copied into the folder meanwhile appear.
    if (focus && IsOpen()) ListLocalSkins();
}

// False means the path was refused, and then the surface, the buttons and the bought mark stay as
// they were. True means the path was accepted; it does not tell whether a picture was really laid,
// as there may be no truck or trailer to take it.
bool TallerPaintSkin::ChangeSkin(const std::string& path) {
    engine::Log::Info(std::string("[TallerPaintSkin] ChangeSkin: ") + SurfaceOf(skinType).name);
    // The path may come from an edited profile or a link: nothing outside the folder is opened.
    if (!SkinPictureReader::IsInSkinsFolder(path)) {
        engine::Log::Warning("[TallerPaintSkin] Not in the skins folder, refused: " + path);
        return false;
    }
    if (skinType == SkinType::Body_Trailer) {
        if (TrailerVisuals* looks = TrailerLooks(trailer.get())) looks->LoadJPGSkin(path, SkinType::Body_Trailer);
    } else if (VehicleVisuals* looks = TruckLooks(vehicle.get())) {
        looks->LoadJPGSkin(path, skinType);
    }
    // Compares what the surface has now with what it had at opening, so picking the original
    // picture again hides the button and nobody pays for no change.
    if (engine::Button* apply = buttonApply.get()) apply->gameObject()->SetActive(CurrentPath() != startSkinPath);
    // A fresh preview is unpaid, so Close has to undo it unless a confirmation follows.
    buyed = false;
    return true;
}

// Changes nothing but the dialog on screen: the picture is already on as a preview, and the money
// moves in OnConfirmApply. A player who can't pay doesn't get the question.
void TallerPaintSkin::Apply() {
    const QRN2Manager* boot = QRN2Manager::Existing();
    if (!boot || !boot->CanBuy(price, true)) return;
    Modal::Instance()->CartelYesNo("", WorkshopCharge::Question("change_bodySkin_question", price, discounted_),
                                   Modal::WhileAlive(this, [](TallerPaintSkin& p) { p.OnConfirmApply(); }), {});
}

void TallerPaintSkin::OnConfirmApply() {
    engine::Log::Info("OnConfirmApply");
    if (engine::Button* apply = buttonApply.get()) apply->gameObject()->SetActive(false);
    // Set before Close, which would otherwise put the old picture back over the one just bought.
    buyed = true;
    if (LevelManager* level = LevelManager::Existing()) level->UpdateProfileTruckAndTrailerData();
    WorkshopCharge::Pay(static_cast<float>(price), true, discounted_);
    Close();
}

// Follows the same path as Apply but with the fixed price, and passes false for the discount so
// the question matches the payment.
void TallerPaintSkin::Remove() {
    const QRN2Manager* boot = QRN2Manager::Existing();
    if (!boot || !boot->CanBuy(priceRemove, true)) return;
    Modal::Instance()->CartelYesNo("", WorkshopCharge::Question("remove_bodySkin_question", priceRemove, false),
                                   Modal::WhileAlive(this, [](TallerPaintSkin& p) { p.OnConfirmRemove(); }), {});
}

// Unlike a bought picture, which is already on as a preview, the removal itself happens here. The
// reset comes before the profile update so that the update finds the bare surface. It also takes
// off a picture that was only being previewed.
void TallerPaintSkin::OnConfirmRemove() {
    engine::Log::Info("Remove skin.");
    if (engine::Button* remove = buttonRemove.get()) remove->gameObject()->SetActive(false);
    // Without this mark Close would load the starting picture again and undo the removal.
    buyed = true;
    if (skinType == SkinType::Body_Trailer) {
        if (TrailerVisuals* looks = TrailerLooks(trailer.get())) looks->ResetSkin(SkinType::Body_Trailer);
    } else if (VehicleVisuals* looks = TruckLooks(vehicle.get())) {
        looks->ResetSkin(skinType);
    }
    if (LevelManager* level = LevelManager::Existing()) level->UpdateProfileTruckAndTrailerData();
    // A fixed price: the workshop discount stays for a service it lowers.
    WorkshopCharge::Pay(static_cast<float>(priceRemove), true, false);
    Close();
}

// Every way out of the panel in this class ends here, paid or not. The guard makes a repeated call
// harmless, so the old look is not restored a second time.
void TallerPaintSkin::Close() {
    if (!IsOpen()) return;
    engine::Log::Info("Close Taller Paint Skin");
    if (VehiclePartSelector* selector = VehiclePartSelector::OfLevelTruck()) {
        // The tapped point gives up its selection before the paint points return, so the player
        // can pick another surface.
        selector->DeselectPoints();
        selector->ShowPaintSkinPoints();
    }
    box->SetActive(false);
    ShowWorkshopButtons(true);
    if (buyed) {
        engine::Log::Info("Compro la skin.");
    } else {
        const SkinSurface& surface = SurfaceOf(skinType);
        const std::string name = surface.name;
        engine::Log::Info("Skin " + name + ". No compro.");
        // Decides the wording of the log line alone; the trailer's body counts here although no
        // tint is put back on it below.
        const bool body = skinType == SkinType::Body || skinType == SkinType::Body_Trailer;
        // Three outcomes are possible without payment: the old picture is loaded again, a bare
        // surface is reset, and a bare truck body also gets its noted tint back.
        if (hasSkinMod) {
            engine::Log::Info("Skin " + name + ". Tenia skin. Aplicando el skin anterior.");
            if (skinType == SkinType::Body_Trailer) {
                if (TrailerVisuals* looks = TrailerLooks(trailer.get())) looks->LoadJPGSkin(startSkinPath, skinType);
            } else if (VehicleVisuals* looks = TruckLooks(vehicle.get())) {
                looks->LoadJPGSkin(startSkinPath, skinType);
            }
        } else {
            engine::Log::Info("Skin " + name + (body ? ". No tenia skin. Aplicando la textura y el color original."
                                                     : ". No tenia skin. Aplicando la textura original."));
            if (skinType == SkinType::Body_Trailer) {
                if (TrailerVisuals* looks = TrailerLooks(trailer.get())) looks->ResetSkin(skinType);
            } else if (VehicleVisuals* looks = TruckLooks(vehicle.get())) {
                looks->ResetSkin(skinType);
                // Comes after the reset so that the noted tint has the last word on the body's
                // colour.
                if (skinType == SkinType::Body) looks->TintBody(startColor);
            }
        }
    }
    // Cleared last, because the restore above still needs it. The next opening notes a new one.
    startSkinPath.clear();
}

void TallerPaintSkin::OnBtnFolder() {
    Modal::Instance()->CartelAdvice("", PlayerMessages::Translate("skin_folder_instruction") + "<br>" +
                                            SkinPictureReader::SkinsFolder() + "/");
}

}  // namespace game
