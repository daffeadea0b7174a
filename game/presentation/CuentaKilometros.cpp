/*
 * Drives a row of digit drums from the onboard computer's total distance. Start finds the computer
 * and builds the drums under the cockpit's binnacle, storing their axles; each fixed step then
 * passes the total to Show, which turns those axles. The drum references stay empty if the cockpit
 * or binnacle is missing, and Show still records the distance and digits in that case.
 */
#include "game/presentation/CuentaKilometros.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/CabDashboard.h"
#include "game/presentation/OnboardComputer.h"

namespace game {

void CuentaKilometros::Start() {
    computer_ = GetComponent<OnboardComputer>();
    // After the truck has sorted its model's layers: the drums take the binnacle's.
    if (engine::Transform* cab = transform()->FindDeep("Cockpit")) Build(*cab);
}

void CuentaKilometros::FixedUpdate() {
    if (const OnboardComputer* oc = computer_.get()) Show(oc->totalOdometer);
}

void CuentaKilometros::Show(double km) {
    kilometros = km;
    if (engine::Transform* tenths = ruedaDecimal.get())
        tenths->SetLocalEulerAngles(
            engine::Vector3(static_cast<float>(-360.0 * (km - std::trunc(km))), 0.0f, 0.0f));
    const float kmSingle = static_cast<float>(km);
    for (int k = 0; k < kDrums; ++k) {
        // Dividing by 10^k brings the drum's digit to the units place, fmod drops the higher
        // digits and floor drops the lower ones. For 12345.25 km, k = 1 gives 1234.525, then
        // 4.525, then 4, so the tens drum stands at -144 degrees while the tenths drum stands at
        // -90.
        storedRuedaValue[k] = std::floor(std::fmod(kmSingle / std::pow(10.0f, static_cast<float>(k)), 10.0f));
        if (engine::Transform* drum = ruedaDeDigito[k].get())
            drum->SetLocalEulerAngles(engine::Vector3(-36.0f * storedRuedaValue[k], 0.0f, 0.0f));
    }
}

void CuentaKilometros::Build(engine::Transform& cockpit) {
    engine::Transform* bin = cockpit.FindDeep("Binnacle");
    if (!bin) return;
    static const auto drumMesh = engine::MeshBuilder::Cylinder(0.5f, 1.0f, 10, -1.0f, true, "OdometerDrum");
    static const auto white = [] {
        auto m = engine::Material::Create("Lit", "Odometer Drum");
        m->SetColor(engine::Color(0.85f, 0.85f, 0.82f));
        return m;
    }();
    static const auto red = [] {
        auto m = engine::Material::Create("Lit", "Odometer Tenths");
        m->SetColor(engine::Color(0.8f, 0.1f, 0.08f));
        return m;
    }();
    auto drum = [&](float x, const std::shared_ptr<engine::Material>& mat) {
        // Show overwrites the axle's whole local rotation, so the quarter turn that lays the
        // cylinder along x must sit on a separate child body.
        engine::GameObject* axle = engine::GameObject::Create("Drum", bin);
        axle->SetLayer(bin->gameObject()->layer());
        axle->transform()->SetLocalPosition(engine::Vector3(x, kWindowY, 0.039f));
        engine::GameObject* body = engine::GameObject::Create("DrumBody", axle->transform());
        body->SetLayer(bin->gameObject()->layer());
        body->transform()->SetLocalScale(engine::Vector3(0.009f, 0.011f, 0.009f));
        body->transform()->SetLocalEulerAngles(engine::Vector3(0, 0, 90.0f));
        body->AddComponent<engine::MeshFilter>(drumMesh);
        body->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
        return axle->transform();
    };
    // A dark window on the small gauges' plate, clear of the wheel's rim from the seat: millions on
    // the left, the tenths drum on the right.
    static const auto window = [] {
        auto m = engine::Material::Create("Lit", "Odometer Window");
        m->SetColor(engine::Color(0.05f, 0.05f, 0.06f));
        return m;
    }();
    static const auto box = engine::MeshBuilder::Box(engine::Vector3::one(), "OdometerWindow");
    engine::GameObject* back = engine::GameObject::Create("OdometerWindow", bin);
    back->SetLayer(bin->gameObject()->layer());
    back->transform()->SetLocalPosition(engine::Vector3(kWindowX, kWindowY, 0.047f));
    back->transform()->SetLocalScale(engine::Vector3(0.012f * (kDrums + 1) + 0.008f, 0.018f, 0.002f));
    back->AddComponent<engine::MeshFilter>(box);
    back->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(window);
    // The eight drum centres run from -0.6495 (millions) to -0.5655 (tenths) in steps of 0.012,
    // which puts their middle on kWindowX. The bodies are 0.011 long, leaving a gap of 0.001
    // between neighbours; a change of pitch must be made here and in the window's width together.
    const float left = kWindowX - 0.012f * static_cast<float>(kDrums) * 0.5f;
    for (int k = 0; k < kDrums; ++k)
        ruedaDeDigito[k] = drum(left + 0.012f * static_cast<float>(kDrums - 1 - k), white);
    ruedaDecimal = drum(left + 0.012f * static_cast<float>(kDrums), red);
    CabDashboard::DrawDetailOnlyNear(*bin);
}

}  // namespace game
