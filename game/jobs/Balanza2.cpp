/*
 * Runs a truck scale as a sequence of steps, from an empty platform to a shown weight and back.
 * Trigger events track the colliders inside, pick out the truck and its coupled trailer, and start
 * or end a weighing. FixedUpdate rechecks which axles stand on the deck and moves the status on,
 * or back when the driver undoes a step. The Turn methods change status through Enter, and named
 * timers (speech, voice, ticket, weight) do the delayed work. The weight timer runs through the
 * steps until TurnBalanzaOff stops it.
 */
#include "game/jobs/Balanza2.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerMessages.h"
#include "game/jobs/ZoneLooks.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"

namespace game {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kGravity = 9.81f;  // m/s², turns a suspension force into a load

// The display board beside the head of the platform, in canvas pixels and metres per pixel.
constexpr float kBoardPixelsWide = 420.0f, kBoardPixelsHigh = 260.0f, kBoardMetresPerPixel = 0.006f;

// Takes the load from the suspension force: 9810 N gives 1000 kg. A wheel without a collider or
// off the ground counts as 0, and a negative force is cut to 0 so that it cannot lower the total.
float WheelKg(const Wheel& wheel) {
    const engine::WheelCollider* wc = wheel.wc.get();
    engine::WheelHit hit;
    if (!wc || !wc->GetGroundHit(hit)) return 0.0f;
    return std::max(hit.force, 0.0f) / kGravity;
}

// Sets a box by its top-left corner with y counted downwards, so y = 18 becomes -18 on the canvas,
// where up is positive. The object must already have a RectTransform, as the cast is unchecked.
engine::RectTransform* Place(engine::GameObject* go, float x, float y, float w, float h) {
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchors(Vector2(0, 1), Vector2(0, 1));
    rt->SetPivot(Vector2(0, 1));
    rt->SetAnchoredPosition(Vector2(x, -y));
    rt->SetSizeDelta(Vector2(w, h));
    return rt;
}

}  // namespace

const char* BalanzaStatusName(BalanzaStatus status) {
    switch (status) {
        case BalanzaStatus::Off: return "Off";
        case BalanzaStatus::Initializing: return "Initializing";
        case BalanzaStatus::EsperandoRuedas: return "EsperandoRuedas";
        case BalanzaStatus::EsperandoCamionDetenido: return "EsperandoCamionDetenido";
        case BalanzaStatus::EsperandoEngineOff: return "EsperandoEngineOff";
        case BalanzaStatus::EsperandoParkBrake: return "EsperandoParkBrake";
        case BalanzaStatus::ImprimiendoPapel: return "ImprimiendoPapel";
        case BalanzaStatus::Finished: return "Finished";
    }
    return "?";
}

