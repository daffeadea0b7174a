// The part pictures' drawings and which data fields get them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>
#include <string>

#include "Canvas.h"
#include "DataIcons.h"
#include "HvPaths.h"
#include "IconRecipes.h"

namespace icongen {
namespace {

TEST(IconDrawings, EveryDrawingFillsItsSquareWithoutTouchingTheEdge) {
    constexpr int kSide = 64;
    std::set<std::vector<uint8_t>> looks;
    for (const std::string& kind : IconRecipes::Kinds()) {
        SCOPED_TRACE(kind);
        Canvas canvas(kSide);
        ASSERT_TRUE(IconRecipes::Draw(kind, canvas));
        // A trailer lies in the middle third, as the cards show it.
        EXPECT_GT(canvas.Covered(), kind.rfind("trailer-", 0) == 0 ? 0.10 : 0.15);
        const std::vector<uint8_t> rgba = canvas.Pixels();
        // A drawing cut off by the picture's edge shows as paint in its outermost pixels.
        int edge = 0;
        for (int i = 0; i < kSide; ++i)
            for (const int at : {i, (kSide - 1) * kSide + i, i * kSide, i * kSide + kSide - 1})
                edge = std::max<int>(edge, rgba[static_cast<size_t>(at) * 4 + 3]);
        EXPECT_LT(edge, 8);
        EXPECT_TRUE(looks.insert(rgba).second) << "drawn like another kind";
    }
    Canvas canvas(kSide);
    EXPECT_FALSE(IconRecipes::Draw("no such kind", canvas));
}

TEST(IconDrawings, EveryPartAndSharedIconTheShippedDataNamesGetsADrawing) {
    std::vector<std::string> unknown;
    const std::vector<IconRequest> requests = ReadDataIcons(std::string(HV_SOURCE_ASSETS_DIR) + "/data", &unknown);
    for (const std::string& field : unknown) ADD_FAILURE() << field << " has no drawing";
    std::set<std::string> kinds;
    for (const IconRequest& r : requests) {
        EXPECT_TRUE(IconRecipes::Has(r.kind)) << r.key;
        kinds.insert(r.kind);
    }
    for (const char* part : {"engine", "gearbox", "differential", "battery", "tyre", "rim", "oil", "coolant",
                             "airfilter", "radiator", "clutch", "gears", "notyre"})
        EXPECT_TRUE(kinds.count(part)) << part;
}

// Every shipped truck, trailer and cargo gets a picture of its own, drawn from its own data.
TEST(IconDrawings, EachShippedTruckTrailerAndCargoFindsItsOwnPicture) {
    namespace fs = std::filesystem;
    const fs::path data = fs::path(HV_SOURCE_ASSETS_DIR) / "data";
    const std::vector<IconRequest> requests = ReadDataIcons(data.string());
    std::map<std::string, const IconRequest*> byKey;
    for (const IconRequest& r : requests) byKey[r.key] = &r;
    std::map<std::vector<uint8_t>, std::string> looks;
    int checked = 0;
    for (const char* folder : {"TruckSpecs", "TrailerSpecs", "LoadSpecs"}) {
        for (const auto& entry : fs::directory_iterator(data / folder)) {
            std::ifstream in(entry.path());
            const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
            ASSERT_TRUE(doc.is_object()) << entry.path();
            const std::string key = doc.value("assetIcon", std::string());
            SCOPED_TRACE(key);
            const auto found = byKey.find(key);
            ASSERT_NE(found, byKey.end());
            const IconRequest& r = *found->second;
            const std::string family = std::string(folder) == "TruckSpecs" ? "truck-"
                                       : std::string(folder) == "TrailerSpecs" ? "trailer-" : "cargo-";
            EXPECT_EQ(r.kind.rfind(family, 0), 0u) << r.kind;
            if (family != "cargo-") {
                EXPECT_EQ(r.look.axles, static_cast<int>(doc["stockAxles"].size()));
            }
            Canvas canvas(96);
            ASSERT_TRUE(IconRecipes::Draw(r.kind, canvas, r.look));
            const auto [other, fresh] = looks.emplace(canvas.Pixels(), key);
            EXPECT_TRUE(fresh) << "drawn like " << other->second;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
    // By their own data: a rigid tipper is not drawn as a tractor, a tank trailer as a tank, fuel as fuel.
    EXPECT_EQ(byKey.at("Icon_Tessaro_Cava_380")->kind, "truck-rigid");
    EXPECT_EQ(byKey.at("Icon_Kordane_K420")->kind, "truck-tractor");
    EXPECT_EQ(byKey.at("Icon_Ferrant_Tankline")->kind, "trailer-tank");
    EXPECT_EQ(byKey.at("Icon_Ferrant_DrawbarTipper")->kind, "trailer-drawbar");
    EXPECT_EQ(byKey.at("Icon_Cargo_TreeTrunk")->kind, "cargo-logs");
    EXPECT_EQ(byKey.at("Icon_Cargo_Gasoil")->kind, "cargo-diesel");
    // Two models of one make share a colour set and still wear different colours from it.
    const Rgba a = byKey.at("Icon_Kordane_K420")->look.paint, b = byKey.at("Icon_Kordane_K480_6x2")->look.paint;
    EXPECT_NE(std::tie(a.r, a.g, a.b), std::tie(b.r, b.g, b.b));
}

}  // namespace
}  // namespace icongen
