// The part pictures the build draws: every part of the shipped catalogue finds its own, and a
// missing one falls back to the drawn symbol.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/data/BattSpecs.h"
#include "game/data/DataCatalogue.h"
#include "game/data/DifferentialSpecs.h"
#include "game/data/EngineSpecs.h"
#include "game/data/GameIcons.h"
#include "game/data/GearBoxSpecs.h"
#include "game/data/LubricantSpecs.h"
#include "game/data/RefrigerantSpecs.h"
#include "game/data/RimSpecs.h"
#include "game/data/TyreSpecs.h"
#include "game/ui/hud/HudIcons.h"
#include "game/ui/widgets/UIPartIcon.h"
#include "game/workshop/PartIconLoads.h"
#include "game/workshop/WindowPartBuy.h"

namespace game::test {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class PartIcons : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Runtime::Reset();
        DataCatalogue::Unload();
        engine::AssetLoader::Reset();
        engine::AssetCatalog::AddDefaultFolders();
        ASSERT_TRUE(DataCatalogue::Load());
    }
    static void TearDownTestSuite() {
        DataCatalogue::Unload();
        engine::AssetLoader::Reset();
        engine::Runtime::Reset();
    }

    // What a picture looks like, in one number.
    static size_t Look(const engine::Sprite& sprite) {
        size_t h = 0;
        for (const engine::Color32& c : sprite.texture()->GetPixels32())
            h = h * 1000003u ^ (static_cast<size_t>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a);
        return h;
    }

    // Every part of one kind in the catalogue shows a picture of its own, not the drawn symbol and
    // without a word in the log; gives the kind's look.
    template <class Specs>
    static size_t EachFindsItsPicture(WindowPartBuy::Kind kind, const char* name) {
        const auto all = DataCatalogue::All<Specs>();
        EXPECT_FALSE(all.empty()) << name;
        size_t look = 0;
        PartIconLoads loads;
        LogCapture capture;
        for (const Specs* specs : all) {
            SCOPED_TRACE(specs->assetIcon.runtimeKey());
            const auto sprite = loads.Load(specs->assetIcon, WindowPartBuy::Symbol(kind));
            EXPECT_TRUE(sprite);
            if (!sprite) continue;
            EXPECT_NE(sprite, HudIcons::Get(WindowPartBuy::Symbol(kind)));
            EXPECT_GE(sprite->texture()->width(), 64);
            look = Look(*sprite);
        }
        EXPECT_FALSE(capture.Contains("No picture")) << name;
        return look;
    }
};

TEST_F(PartIcons, EveryPartKindOfTheShippedCatalogueFindsAPictureOfItsOwnKind) {
    using Kind = WindowPartBuy::Kind;
    const std::map<std::string, size_t> looks{
        {"engine", EachFindsItsPicture<EngineSpecs>(Kind::Engine, "engine")},
        {"gearbox", EachFindsItsPicture<GearBoxSpecs>(Kind::Gearbox, "gearbox")},
        {"differential", EachFindsItsPicture<DifferentialSpecs>(Kind::Differential, "differential")},
        {"battery", EachFindsItsPicture<BattSpecs>(Kind::Battery, "battery")},
        {"tyre", EachFindsItsPicture<TyreSpecs>(Kind::Tyre, "tyre")},
        {"rim", EachFindsItsPicture<RimSpecs>(Kind::Rim, "rim")},
        {"oil", EachFindsItsPicture<LubricantSpecs>(Kind::Lubricant, "oil")},
        {"coolant", EachFindsItsPicture<RefrigerantSpecs>(Kind::Refrigerant, "coolant")},
    };
    // No two kinds share one drawing: a gearbox does not show an engine.
    for (auto a = looks.begin(); a != looks.end(); ++a)
        for (auto b = std::next(a); b != looks.end(); ++b) EXPECT_NE(a->second, b->second) << a->first << " / " << b->first;
}

TEST_F(PartIcons, EveryEnginePieceAndFluidOfTheSharedIconsHasAPictureOfItsOwn) {
    const GameIcons* icons = DataCatalogue::gameIcons();
    ASSERT_NE(icons, nullptr);
    const AssetReferenceSprite GameIcons::*fields[] = {
        &GameIcons::hearth,           &GameIcons::waterDrop,       &GameIcons::thunderbolt,
        &GameIcons::engineAirFilter,  &GameIcons::engineOilViscosity, &GameIcons::engineAlternator,
        &GameIcons::engineRadiator,   &GameIcons::engineRadiatorFan, &GameIcons::engineWaterPump,
        &GameIcons::engineCarter,     &GameIcons::engineRings,     &GameIcons::engineConnectingRods,
        &GameIcons::engineAirCompressor, &GameIcons::engineOil,    &GameIcons::engineCoolant,
        &GameIcons::tyreWear,         &GameIcons::tyreLeak,        &GameIcons::gears,
        &GameIcons::clutch,
    };
    PartIconLoads loads;
    std::map<size_t, std::string> seen;
    for (const auto field : fields) {
        const AssetReferenceSprite& icon = icons->*field;
        SCOPED_TRACE(icon.runtimeKey());
        const auto sprite = loads.Load(icon, HudIcon::Engine);
        ASSERT_TRUE(sprite);
        ASSERT_NE(sprite, HudIcons::Get(HudIcon::Engine));
        // Engine oil is drawn as the oil can and coolant as the jug the catalogue sells; the
        // pieces differ from one another.
        const auto [at, fresh] = seen.emplace(Look(*sprite), icon.runtimeKey());
        EXPECT_TRUE(fresh) << "looks like " << at->second;
    }
}

// A shipped picture fills its slot's circle; a drawn symbol keeps its margin inside it.
TEST_F(PartIcons, APictureFillsItsSlotWhereASymbolSitsInset) {
    PartIconLoads loads;
    const auto picture = loads.Load(DataCatalogue::All<EngineSpecs>().front()->assetIcon, HudIcon::Engine);
    ASSERT_NE(picture, HudIcons::Get(HudIcon::Engine));
    EXPECT_EQ(UIPartIcon::InsetOf(picture.get()), UIPartIcon::kPictureInset);
    EXPECT_EQ(UIPartIcon::InsetOf(HudIcons::Get(HudIcon::Battery).get()), UIPartIcon::kSymbolInset);
    EXPECT_LT(UIPartIcon::kPictureInset, UIPartIcon::kSymbolInset);
}

TEST_F(PartIcons, AMissingPictureShowsTheDrawnSymbolAndSaysSoOnce) {
    const AssetReferenceSprite missing("Icon_NoSuchPart_PartIconsTest");
    PartIconLoads loads;
    LogCapture capture;
    EXPECT_EQ(loads.Load(missing, HudIcon::Battery), HudIcons::Get(HudIcon::Battery));
    EXPECT_EQ(loads.Load(missing, HudIcon::Battery), HudIcons::Get(HudIcon::Battery));
    size_t said = 0;
    for (const auto& line : capture.Lines())
        if (line.text.find("Icon_NoSuchPart_PartIconsTest") != std::string::npos) ++said;
    EXPECT_EQ(said, 1u);
    // Nothing named, nothing to say.
    EXPECT_EQ(loads.Load(AssetReferenceSprite{}, HudIcon::Engine), HudIcons::Get(HudIcon::Engine));
    EXPECT_EQ(capture.Lines().size(), said);
}

}  // namespace
}  // namespace game::test