Balanza2* Balanza2::Build(engine::GameObject& placeholder) {
    engine::Transform* root = placeholder.transform();
    ZoneLooks::Paint("PlatformMark", root, Vector3(0, kPlatformHeight + 0.01f, 0), kPlatformHalfX * 2,
                     kPlatformHalfZ * 2, ZoneLooks::kServicePaint);
    auto* trigger = placeholder.AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    // Reaches 0.5 m past the platform on each side and, centred at 2 m, from local height 0 to 4
    // m. It only notices a rig; OnPlatform decides whether a wheel is on the deck.
    trigger->SetSize(Vector3(kPlatformHalfX * 2 + 1.0f, 4.0f, kPlatformHalfZ * 2 + 1.0f));
    trigger->SetCenter(Vector3(0, 2.0f, 0));

    // The board stands left of the platform's head; its face looks back down the platform at the
    // driver who drives in along +z.
    engine::GameObject* board = engine::GameObject::CreateWith<engine::RectTransform>("BalanzaDisplay", root);
    board->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    auto* rt = static_cast<engine::RectTransform*>(board->transform());
    rt->SetPivot(Vector2(0.5f, 0.5f));
    rt->SetSizeDelta(Vector2(kBoardPixelsWide, kBoardPixelsHigh));
    board->transform()->SetLocalPosition(Vector3(-kPlatformHalfX - 1.6f, 3.2f, kPlatformHalfZ + 1.0f));
    // Turns pixels into metres: 420 by 260 pixels become 2.52 by 1.56 m. With its centre 1.6 m out
    // from the platform's side, the board clears it by 0.34 m.
    board->transform()->SetLocalScale(Vector3(kBoardMetresPerPixel, kBoardMetresPerPixel, kBoardMetresPerPixel));
    engine::Image* face = engine::DefaultControls::CreateImage(board->transform(),
                                                               engine::ProceduralSprites::RoundedRect(12),
                                                               engine::Color(0.05f, 0.07f, 0.09f, 1));
    face->SetType(engine::Image::Type::Sliced);
    static_cast<engine::RectTransform*>(face->transform())->Stretch();
    const engine::Color amber(1.0f, 0.72f, 0.2f, 1), paper(0.93f, 0.95f, 0.97f, 1);
    engine::Text* weight = engine::DefaultControls::CreateText(board->transform(), "", engine::UIStyle::Default(),
                                                               64, &amber);
    Place(weight->gameObject(), 20, 18, 300, 90);
    weight->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text* speech = engine::DefaultControls::CreateText(board->transform(), "", engine::UIStyle::Default(),
                                                               30, &paper);
    Place(speech->gameObject(), 20, 120, 380, 124);
    speech->SetAlignment(engine::TextAnchor::UpperLeft);
    auto lamp = [&](float y) {
        engine::Image* image = engine::DefaultControls::CreateImage(
            board->transform(), engine::ProceduralSprites::Circle(64), engine::Color::white());
        Place(image->gameObject(), 340, y, 56, 56);
        return image;
    };

    // The links are filled in only after the component is added, so Awake may run before there are
    // any lamps. The TurnBalanzaOff call at the end is what gives a new station its idle look.
    auto* station = placeholder.AddComponent<Balanza2>();
    station->display_ = board;
    station->uiWeight = weight;
    station->uiOperarioSpeech = speech;
    station->semaforoRedLight = lamp(14);
    station->semaforoGreenLight = lamp(76);
    auto* voice = board->AddComponent<engine::AudioSource>();
    voice->SetSpatialBlend(1.0f);
    voice->SetMinDistance(6.0f);
    voice->SetMaxDistance(60.0f);
    station->audioSource = voice;
    station->TurnBalanzaOff();
    return station;
}

void Balanza2::Awake() {
    if (status == BalanzaStatus::Off) SetLamps(false, false);
}

void Balanza2::OnDestroy() {
    CancelInvoke();
    for (const AssetReferenceAudioClip* clip : {&saludo, &despedida, &frene, &frenoMano, &apagueMotor})
        clip->Unload();
}

std::string Balanza2::Line(std::string_view id) {
    return PlayerMessages::Translate(id);
}

std::string Balanza2::WeightText(float kg) {
    // In the default rounding mode nearbyint takes halves to the even number: 12344.5 shows as
    // 12344 KG and 12345.5 as 12346 KG.
    return std::to_string(static_cast<long long>(std::nearbyint(kg))) + " KG";
}

void Balanza2::SetLamps(bool red, bool green) {
    if (engine::Image* lampRed = semaforoRedLight.get()) lampRed->SetColor(red ? redOn : redOff);
    if (engine::Image* lampGreen = semaforoGreenLight.get()) lampGreen->SetColor(green ? greenOn : greenOff);
}

void Balanza2::ShowTexts(bool show) {
    if (engine::Text* text = uiWeight.get()) text->gameObject()->SetActive(show);
    if (engine::Text* text = uiOperarioSpeech.get()) text->gameObject()->SetActive(show);
}

void Balanza2::SetVoice(const AssetReferenceAudioClip* clip, float firstAfter, bool repeat) {
    // A new request cancels the repeats of the last one.
    CancelInvoke("voice");
    // Stored even when null, so PlayAudio has nothing to play after a silent step. The pointer
    // does not own the clip. A line already being spoken is not cut off here.
    currentAudio = clip;
    if (!clip) return;
    if (repeat)
        InvokeRepeating("voice", firstAfter, kVoiceRepeat, [this] { PlayAudio(); });
    else
        Invoke("voice", firstAfter, [this] { PlayAudio(); });
}

