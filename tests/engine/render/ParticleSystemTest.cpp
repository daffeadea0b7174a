/*
 * Runs particle systems through fixed numbers of frames and checks the resulting counts, states,
 * positions and sizes against values worked out by hand. The tests start from a helper that builds
 * a silent, motionless system, then switch on just what they examine. Time moves only when a test
 * advances frames, at 0.02 s a frame, or simulates a span directly, so counts follow from rate
 * times elapsed time. The particle total and its budget are static and shared by all systems, so a
 * test that changes the budget has to put it back.
 */
#include "RenderFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"

using namespace engine;

class ParticleSystemTest : public RenderStateTest {
  protected:
    // The long life, zero speed and zero rate keep particles from dying, drifting or appearing
    // unasked. A test that needs any of these overrides it afterwards.
    ParticleSystem* Make(const char* name = "Smoke", Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main().SetStartLifetime(10.0f);
        ps->main().SetStartSpeed(0.0f);
        ps->emission().SetRateOverTime(0.0f);
        return ps;
    }
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitOnTime) {
    ParticleSystem* ps = Make();
    // The last check falls at 1.4 s, inside this duration, so looping plays no part in the counts.
    ps->main().SetDuration(2.0f);
    ps->emission().SetRateOverTime(10.0f);
    ps->emission().SetBursts(
        {ParticleBurst{0.5f, 5.0f, 1, 0.1f, 1.0f}, ParticleBurst{1.0f, 3.0f, 2, 0.4f, 1.0f}});
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    Frame(20);  // 0.4 s
    EXPECT_EQ(ps->particleCount(), 4);
    Frame(5);  // 0.5 s: the first burst
    EXPECT_EQ(ps->particleCount(), 5 + 5);
    Frame(25);  // 1.0 s: the second burst's first cycle
    EXPECT_EQ(ps->particleCount(), 10 + 5 + 3);
    // The second burst repeats 0.4 s after 1.0 s, so the total is 14 from the rate, 5 from the
    // first burst and 2 x 3 from the second.
    Frame(20);  // 1.4 s: its second cycle
    EXPECT_EQ(ps->particleCount(), 14 + 5 + 6);
}

TEST_F(ParticleSystemTest, StopEmittingLetsParticlesDieThenStops) {
    ParticleSystem* ps = Make();
    ps->main().SetStartLifetime(0.5f);
    ps->emission().SetRateOverTime(50.0f);
    Frame(10);
    EXPECT_GT(ps->particleCount(), 5);
    // A plain stop ends emission only; the system counts as stopped once its last particle has
    // died.
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    // 30 frames are 0.6 s, longer than the 0.5 s life, so even the newest particle is gone.
    Frame(30);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->emission().enabled() && ps->isEmitting());
}

TEST_F(ParticleSystemTest, ASwitchedOffEmissionModuleEmitsNothingWhilePlaying) {
    ParticleSystem* ps = Make();
    ps->emission().SetRateOverTime(50.0f);
    ps->emission().SetBursts({ParticleBurst{0.1f, 5.0f, 1, 0.1f, 1.0f}});
    ps->emission().SetEnabled(false);
    // 0.4 s passes the burst time of 0.1 s, so both the rate and the burst are shown to be held
    // back.
    Frame(20);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->emission().SetEnabled(true);
    Frame(10);
    EXPECT_GT(ps->particleCount(), 5);
}

TEST_F(ParticleSystemTest, BudgetsCapLiveParticles) {
    ParticleSystem* a = Make("A");
    ParticleSystem* b = Make("B");
    a->main().SetMaxParticles(30);
    a->Emit(100);
    EXPECT_EQ(a->particleCount(), 30);
    // The budget outlives this test, so the old value is kept and restored at the end.
    const int previous = ParticleSystem::globalParticleBudget();
    ParticleSystem::SetGlobalParticleBudget(50);
    b->Emit(100);
    // The shared budget leaves 50 - 30 = 20 places, whatever more was requested.
    EXPECT_EQ(b->particleCount(), 20);
    EXPECT_EQ(ParticleSystem::totalParticleCount(), 50);
    a->Clear();
    EXPECT_EQ(ParticleSystem::totalParticleCount(), 20);
    ParticleSystem::SetGlobalParticleBudget(previous);
}

TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
    for (auto space : {ParticleSystemSimulationSpace::World, ParticleSystemSimulationSpace::Local}) {
        ParticleSystem* ps = Make();
        ps->main().SetSimulationSpace(space);
        // Without a shape the particle is born exactly at the emitter's origin, which allows the
        // exact comparisons below.
        ps->shape().SetEnabled(false);
        ps->Emit(1);
        // The move must come after the emission, or both spaces would give the same position.
        ps->transform()->SetPosition({10, 0, 0});
        Frame();
        const Vector3 at = ps->WorldPosition(ps->particles()[0]);
        if (space == ParticleSystemSimulationSpace::World) {
            EXPECT_EQ(at, Vector3::zero()) << "world particles stay where they were born";
        } else {
            EXPECT_EQ(at, Vector3(10, 0, 0)) << "local particles move with the emitter";
        }
        EXPECT_TRUE(ps->worldBounds().Contains(at));
        Object::DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, StartValuesAndOverLifetimeModulesShapeEachParticle) {
    ParticleSystem* ps = Make();
    ps->main().SetStartLifetime(1.0f);
    ps->main().SetStartSize(MinMaxCurve(2.0f, 4.0f));
    ps->main().SetStartSpeed(3.0f);
    ps->main().SetStartColor(MinMaxGradient(Color(1, 0, 0, 1)));
    ps->main().SetGravityModifier(1.0f);
    ps->shape().SetShapeType(ParticleSystemShapeType::Cone);
    ps->shape().SetAngle(0);
    ps->shape().SetRadius(0);
    ps->sizeOverLifetime().SetEnabled(true);
    // The curve falls from 1 to 0 over the life, so a particle born at size 3 measures about 1.5
    // halfway.
    ps->sizeOverLifetime().SetSize(MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 0)));
    Gradient fade;
    fade.SetKeys({{Color::white(), 0}, {Color::white(), 1}}, {{1.0f, 0}, {0.0f, 1}});
    ps->colorOverLifetime().SetEnabled(true);
    ps->colorOverLifetime().SetColor(MinMaxGradient(fade));
    ps->Emit(20);
    // Velocity is checked before any frame runs, because gravity changes it from then on.
    for (auto& p : ps->particles()) {
        EXPECT_GE(p.startSize, 2.0f);
        EXPECT_LE(p.startSize, 4.0f);
        EXPECT_EQ(p.velocity, Vector3(0, 0, 3)) << "a zero-angle cone shoots along +Z";
    }
    Frame(25);  // half the life
    const auto& p = ps->particles()[0];
    EXPECT_NEAR(ps->CurrentSize(p), p.startSize * 0.5f, 0.05f);
    EXPECT_NEAR(ps->CurrentColor(p).a, 0.5f, 0.05f);
    EXPECT_EQ(ps->CurrentColor(p).r, 1.0f);
    // Half a second at about 9.8 units/s² gives roughly -4.9, which clears the bound.
    EXPECT_LT(p.velocity.y, -4.0f) << "gravity pulls";
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystemsAndTheRendererBuildsQuads) {
    ParticleSystem* parent = Make("Parent");
    ParticleSystem* child = Make("Child", parent->transform());
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isStopped());
    parent->emission().SetRateOverTime(100.0f);
    child->emission().SetRateOverTime(100.0f);
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    Frame(5);
    EXPECT_GT(child->particleCount(), 0);
    parent->Simulate(1.0f);
    EXPECT_TRUE(parent->isPaused());
    // Simulating starts afresh: 100 per second for 1 s gives about 100, not the 110 that adding to
    // the earlier 0.1 s would give.
    EXPECT_NEAR(parent->particleCount(), 100, 3);

    GameObject* camera = GameObject::Create("Cam");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    auto* r = parent->GetComponent<ParticleSystemRenderer>();
    ASSERT_TRUE(r);
    // The quads are built here for the given camera, so this must precede reading the mesh. Each
    // particle takes 4 vertices and two triangles, or 6 indices.
    r->PrepareForCamera(*camera->GetComponent<Camera>());
    EXPECT_EQ(r->renderMesh()->vertexCount(), parent->particleCount() * 4);
    EXPECT_EQ(r->renderMesh()->indexCount(), parent->particleCount() * 6);
}
