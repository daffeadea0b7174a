/*
 * Checks materials on their own and as renderers hold them: defaults, keywords, copies, looks and
 * instances. A material keeps only what was set on it and takes the rest from its shader, so
 * changing the shader can change what it reports. Its revision and look class let other code
 * notice a change without comparing properties. Renderers share materials until they are read for
 * editing, which puts the renderer's own copies in the slots. The tests read the values back and
 * do not look at a picture.
 */
#include <functional>
#include <string>

#include "RenderFixture.h"

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

using namespace engine;

using MaterialTest = RenderStateTest;

TEST_F(MaterialTest, UnsetPropertiesReadAsTheShaderDefaults) {
    auto m = Material::Create("Lit", "Paint");
    EXPECT_EQ(m->color(), Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.2f);
    EXPECT_EQ(m->GetColor("_ColorTint"), Color(1, 1, 1, 1));
    EXPECT_TRUE(m->HasProperty("_ColorTint"));
    // A property counts as present if the shader declares it or the material has set it: this one
    // is absent here and present after SetFloat below.
    EXPECT_FALSE(m->HasProperty("_BumpAmt"));
    EXPECT_EQ(m->renderQueue(), RenderQueue::Geometry);
    EXPECT_EQ(Material::Create("Transparent")->renderQueue(), RenderQueue::Transparent);

    m->SetFloat("_BumpAmt", 64);
    EXPECT_TRUE(m->HasProperty("_BumpAmt"));
    EXPECT_FLOAT_EQ(m->GetFloat("_BumpAmt"), 64);
    m->SetRenderQueue(2450);
    // A queue set on the material takes the place of the shader's.
    EXPECT_EQ(m->renderQueue(), 2450);
}

TEST_F(MaterialTest, TextureScaleAndOffsetStayWithTheTexture) {
    auto m = Material::Create("Transparent");
    auto t = Texture2D::Create(4, 4);
    m->SetTexture("_BumpMap", t);
    m->SetTextureScale("_BumpMap", {3, 3});
    m->SetTextureOffset("_BumpMap", {0, 0.25f});
    EXPECT_EQ(m->GetTexture("_BumpMap"), t);
    EXPECT_EQ(m->GetTextureScale("_BumpMap"), Vector2(3, 3));
    EXPECT_EQ(m->GetTextureOffset("_BumpMap"), Vector2(0, 0.25f));
    // Scale and offset are kept per texture property, so tiling the bump map leaves the main
    // texture at 1.
    EXPECT_EQ(m->mainTextureScale(), Vector2(1, 1));
}

TEST_F(MaterialTest, KeywordsPickAVariantOnlyWhenTheShaderDeclaresThem) {
    auto m = Material::Create("Lit");
    EXPECT_EQ(m->keywordMask(), 0u);
    m->EnableKeyword("_EMISSION");
    m->EnableKeyword("_EMISSION");
    m->EnableKeyword("SOMETHING_ELSE");
    // Enabling a keyword twice stores it once, and an undeclared one is still remembered: two
    // names, though only one has a bit in the mask.
    EXPECT_EQ(m->shaderKeywords().size(), 2u);
    EXPECT_EQ(m->keywordMask(), 1u);
    m->EnableKeyword("_ALPHATEST_ON");
    // In this shader _EMISSION is bit 0 and _ALPHATEST_ON bit 1, so both give 1 + 2 = 3, and 2
    // remains once the first is disabled.
    EXPECT_EQ(m->keywordMask(), 3u);
    m->DisableKeyword("_EMISSION");
    EXPECT_FALSE(m->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m->keywordMask(), 2u);
    // A shader without the keyword ignores it.
    m->SetShader(Shader::Find("Unlit"));
    // The enabled keywords are the same as before, yet the mask goes from 2 to 1. Bits are
    // numbered by the shader, so a mask means nothing without it and must not be kept across a
    // change of shader.
    EXPECT_EQ(m->keywordMask(), 1u);
}

TEST_F(MaterialTest, CopiesAreIndependentAndChangesAreSeenByCaches) {
    auto base = Material::Create("Lit", "Body");
    base->SetColor("_ColorTint", Color::red());
    auto copy = std::make_shared<Material>(*base);
    EXPECT_EQ(copy->name(), "Body");
    EXPECT_EQ(copy->GetColor("_ColorTint"), Color::red());
    // Taken after the copy is made, so the difference below comes from the colour change alone.
    const uint64_t before = copy->revision();
    copy->SetColor("_ColorTint", Color::blue());
    EXPECT_NE(copy->revision(), before);
    EXPECT_EQ(base->GetColor("_ColorTint"), Color::red());

    // Taking another material's values must look like a change, even to the same revision count.
    auto other = Material::Create("Lit");
    const uint64_t r = other->revision();
    other->CopyPropertiesFromMaterial(*copy);
    // The count must move on from its own old value; taking over the source's could land on r
    // again and hide the change.
    EXPECT_GT(other->revision(), r);
    EXPECT_EQ(other->GetColor("_ColorTint"), Color::blue());
}