// Listeners are called last here, yet before the rest of the calling Turn method, so they see the
// new status while voice and lamps may still be those of the step before. The voice and weight
// timers are left to the callers.
void Balanza2::Enter(BalanzaStatus next, const char* speechId) {
    status = next;
    engine::Log::Info(std::string("[Balanza2] ") + BalanzaStatusName(next));
    // A line or a ticket still due from the step before would overwrite this step's.
    CancelInvoke("speech");
    CancelInvoke("ticket");
    if (speechId) {
        textoOperario = Line(speechId);
        Invoke("speech", kSpeechDelay, [this] { ActualizarOperarioSpeech(); });
    }
    onStatusEntered.Invoke(this, next);
}

void Balanza2::TurnBalanzaOff() {
    Enter(BalanzaStatus::Off, nullptr);
    ShowTexts(false);
    SetVoice(nullptr, 0, false);
    SetLamps(false, false);
    CancelInvoke("weight");
}

void Balanza2::TurnBalanzaInitializing() {
    Enter(BalanzaStatus::Initializing, nullptr);
    // A new weighing waits for its own ticket.
    papelImpreso = false;
    textoOperario.clear();
    if (engine::Text* text = uiOperarioSpeech.get()) text->SetText("");
    ShowTexts(true);
    SetVoice(&saludo, 1.0f, true);
    SetLamps(true, false);
    InvokeRepeating("weight", 0.0f, kWeightRefresh, [this] { ActualizarPesaje(); });
    // OnTriggerEnter gets here before the truck is registered, so no axles are summed and the
    // board shows 0 KG, wiping the last rig's weight.
    ActualizarPesaje();
}

void Balanza2::TurnBalanzaEsperandoRuedas() {
    // Sets no voice, so the clip chosen before goes on repeating; on arrival that is saludo.
    Enter(BalanzaStatus::EsperandoRuedas, "scale_wheels_on");
}

void Balanza2::TurnBalanzaEsperandoCamionDetenido() {
    Enter(BalanzaStatus::EsperandoCamionDetenido, "scale_stop");
    SetVoice(&frene, kSpeechDelay, true);
}

void Balanza2::TurnBalanzaEsperandoEngineOff() {
    Enter(BalanzaStatus::EsperandoEngineOff, "scale_engine_off");
    SetVoice(&apagueMotor, kSpeechDelay, true);
}

void Balanza2::TurnBalanzaEsperandoParkBrake() {
    Enter(BalanzaStatus::EsperandoParkBrake, "scale_park_brake");
    SetVoice(&frenoMano, kSpeechDelay, true);
}

void Balanza2::TurnBalanzaImprimiendoPapel() {
    Enter(BalanzaStatus::ImprimiendoPapel, "scale_please_wait");
    SetVoice(nullptr, 0, false);
    // Has to come after Enter, which cancels any ticket timer.
    Invoke("ticket", kTicketDelay, [this] { ImprimirPapeletaYMostrar(); });
}

void Balanza2::TurnBalanzaFinished() {
    Enter(BalanzaStatus::Finished, nullptr);
    SetVoice(&despedida, kSpeechDelay, false);
    SetLamps(false, true);
    papelImpreso = true;
}

bool Balanza2::RigAsleep() const {
    const Vehicle* truck = vehicle.get();
    // A truck standing still long enough is put to sleep as a kinematic body.
    return truck && truck->rb && (truck->rb->IsSleeping() || truck->rb->isKinematic());
}

// Sums the axles found on the deck at the last physics step. A total of 0 is shown for a rig that
// is awake but ignored for one at rest: after 18000 KG, a sleeping truck without wheel forces
// still reads 18000 KG.
void Balanza2::ActualizarPesaje() {
    float kg = 0.0f;
    for (int index : alreadyEnteredTruckAxles) kg += TruckAxleKg(index);
    for (int index : alreadyEnteredTrailerAxles) kg += TrailerAxleKg(index);
    // A rig put to rest may report no wheel forces; it weighs what it weighed when it came to rest.
    if (kg <= 0.0f && RigAsleep()) return;
    currentWeight = kg;
    if (engine::Text* text = uiWeight.get()) text->SetText(WeightText(kg));
}

void Balanza2::ActualizarOperarioSpeech() {
    if (engine::Text* text = uiOperarioSpeech.get()) text->SetText(textoOperario);
}

