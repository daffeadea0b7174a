/*
 * Exercises rays, planes, bounding boxes and rectangles with figures small enough to check by
 * hand. Rays normalise their direction, so the distances that plane and box queries report are in
 * world units. Several cases pin down edges: parallel or backward rays, an origin inside a box,
 * and whether a border counts as inside.
 */
#include "TestHelpers.h"
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

using namespace engine;

TEST(Ray, NormalisesDirection) {
    Ray r({1, 0, 0}, {0, 0, 5});
    EXPECT_TRUE(r.direction == Vector3::forward());
    // Two units along, not ten, because the length 5 was divided out.
    EXPECT_TRUE(r.GetPoint(2) == Vector3(1, 0, 2));
}

TEST(Plane, RaycastAndDistances) {
    Plane ground(Vector3::up(), Vector3(0, 2, 0));
    // The stored distance is minus the dot product of normal and point, so a plane at height 2
    // facing up has -2.
    EXPECT_FLOAT_EQ(ground.distance, -2.0f);
    float enter = 0;
    EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 8.0f);
    EXPECT_TRUE(ground.Raycast(Ray({0, 5, 0}, {3, -4, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 3.75f);  // 3 units down at 0.8 per unit length
    // A miss still writes enter: 0 for a parallel ray, a negative distance when the plane lies
    // behind the origin.
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {1, 0, 0}), enter));
    EXPECT_EQ(enter, 0.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));
    EXPECT_LT(enter, 0.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 7, 1}), 5.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, -1, 1}), -3.0f);
    EXPECT_TRUE(ground.GetSide({0, 3, 0}));
    EXPECT_FALSE(ground.GetSide({0, 1, 0}));
    EXPECT_TRUE(ground.ClosestPointOnPlane({4, 9, -1}) == Vector3(4, 2, -1));
    Plane p;
    p.SetNormalAndPosition({0, 0, 2}, {0, 0, 3});
    EXPECT_TRUE(p.normal == Vector3::forward());
    // The normal is scaled to unit length before the distance is taken; with (0, 0, 2) it would be
    // -6.
    EXPECT_FLOAT_EQ(p.distance, -3.0f);
}

TEST(Bounds, Basics) {
    Bounds b({0, 0, 0}, {2, 4, 6});
    EXPECT_TRUE(b.extents == Vector3(1, 2, 3));
    EXPECT_TRUE(b.min() == Vector3(-1, -2, -3));
    EXPECT_TRUE(b.max() == Vector3(1, 2, 3));
    EXPECT_TRUE(b.Contains({1, 2, 3}));
    EXPECT_FALSE(b.Contains({1.1f, 0, 0}));
    // Only the maximum x moves, to 3, so the centre shifts to (-1 + 3) / 2 = 1.
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_TRUE(b.min() == Vector3(-1, -2, -3));
    EXPECT_TRUE(b.max() == Vector3(3, 2, 3));
    EXPECT_TRUE(b.center == Vector3(1, 0, 0));
    // The amount is added to the whole size, one unit per side: x now spans -2 to 4.
    b.Expand(2);
    EXPECT_TRUE(b.size() == Vector3(6, 6, 8));
    Bounds c({10, 0, 0}, {2, 2, 2});
    EXPECT_FALSE(b.Intersects(c));
    // Spans x from 3.5 to 5.5, reaching past the box's edge at 4.
    c.center = {4.5f, 0, 0};
    EXPECT_TRUE(b.Intersects(c));
    EXPECT_TRUE(b.ClosestPoint({10, 0, 0}) == Vector3(4, 0, 0));
    EXPECT_FLOAT_EQ(b.SqrDistance({10, 0, 0}), 36.0f);
    EXPECT_EQ(b.SqrDistance({0, 0, 0}), 0.0f);
    Bounds unit({0, 0, 0}, {2, 2, 2});
    float d = 0;
    EXPECT_TRUE(unit.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), d));
    EXPECT_FLOAT_EQ(d, 4.0f);
    EXPECT_FALSE(unit.IntersectRay(Ray({-5, 3, 0}, {1, 0, 0})));
    EXPECT_FALSE(unit.IntersectRay(Ray({5, 0, 0}, {1, 0, 0})));
    EXPECT_TRUE(unit.IntersectRay(Ray({0, 0, 0}, {1, 0, 0}), d));
    // From inside, the entry face is one unit behind the origin, so the hit counts and the
    // distance is negative.
    EXPECT_FLOAT_EQ(d, -1.0f);
}

TEST(Rect, Basics) {
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.xMin(), 1.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_TRUE(r.center() == Vector2(3, 5));
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));
    EXPECT_FALSE(r.Contains(Vector2(5, 2)));  // max edge excluded
    EXPECT_TRUE(r.Overlaps(Rect(4, 7, 10, 10)));
    EXPECT_FALSE(r.Overlaps(Rect(5, 2, 1, 1)));  // touching only
    EXPECT_TRUE(Rect::MinMaxRect(1, 2, 5, 8) == r);
    // Moving the left edge keeps the right one at 5, so the width grows from 4 to 5.
    r.SetXMin(0);
    EXPECT_EQ(r.width, 5.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
}
