/*
 * Turns pointer movement around the wheel's centre into a steering angle and shows it. A press
 * measures the centre and stores a first angle, each drag adds the change since the previous
 * event, and a release takes one last drag before letting go. Update winds the angle back while
 * the wheel is not held and applies it to the transform. GetClampedValue divides by
 * maximumSteeringAngle, so the clamp in DragEvent is what keeps it within -1 to 1.
 */
#include "game/control/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/DefaultControls.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/UIStyle.h"

namespace game {

using engine::Vector2;

void SteeringWheel::Awake() {
    UI_Element = GetComponent<engine::Image>();
    rectT = dynamic_cast<engine::RectTransform*>(transform());
    MeasureCenter();
}

void SteeringWheel::MeasureCenter() {
    const engine::RectTransform* rt = rectT.get();
    if (!rt) return;
    // Screen-space canvases place their elements in screen pixels.
    const auto corners = rt->GetWorldCorners();
    // Opposite corners have the centre as their midpoint even while the wheel is turned, so a
    // press during the spring-back finds it too.
    centerPoint = Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
}

float SteeringWheel::AngleOf(const Vector2& p) const {
    const Vector2 offset = p - centerPoint;
    if (offset.sqrMagnitude() == 0.0f) return 0.0f;
    return Vector2::Angle(Vector2::up(), offset);
}

void SteeringWheel::PressEvent(const engine::PointerEventData& e) {
    // Measured again at every press: a window resize or a HUD layout change moves the wheel.
    MeasureCenter();
    wheelBeingHeld = true;
    // The reference starts where the finger lands, so a press alone does not turn the wheel;
    // wheelAngle is kept, and a wheel on its way back can be caught.
    wheelPrevAngle = AngleOf(e.position);
}

void SteeringWheel::DragEvent(const engine::PointerEventData& e) {
    const float a = AngleOf(e.position);
    if (Vector2::Distance(e.position, centerPoint) > kDeadRadius) {
        const float delta = a - wheelPrevAngle;
        // The angle from straight up grows clockwise on the right half but counter-clockwise on
        // the left, hence the sign. Going from 80 to 90 degrees on the right adds 10; climbing
        // from 90 to 80 on the left gives a delta of -10 and adds 10 as well.
        wheelAngle += e.position.x > centerPoint.x ? delta : -delta;
        wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    }
    // Stored inside the dead radius too; otherwise the first drag outside it would add the whole
    // change at once.
    wheelPrevAngle = a;
}

void SteeringWheel::ReleaseEvent(const engine::PointerEventData& e) {
    DragEvent(e);
    wheelBeingHeld = false;
}

void SteeringWheel::Update() {
    if (!wheelBeingHeld && wheelAngle != 0.0f) {
        const float step = wheelReleasedSpeed * engine::Time::deltaTime();
        // A step larger than what is left lands on 0 instead of swinging past it. At 200 degrees
        // per second and a 0.02 s frame the step is 4: 10 goes to 6, -10 to -6, and 3 to 0.
        wheelAngle = step > std::fabs(wheelAngle) ? 0.0f : wheelAngle - std::copysign(step, wheelAngle);
    }
    transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -wheelAngle));
}

SteeringWheel* SteeringWheel::Create(engine::Transform* parent, float diameter) {
    using engine::DefaultControls;
    using engine::ProceduralSprites;
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* go = DefaultControls::CreateUIObject("SteeringWheel", parent, {diameter, diameter});
    // A round, nearly clear face that takes the finger anywhere on the wheel.
    auto* face = go->AddComponent<engine::Image>();
    face->SetSprite(ProceduralSprites::Circle(diameter));
    face->SetColor(engine::Color(0.05f, 0.06f, 0.08f, 0.35f));
    face->SetAlphaHitTestMinimumThreshold(0.5f);

    const float rimWidth = diameter * 0.11f;
    auto decoration = [&](const char* name, std::shared_ptr<engine::Sprite> sprite,
                          const engine::Color& color, Vector2 position, Vector2 size) {
        engine::Image* img = DefaultControls::CreateImage(go->transform(), std::move(sprite), color);
        img->gameObject()->SetName(name);
        img->SetRaycastTarget(false);
        img->SetType(engine::Image::Type::Sliced);
        img->rectTransform()->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return img;
    };
    const engine::Color rim(0.13f, 0.14f, 0.17f, 0.92f);
    decoration("Rim", ProceduralSprites::RoundedOutline(diameter * 0.5f, rimWidth), rim, {0, 0},
               {diameter, diameter});
    decoration("RimHighlight", ProceduralSprites::RoundedOutline(diameter * 0.5f, 2.0f),
               engine::Color(1, 1, 1, 0.12f), {0, 0}, {diameter - 4.0f, diameter - 4.0f});
    // A spoke runs from the centre to a little way under the rim: at a diameter of 200 the rim is
    // 22 wide and begins at 78, and the spoke ends at 86.8.
    const float spoke = diameter * 0.5f - rimWidth * 0.6f;
    decoration("SpokeLeft", ProceduralSprites::RoundedRect(rimWidth * 0.3f), rim, {-spoke * 0.5f, 0},
               {spoke, rimWidth * 0.6f});
    decoration("SpokeRight", ProceduralSprites::RoundedRect(rimWidth * 0.3f), rim, {spoke * 0.5f, 0},
               {spoke, rimWidth * 0.6f});
    decoration("SpokeDown", ProceduralSprites::RoundedRect(rimWidth * 0.3f), rim, {0, -spoke * 0.5f},
               {rimWidth * 0.6f, spoke});
    decoration("Hub", ProceduralSprites::Circle(diameter * 0.3f), engine::Color(0.09f, 0.10f, 0.12f, 0.96f),
               {0, 0}, {diameter * 0.3f, diameter * 0.3f});
    // The top mark shows where straight ahead is.
    decoration("TopMark", ProceduralSprites::RoundedRect(3.0f), style.accent,
               {0, diameter * 0.5f - rimWidth * 0.5f}, {rimWidth * 0.5f, rimWidth});
    return go->AddComponent<SteeringWheel>();
}

}  // namespace game