void Balanza2::ImprimirPapeletaYMostrar() {
    ActualizarPesaje();
    textoOperario = Line("scale_your_weight") + " " + WeightText(currentWeight);
    ActualizarOperarioSpeech();
    // FixedUpdate waits for this flag before it moves to Finished. That step has no speech of its
    // own, so the weight stays on the board.
    papelImpreso = true;
    engine::Log::Info("[Balanza2] Ticket: " + WeightText(currentWeight));
}

void Balanza2::PlayAudio() {
    engine::AudioSource* voice = audioSource.get();
    // Leaving while a clip plays keeps the repeats from restarting it. If the clip is not
    // available further down, a repeating request simply tries again next time.
    if (!voice || !currentAudio || voice->isPlaying()) return;
    currentAudio->Load();
    std::shared_ptr<engine::AudioClip> clip = currentAudio->sharedClip();
    if (!clip) return;
    voice->SetClip(std::move(clip));
    voice->Play();
}

int Balanza2::TruckAxleCount() const {
    const Vehicle* truck = vehicle.get();
    return truck ? int(truck->chasis.axles.size()) : 0;
}

int Balanza2::TrailerAxleCount() const {
    const Trailer* coupled = trailer.get();
    return coupled ? int(coupled->axles.size()) : 0;
}

float Balanza2::TruckAxleKg(int index) const {
    const Vehicle* truck = vehicle.get();
    // Indices are gathered in FixedUpdate but also used from a timer, so one that no longer fits
    // the axle list counts as 0 instead of reading past its end.
    if (!truck || index < 0 || index >= int(truck->chasis.axles.size())) return 0.0f;
    const Axle& axle = truck->chasis.axles[std::size_t(index)];
    return WheelKg(axle.leftWheel) + WheelKg(axle.rightWheel);
}

float Balanza2::TrailerAxleKg(int index) const {
    const Trailer* coupled = trailer.get();
    if (!coupled || index < 0 || index >= int(coupled->axles.size())) return 0.0f;
    const TrailerAxle& axle = coupled->axles[std::size_t(index)];
    return WheelKg(axle.leftWheel) + WheelKg(axle.rightWheel);
}

bool Balanza2::OnPlatform(const Vector3& worldPoint) const {
    // Compared in the station's own space, so the station may face any way. Sideways there is 0.6
    // m to spare and lengthways none; the height may lie from 0.5 m below the local origin to 0.5
    // m above the deck.
    const Vector3 local = transform()->InverseTransformPoint(worldPoint);
    return std::fabs(local.x) <= kPlatformHalfX + 0.6f && std::fabs(local.z) <= kPlatformHalfZ &&
           local.y > -0.5f && local.y < kPlatformHeight + 0.5f;
}

// An axle is on the platform when both its wheels stand on the deck.
void Balanza2::RefreshEnteredAxles() {
    auto standsOn = [this](const Wheel& left, const Wheel& right) {
        for (const Wheel* wheel : {&left, &right}) {
            engine::WheelHit hit;
            if (!wheel->wc || !wheel->wc->GetGroundHit(hit) || !OnPlatform(hit.point)) return false;
        }
        return true;
    };
    // Rebuilt from nothing at each call, so an axle that rolls off drops out by itself. One wheel
    // in the air or off the deck is enough to leave its axle out.
    alreadyEnteredTruckAxles.clear();
    alreadyEnteredTrailerAxles.clear();
    if (const Vehicle* truck = vehicle.get())
        for (std::size_t i = 0; i < truck->chasis.axles.size(); ++i)
            if (standsOn(truck->chasis.axles[i].leftWheel, truck->chasis.axles[i].rightWheel))
                alreadyEnteredTruckAxles.insert(int(i));
    if (const Trailer* coupled = trailer.get())
        for (std::size_t i = 0; i < coupled->axles.size(); ++i)
            if (standsOn(coupled->axles[i].leftWheel, coupled->axles[i].rightWheel))
                alreadyEnteredTrailerAxles.insert(int(i));
}

