// The part pictures' drawings and which data fields get them.

#include <gtest/gtest.h>

#include <set>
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
        EXPECT_GT(canvas.Covered(), 0.15);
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
    // Trucks, trailers and cargo are not parts: their pictures are not drawn here.
    for (const IconRequest& r : requests) EXPECT_EQ(r.source.find("TruckSpecs"), std::string::npos) << r.key;
}

}  // namespace
}  // namespace icongen
