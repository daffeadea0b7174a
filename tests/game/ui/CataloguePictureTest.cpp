// The truck, trailer and cargo pictures the cards show: every shipped one finds its own drawn
// picture, and a missing one falls back to the drawn outline with one log line.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/ShippedCatalogue.h"
#include "engine/core/Core.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/data/DataCatalogue.h"
#include "game/data/LoadSpecs.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/jobs/JobsLook.h"

namespace game::test {
namespace {

using engine::LogCapture;

class CataloguePictures : public ShippedCatalogue<> {
  protected:
    // The picture a card shows, or null when it drew the outline.
    static const engine::Sprite* Shown(engine::GameObject* picture) {
        engine::Transform* shown = picture ? picture->transform()->Find("Picture") : nullptr;
        if (!shown) return nullptr;
        auto* image = shown->gameObject()->GetComponent<engine::Image>();
        return image ? image->sprite().get() : nullptr;
    }

    // A picture's pixels, to tell two pictures apart.
    static std::string Pixels(const engine::Sprite& sprite) {
        const auto& pixels = sprite.texture()->GetPixels32();
        return std::string(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(pixels[0]));
    }

    // Every asset of one kind shows a picture of its own on its card, without a word in the log.
    template <class Specs, class Make>
    static void EachShowsItsOwn(const char* what, Make make, std::map<std::string, std::string>& looks) {
        engine::GameObject* parent = UICanvas::Node(std::string("Cards") + what, nullptr);
        LogCapture capture;
        const auto all = DataCatalogue::All<Specs>();
        EXPECT_FALSE(all.empty()) << what;
        for (const Specs* specs : all) {
            SCOPED_TRACE(specs->assetIcon.runtimeKey());
            const engine::Sprite* sprite = Shown(make(parent->transform(), specs));
            ASSERT_NE(sprite, nullptr);
            EXPECT_GE(sprite->texture()->width(), 96);
            const auto [other, fresh] = looks.emplace(Pixels(*sprite), specs->assetIcon.runtimeKey());
            EXPECT_TRUE(fresh) << "drawn like " << other->second;
        }
        EXPECT_FALSE(capture.Contains("No picture")) << what;
        engine::Object::DestroyImmediate(parent);
    }
};

TEST_F(CataloguePictures, EachShippedTruckTrailerAndCargoShowsItsOwnPictureOnItsCard) {
    std::map<std::string, std::string> looks;
    const engine::Color accent(0.9f, 0.5f, 0.1f, 1);
    EachShowsItsOwn<TruckSpecs>("trucks", [&](engine::Transform* p, const TruckSpecs* s) {
        return JobsLook::TruckPicture(p, s, accent, {0.5f, 0.5f}, {0, 0}, 150);
    }, looks);
    EachShowsItsOwn<TrailerSpecs>("trailers", [&](engine::Transform* p, const TrailerSpecs* s) {
        return JobsLook::TrailerPicture(p, s, accent, {0.5f, 0.5f}, {0, 0}, 150);
    }, looks);
    EachShowsItsOwn<LoadSpecs>("cargo", [&](engine::Transform* p, const LoadSpecs* s) {
        return JobsLook::CargoPicture(p, s, {0.5f, 0.5f}, {0, 0}, 88);
    }, looks);
}

TEST_F(CataloguePictures, AMissingPictureDrawsTheOutlineAndSaysSoOnce) {
    TruckSpecs& truck = *DataCatalogue::All<TruckSpecs>().front();
    const AssetReferenceSprite shipped = truck.assetIcon;
    truck.assetIcon = AssetReferenceSprite("Icon_NoSuchTruck_CataloguePictureTest");
    engine::GameObject* parent = UICanvas::Node("Cards", nullptr);
    LogCapture capture;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* picture =
            JobsLook::TruckPicture(parent->transform(), &truck, engine::Color(1, 1, 1, 1), {0.5f, 0.5f}, {0, 0}, 150);
        EXPECT_EQ(Shown(picture), nullptr);
        EXPECT_GT(picture->transform()->childCount(), 3);
    }
    size_t said = 0;
    for (const auto& line : capture.Lines())
        if (line.text.find("Icon_NoSuchTruck_CataloguePictureTest") != std::string::npos) ++said;
    EXPECT_EQ(said, 1u);
    truck.assetIcon = shipped;
    engine::Object::DestroyImmediate(parent);
}

}  // namespace
}  // namespace game::test