// Ties the station to the first truck found, and ignores others until it is forgotten. A trailer
// that arrives first is not accepted yet. Once the truck is known, its coupled trailer is taken at
// once, even if still outside, which makes the weighing wait for the trailer's axles too.
void Balanza2::RegisterRig(engine::Collider& other) {
    if (!vehicle)
        if (Vehicle* truck = other.GetComponentInParent<Vehicle>()) {
            vehicle = truck;
            engine::Log::Info("[Balanza2] Truck on the platform: " + truck->gameObject()->name());
        }
    if (!trailer) {
        Trailer* coupled = other.GetComponentInParent<Trailer>();
        if (!coupled && vehicle) coupled = dynamic_cast<Trailer*>(vehicle->chasis.trailer.get());
        // Only the truck's own coupled trailer is weighed with it.
        if (coupled && vehicle && coupled == dynamic_cast<Trailer*>(vehicle->chasis.trailer.get()))
            trailer = coupled;
    }
}

void Balanza2::ForgetTruck() {
    vehicle = nullptr;
    alreadyEnteredTruckAxles.clear();
}

void Balanza2::ForgetTrailer() {
    trailer = nullptr;
    alreadyEnteredTrailerAxles.clear();
}

void Balanza2::OnTriggerEnter(engine::Collider& other) {
    if (other.isTrigger()) return;
    if (std::none_of(inside_.begin(), inside_.end(), [&](const auto& c) { return c.get() == &other; }))
        inside_.emplace_back(&other);
    // Must come before RegisterRig: once the truck is registered, the !vehicle test would fail and
    // the weighing would not start.
    if (!vehicle && status == BalanzaStatus::Off) TurnBalanzaInitializing();
    RegisterRig(other);
}

void Balanza2::OnTriggerExit(engine::Collider& other) {
    // One part leaving ends nothing while another collider is still inside. Dead entries go too,
    // since they would keep the list from becoming empty.
    std::erase_if(inside_, [&](const auto& c) { return !c || c.get() == &other; });
    if (!inside_.empty()) return;
    // The platform is empty: the weighing is over, whatever step it had reached.
    ForgetTruck();
    ForgetTrailer();
    TurnBalanzaOff();
}

void Balanza2::FixedUpdate() {
    if (status == BalanzaStatus::Off) return;
    // A collider destroyed or switched off inside the trigger may send no exit event, and its
    // entry would keep the station busy.
    std::erase_if(inside_, [](const auto& c) { return !c || !c->gameObject()->activeInHierarchy(); });
    if (inside_.empty()) {
        ForgetTruck();
        ForgetTrailer();
        TurnBalanzaOff();
        return;
    }
    RefreshEnteredAxles();
    const Vehicle* truck = vehicle.get();
    // A truck alone passes with 0 of 0 trailer axles; with 3 truck and 2 trailer axles, all 5 must
    // be on the deck.
    const bool allOn = truck && int(alreadyEnteredTruckAxles.size()) == TruckAxleCount() &&
                       int(alreadyEnteredTrailerAxles.size()) == TrailerAxleCount();
    switch (status) {
        case BalanzaStatus::Initializing:
            TurnBalanzaEsperandoRuedas();
            break;
        case BalanzaStatus::EsperandoRuedas:
            if (allOn) TurnBalanzaEsperandoCamionDetenido();
            break;
        case BalanzaStatus::EsperandoCamionDetenido:
            if (!truck) break;
            if (!allOn)
                TurnBalanzaEsperandoRuedas();
            else if (truck->kmhRigidbody < kStopKmh)
                TurnBalanzaEsperandoEngineOff();
            break;
        case BalanzaStatus::EsperandoEngineOff:
            if (!truck) break;
            // A speed below the limit leads to this step and one above it leads back, so a truck
            // at exactly kStopKmh does not flip between the two. allOn is not asked from here on,
            // so a resting rig whose wheels report no ground is not sent back.
            if (truck->kmhRigidbody > kStopKmh)
                TurnBalanzaEsperandoCamionDetenido();
            else if (!truck->engine.isOn)
                TurnBalanzaEsperandoParkBrake();
            break;
        case BalanzaStatus::EsperandoParkBrake:
            if (!truck) break;
            if (truck->engine.isOn)
                TurnBalanzaEsperandoEngineOff();
            else if (truck->brake.isParkBrakeActive)
                TurnBalanzaImprimiendoPapel();
            break;
        case BalanzaStatus::ImprimiendoPapel:
            if (papelImpreso) TurnBalanzaFinished();
            break;
        case BalanzaStatus::Off:
        // Finished holds the result until the last collider is gone, when TurnBalanzaOff readies
        // the station for the next truck.
        case BalanzaStatus::Finished:
            break;
    }
}

}  // namespace game
