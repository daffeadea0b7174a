// The catalogue's drawbar tipper towed by the rigid tipper truck: its second body turns on the dolly's
// turntable and nowhere else, straight on and round a corner.

#include <algorithm>
#include <cmath>

#include "TrailerScenarioFixture.h"
#include "engine/render/MeshRenderer.h"

class TrailerDrawbar : public TrailerScenario {
  protected:
    // The second body's pose on the dolly: how far its hinge point is from the turntable, m, and how
    // far it leans off the dolly's up, degrees.
    float HingeGap() const {
        const engine::Transform* body = trailer->rb2->transform();
        const engine::Vector3 turntable = trailer->transform()->TransformPoint(trailer->rb2InitPosition);
        return (body->position() - turntable).magnitude();
    }
    float Lean() const {
        return engine::Vector3::Angle(trailer->rb2->transform()->up(), trailer->transform()->up());
    }
    // The second body's heading against the dolly's, degrees.
    float Turn() const {
        const engine::Vector3 a = trailer->transform()->forward();
        const engine::Vector3 b = trailer->rb2->transform()->forward();
        return engine::Vector3::SignedAngle(engine::Vector3(a.x, 0, a.z), engine::Vector3(b.x, 0, b.z),
                                            engine::Vector3::up());
    }
    struct Watch {
        float maxGap = 0.0f;   // m
        float maxLean = 0.0f;  // degrees
        float maxTurn = 0.0f;  // degrees
        void Sample(const TrailerDrawbar& rig) {
            maxGap = std::max(maxGap, rig.HingeGap());
            maxLean = std::max(maxLean, rig.Lean());
            maxTurn = std::max(maxTurn, std::fabs(rig.Turn()));
        }
    };
};

TEST_F(TrailerDrawbar, ATowedDrawbarTipperStaysOnItsTurntableStraightAndRoundACorner) {
    ASSERT_TRUE(SpawnApart("Ferrant_DrawbarTipper", 0.0f, 1.5f, "Tessaro_Cava_380", 0));
    ASSERT_NE(trailer->rb2.get(), nullptr);
    trailer->LoadTrailer(true, 14000);
    // The heap rides in the turning body, between its front and tail walls.
    engine::GameObject* heap = trailer->weight.loadPrefab.get();
    ASSERT_NE(heap, nullptr);
    engine::Transform* body = trailer->rb2->transform();
    EXPECT_EQ(heap->transform()->parent(), body);
    const auto meshes = heap->GetComponentsInChildren<engine::MeshRenderer>();
    EXPECT_FALSE(meshes.empty());
    for (engine::MeshRenderer* mesh : meshes) {
        const engine::Vector3 at = body->InverseTransformPoint(mesh->transform()->position());
        const float halfLength = mesh->transform()->lossyScale().z * 0.5f;
        EXPECT_LT(at.z + halfLength, 0.7f) << "behind the front wall";
        EXPECT_GT(at.z - halfLength, 0.7f - 6.6f) << "ahead of the tail door";
        EXPECT_GT(at.y, 1.3f) << "on the bed";
    }
    ASSERT_TRUE(RollOntoFifthWheel());
    Seconds(1.0f);
    EXPECT_LT(HingeGap(), 0.01f) << "coupled, the body sits on its turntable";
    ASSERT_TRUE(StartEngine());
    SelectForward();

    // Straight on up to 40 km/h.
    Watch straight;
    input->held.throttleType = game::InputType::Analog;
    for (int i = 0; i < static_cast<int>(40.0f / kDt) && Speed() < 40.0f; ++i) {
        input->held.throttleInput = 0.7f;
        input->held.steerInput = 0.0f;
        engine::PlayerLoop::RunFrame(kDt);
        straight.Sample(*this);
    }
    ASSERT_GE(Speed(), 35.0f);
    EXPECT_GT(trailer->kmhRigidbody, 30.0f) << "the trailer comes along";
    EXPECT_LT(straight.maxGap, 0.02f);
    EXPECT_LT(straight.maxLean, 3.0f);
    EXPECT_LT(straight.maxTurn, 2.0f) << "no swinging on the straight";

    // Slowing to 20 km/h, then a right-hand corner of a quarter turn.
    input->held.throttleInput = 0.0f;
    input->held.brakeInput = 0.4f;
    ASSERT_TRUE(RunUntil([&] { return Speed() < 20.0f; }, 20.0f));
    input->held.brakeInput = 0.0f;
    const engine::Vector3 f0 = vehicle->transform()->forward();
    Watch corner;
    float turned = 0.0f;
    for (int i = 0; i < static_cast<int>(40.0f / kDt) && turned < 90.0f; ++i) {
        input->held.throttleInput = std::clamp(0.2f + 0.08f * (20.0f - Speed()), 0.0f, 1.0f);
        input->held.steerInput = 0.5f;
        engine::PlayerLoop::RunFrame(kDt);
        corner.Sample(*this);
        const engine::Vector3 f = vehicle->transform()->forward();
        turned = engine::Vector3::SignedAngle(engine::Vector3(f0.x, 0, f0.z), engine::Vector3(f.x, 0, f.z),
                                              engine::Vector3::up());
    }
    EXPECT_GE(turned, 90.0f) << "the truck went round";
    EXPECT_LT(corner.maxGap, 0.02f);
    EXPECT_LT(corner.maxLean, 4.0f);
    EXPECT_GT(corner.maxTurn, 3.0f) << "the body follows the dolly round on its turntable";
    EXPECT_LT(corner.maxTurn, 45.0f);

    // Straight again: the body lines up behind the dolly and stays there.
    for (int i = 0; i < static_cast<int>(8.0f / kDt); ++i) {
        input->held.throttleInput = std::clamp(0.2f + 0.08f * (20.0f - Speed()), 0.0f, 1.0f);
        input->held.steerInput = 0.0f;
        engine::PlayerLoop::RunFrame(kDt);
    }
    Watch after;
    for (int i = 0; i < static_cast<int>(4.0f / kDt); ++i) {
        input->held.throttleInput = std::clamp(0.2f + 0.08f * (20.0f - Speed()), 0.0f, 1.0f);
        engine::PlayerLoop::RunFrame(kDt);
        after.Sample(*this);
    }
    EXPECT_LT(after.maxGap, 0.02f);
    EXPECT_LT(after.maxTurn, 2.0f) << "lined up again, not swinging";
    EXPECT_EQ(trailer->status, game::ConnectionStatus::Connected);
}