// Materials that differ only in colour share a look, so small meshes of them can be drawn as
// one; any other difference, or a colour vertex colours cannot hold, parts them.
TEST_F(MaterialTest, MaterialsThatDifferOnlyInColourShareALook) {
    const auto paint = [](const Color& c) {
        auto m = Material::Create("Lit", "Paint");
        m->SetColor(c);
        m->SetFloat("_Glossiness", 0.4f);
        return m;
    };
    // Its gloss equals that of the materials compared with it below, which leaves the colour as
    // the only difference until a case makes another.
    const auto base = paint(Color(0.8f, 0.1f, 0.1f));
    auto texture = Texture2D::Create(2, 2);
    struct Case {
        const char* what;
        // Applied to a material that has the gloss but no colour set. The empty change therefore
        // compares an unset colour, which reads as white, with the red of base.
        std::function<void(Material&)> change;  // to a material like `base`
        bool alike;
    };
    // Alpha does not part materials, as the 0.5 in the first case shows. A red of 2.0 does, since
    // a vertex colour only reaches 1.
    const Case cases[] = {
        {"another colour", [](Material& m) { m.SetColor(Color(0.1f, 0.2f, 0.9f, 0.5f)); }, true},
        {"the colour unset", [](Material&) {}, true},
        {"another gloss", [](Material& m) { m.SetFloat("_Glossiness", 0.5f); }, false},
        {"a texture", [&](Material& m) { m.SetMainTexture(texture); }, false},
        {"a keyword", [](Material& m) { m.EnableKeyword("_EMISSION"); }, false},
        {"another queue", [](Material& m) { m.SetRenderQueue(2100); }, false},
        {"a colour brighter than white", [](Material& m) { m.SetColor(Color(2.0f, 1.0f, 1.0f)); }, false},
        {"another shader", [](Material& m) { m.SetShader(Shader::Find("Unlit")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto other = Material::Create("Lit", "Paint");
        other->SetFloat("_Glossiness", 0.4f);
        c.change(*other);
        EXPECT_EQ(other->LooksAlike(*base), c.alike);
        // Likeness must hold both ways round, and the look class must agree with it, so that
        // grouping by class gives the same result as comparing pairs.
        EXPECT_EQ(base->LooksAlike(*other), c.alike);
        EXPECT_EQ(other->lookClass() == base->lookClass(), c.alike);
    }
    // A look follows the material's changes.
    auto later = paint(Color(0.3f, 0.3f, 0.3f));
    // Read before the change on purpose: a class worked out once and kept would still be returned
    // afterwards.
    const uint64_t before = later->lookClass();
    later->SetFloat("_Glossiness", 0.9f);
    EXPECT_NE(later->lookClass(), before);
    EXPECT_FALSE(later->LooksAlike(*base));
}

TEST_F(MaterialTest, UnknownShaderNameLogsAndFallsBackToLit) {
    LogCapture log;
    EXPECT_EQ(Shader::Find("No/Such/Shader"), nullptr);
    // Counted before Create is given the same name, so the one error is from Find alone.
    EXPECT_EQ(log.Count(LogLevel::Error, "No/Such/Shader"), 1);
    // Find gives null for an unknown name, but Create still returns a material with a usable
    // shader.
    auto m = Material::Create("No/Such/Shader");
    ASSERT_TRUE(m->shader());
    EXPECT_EQ(m->shader()->name(), "Lit");
}

// The game finds material slots by their instance names: reading them back must give this
// renderer's own copies, made once, named after the source.
TEST_F(MaterialTest, RendererHandsOutNamedInstancesOnce) {
    auto body = Material::Create("Lit", "BodyMat");
    auto glass = Material::Create("Transparent", "GlassMat");
    GameObject* go = GameObject::Create("Truck");
    auto* r = go->AddComponent<MeshRenderer>();
    // An empty slot stays in the list and is not copied, so the indices of the slots after it do
    // not shift.
    r->SetSharedMaterials({body, nullptr, glass});

    auto mats = r->materials();
    ASSERT_EQ(mats.size(), 3u);
    EXPECT_EQ(mats[0]->name(), "BodyMat (Instance)");
    EXPECT_EQ(mats[1], nullptr);
    EXPECT_EQ(mats[2]->name(), "GlassMat (Instance)");
    EXPECT_NE(mats[0], body);
    EXPECT_EQ(r->materials()[0], mats[0]) << "a second read must not copy again";
    // The single-material getter returns the first slot's instance, not another copy.
    EXPECT_EQ(r->material(), mats[0]);
    mats[0]->SetColor("_ColorTint", Color::green());
    EXPECT_EQ(body->GetColor("_ColorTint"), Color::white()) << "the shared material stays untouched";
    EXPECT_TRUE(r->OwnsInstance(mats[0].get()));

    // Putting stock materials back and reading again gives fresh copies with stock names.
    r->SetSharedMaterials({glass, body});
    // Ownership ends when the slots are replaced, even though the test still holds the old
    // instance.
    EXPECT_FALSE(r->OwnsInstance(mats[0].get()));
    auto again = r->materials();
    // The copies are made from the stock materials, so the suffix appears once and is not added to
    // an earlier instance's name.
    EXPECT_EQ(again[0]->name(), "GlassMat (Instance)");
    EXPECT_EQ(again[1]->name(), "BodyMat (Instance)");
    // Reading the instances has put them in the slots, so the shared list now returns the copies
    // too, not the stock materials.
    EXPECT_EQ(r->sharedMaterials()[1], again[1]);
}

TEST_F(MaterialTest, PropertyBlockIsCopiedIntoTheRenderer) {
    GameObject* go = GameObject::Create("Lamp");
    auto* r = go->AddComponent<MeshRenderer>();
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::red());
    r->SetPropertyBlock(block);
    // Changed after it was handed over: the renderer must still give red, so one block can be
    // refilled for many renderers.
    block.SetColor("_Color", Color::blue());
    EXPECT_TRUE(r->HasPropertyBlock());
    MaterialPropertyBlock read;
    r->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), Color::red());
    // Setting an empty block is how a renderer is rid of its overrides.
    r->SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(r->HasPropertyBlock());
}
