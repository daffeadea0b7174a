#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/data/AssetReferences.h"
#include "game/jobs/BalanzaStatus.h"

namespace engine {
class AudioSource;
class Collider;
class Image;
class Text;
}  // namespace engine

namespace game {

class Trailer;
class Vehicle;

// The weighing scale of a map: a platform with a small traffic light, a weight display and an
// operator who talks the driver through the weighing (every wheel on, stop, engine off, park brake)
// and then prints a ticket with the weight of the rig. Scenery only: it touches no job, money or
// profile.
class Balanza2 : public engine::Behaviour {
  public:
    static constexpr float kStopKmh = 1.0f;          // km/h, slower counts as stopped
    static constexpr float kSpeechDelay = 2.0f;      // s after a step starts
    static constexpr float kVoiceRepeat = 15.0f;     // s between repeats of a request
    static constexpr float kWeightRefresh = 0.5f;    // s between weight updates
    static constexpr float kTicketDelay = 5.0f;      // s the ticket takes to print
    static constexpr float kPlatformHalfX = 2.0f;    // m, half the platform's width
    static constexpr float kPlatformHalfZ = 12.5f;   // m, half its length
    static constexpr float kPlatformHeight = 0.04f;  // m, the flush steel deck above the ground

    engine::Ref<engine::Text> uiWeight;
    engine::Ref<engine::Text> uiOperarioSpeech;
    engine::Ref<engine::Image> semaforoRedLight, semaforoGreenLight;
    engine::Color redOn{1.0f, 0.12f, 0.08f, 1}, redOff{0.25f, 0.06f, 0.05f, 1};
    engine::Color greenOn{0.15f, 1.0f, 0.3f, 1}, greenOff{0.05f, 0.22f, 0.08f, 1};
    engine::Ref<Vehicle> vehicle;
    engine::Ref<Trailer> trailer;
    // Axles on the platform, by their place in the truck's and the trailer's axle lists.
    std::set<int> alreadyEnteredTruckAxles, alreadyEnteredTrailerAxles;
    float currentWeight = 0.0f;  // kg
    std::string textoOperario;
    BalanzaStatus status = BalanzaStatus::Off;
    bool papelImpreso = false;
    AssetReferenceAudioClip saludo{"operator_greeting"}, despedida{"operator_farewell"},
        frene{"operator_stop"}, frenoMano{"operator_park_brake"}, apagueMotor{"operator_engine_off"};
    const AssetReferenceAudioClip* currentAudio = nullptr;
    engine::Ref<engine::AudioSource> audioSource;

    // Raised on entering each step, for whoever shows or watches the weighing.
    static inline engine::Event<Balanza2*, BalanzaStatus> onStatusEntered;

    // The station on a map placeholder ("zona_balanza"): the platform trigger, the display with its
    // lamps and the operator's voice. The platform runs along the placeholder's z.
    static Balanza2* Build(engine::GameObject& placeholder);

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void TurnBalanzaOff();
    void TurnBalanzaInitializing();
    void TurnBalanzaEsperandoRuedas();
    void TurnBalanzaEsperandoCamionDetenido();
    void TurnBalanzaEsperandoEngineOff();
    void TurnBalanzaEsperandoParkBrake();
    void TurnBalanzaImprimiendoPapel();
    void TurnBalanzaFinished();
    void ActualizarPesaje();
    void ActualizarOperarioSpeech();
    void ImprimirPapeletaYMostrar();
    void PlayAudio();

    int TruckAxleCount() const;
    int TrailerAxleCount() const;
    // The load an axle puts on the ground, from its wheels' suspension forces, kg.
    float TruckAxleKg(int index) const;
    float TrailerAxleKg(int index) const;
    // The text the display shows for a weight: whole kilograms (halves to even) and " KG".
    static std::string WeightText(float kg);
    // The operator's line of a step in the player's language.
    static std::string Line(std::string_view id);

  private:
    void Enter(BalanzaStatus next, const char* speechId);
    void SetVoice(const AssetReferenceAudioClip* clip, float firstAfter, bool repeat);
    void SetLamps(bool red, bool green);
    void ShowTexts(bool show);
    void RegisterRig(engine::Collider& other);
    void RefreshEnteredAxles();
    bool OnPlatform(const engine::Vector3& worldPoint) const;
    bool RigAsleep() const;
    void ForgetTruck();
    void ForgetTrailer();

    std::vector<engine::Ref<engine::Collider>> inside_;  // colliders in the trigger now
    engine::Ref<engine::GameObject> display_;
};

}  // namespace game
