/*
 * Draws the HUD's symbols by formula instead of loading pictures. Small distance functions give
 * strokes, boxes, rings and triangles, and Shape joins them into the symbol asked for.
 * HudIcons::Get samples Shape at each pixel centre, turns the distance into alpha on white and
 * stores the finished sprite in a cache with one slot per icon. IsSymbol searches that same cache
 * and Clear empties it, so the identity of a symbol's sprite holds until the next Clear.
 */
#include "game/ui/hud/HudIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace game {

namespace {

// Shapes as signed distances in the icon's square, x and y from -1 to 1, y up; negative inside.
struct P {
    float x, y;
};

constexpr float kPi = 3.14159265f;

float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}
// The distance to the centre less the radius: 0 on the rim, negative inside.
float Circle(P p, P c, float r) {
    return Len(p.x - c.x, p.y - c.y) - r;
}
// r is the radius of the stroke's middle line and w its full width, so r 0.5 with w 0.22 covers
// 0.39 to 0.61.
float Ring(P p, P c, float r, float w) {
    return std::abs(Len(p.x - c.x, p.y - c.y) - r) - w * 0.5f;
}
// A round-ended stroke of full width w. The caps reach w / 2 past a and b, which lets strokes that
// share an end point join without a notch. The two points must differ, since their squared
// distance is the divisor.
float Seg(P p, P a, P b, float w) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return Len(p.x - (a.x + t * dx), p.y - (a.y + t * dy)) - w * 0.5f;
}
// hw and hh are half sizes and already include the corner radius r, so rounding does not enlarge
// the box. r should not exceed either of them. The first term measures outside the box, the min
// term inside it.
float Box(P p, P c, float hw, float hh, float r = 0.0f) {
    const float qx = std::abs(p.x - c.x) - (hw - r), qy = std::abs(p.y - c.y) - (hh - r);
    return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
// A box's edge only, `w` wide.
float BoxLine(P p, P c, float hw, float hh, float r, float w) {
    return std::abs(Box(p, c, hw, hh, r)) - w * 0.5f;
}
// The size is the distance to the nearest edge. The sign flips at each edge that passes the
// crossing test and ends negative inside, whichever way round the corners are given.
float Tri(P p, P a, P b, P c) {
    const std::array<P, 3> v{a, b, c};
    float d = 1e9f, s = 1.0f;
    for (int i = 0, j = 2; i < 3; j = i, ++i) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = p.x - v[i].x, wy = p.y - v[i].y;
        const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        d = std::min(d, Len(wx - ex * t, wy - ey * t));
        // One end of the edge counts as level with the point and the other does not, so a corner
        // at the point's own height is not counted twice.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * d;
}
// Part of a ring from angle a0 to a1 (radians, counter-clockwise from +x), round ends.
float Arc(P p, P c, float r, float w, float a0, float a1) {
    // atan2 gives -pi to pi, and the angle is then raised by whole turns until it reaches a0. For
    // an arc from 0.72 pi to 1.28 pi, a point at -0.9 pi becomes 1.1 pi and lies on it. The angle
    // is never lowered, so a0 must not be below -pi.
    float a = std::atan2(p.y - c.y, p.x - c.x);
    while (a < a0) a += 2 * kPi;
    if (a <= a1) return Ring(p, c, r, w);
    const P e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
    const P e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    // Past the ends the nearer of two discs of the stroke's width gives the distance, which rounds
    // the ends.
    return std::min(Circle(p, e0, w * 0.5f), Circle(p, e1, w * 0.5f));
}
// The union of two shapes: a point is inside when it is inside either.
float U(float a, float b) {
    return std::min(a, b);
}
// Takes b away from a: a point stays inside when it is in a and outside b. The order of the
// arguments matters, unlike in U.
float Cut(float a, float b) {
    return std::max(a, -b);
}

constexpr float kLine = 0.13f;  // stroke width of the outlines

// A lamp's body: a half disc facing right, beams to its right going `tilt` down per unit.
float Headlamp(P p, float tilt, int beams, float beamStart) {
    // The box starts at the disc's centre, x -0.05, and removes everything to the right, leaving
    // the left half.
    float d = Cut(Circle(p, {-0.05f, 0}, 0.5f), Box(p, {0.45f, 0}, 0.5f, 1.0f));
    d = U(d, Seg(p, {-0.05f, -0.5f}, {-0.05f, 0.5f}, kLine));
    for (int i = 0; i < beams; ++i) {
        // Spreads the beams evenly from 0.42 down to -0.42; four of them lie at 0.42, 0.14, -0.14
        // and -0.42. The max keeps a single beam from dividing by zero and puts it at the top.
        const float y = 0.42f - i * (0.84f / std::max(1, beams - 1));
        // The far end drops by half of tilt, which is tilt per unit for a beam running from 0.38
        // to 0.88. A tilt of 0.6 lowers it by 0.3.
        d = U(d, Seg(p, {beamStart, y}, {0.88f, y - tilt * 0.5f}, kLine));
    }
    return d;
}

float Arrow(P p, float dir) {
    // The arrow is drawn pointing left; a dir of -1 mirrors the sample point and so turns it
    // right. dir must be 1 or -1, as another size would also stretch the shape.
    const P q{p.x * dir, p.y};
    return U(Tri(q, {-0.85f, 0}, {-0.15f, 0.6f}, {-0.15f, -0.6f}), Box(q, {0.3f, 0}, 0.5f, 0.2f, 0.04f));
}

float Wheel(P p, P c) {
    return U(Ring(p, c, 0.2f, 0.1f), Circle(p, c, 0.06f));
}

float TruckSide(P p) {
    // Cab on the right, frame to the left, two wheels.
    float d = BoxLine(p, {0.52f, 0.05f}, 0.26f, 0.3f, 0.08f, kLine);
    d = U(d, Seg(p, {-0.85f, -0.3f}, {0.26f, -0.3f}, kLine));
    d = U(d, Wheel(p, {-0.5f, -0.52f}));
    return U(d, Wheel(p, {0.5f, -0.52f}));
}

float Gear(P p) {
    // Eight teeth, 45 degrees apart, start on the ring's middle line, so each overlaps the rim and
    // no gap shows.
    float d = Ring(p, {0, 0}, 0.5f, 0.22f);
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4;
        d = U(d, Seg(p, {0.5f * std::cos(a), 0.5f * std::sin(a)}, {0.78f * std::cos(a), 0.78f * std::sin(a)},
                     0.2f));
    }
    return d;
}

// Returns the signed distance from p to the symbol, in icon units. Most cases start with one part
// in d and join more with U. Order matters where Cut is used, because it removes from what d holds
// so far and leaves parts joined later whole.
float Shape(HudIcon icon, P p) {
    switch (icon) {
        case HudIcon::Engine: {
            float d = BoxLine(p, {0.0f, -0.05f}, 0.52f, 0.38f, 0.06f, kLine);
            d = U(d, Seg(p, {-0.25f, 0.5f}, {0.25f, 0.5f}, kLine));
            d = U(d, Seg(p, {0.0f, 0.33f}, {0.0f, 0.5f}, kLine));
            d = U(d, Seg(p, {-0.52f, -0.05f}, {-0.8f, -0.05f}, kLine));
            d = U(d, Seg(p, {-0.8f, -0.3f}, {-0.8f, 0.2f}, kLine));
            d = U(d, Seg(p, {0.52f, 0.05f}, {0.8f, 0.05f}, kLine));
            // A lightning stroke inside.
            d = U(d, Seg(p, {0.08f, 0.2f}, {-0.1f, -0.05f}, 0.1f));
            d = U(d, Seg(p, {-0.1f, -0.05f}, {0.1f, -0.05f}, 0.1f));
            return U(d, Seg(p, {0.1f, -0.05f}, {-0.08f, -0.3f}, 0.1f));
        }
        // Multiplying the coordinates by 1.7 shrinks the lamp by that factor. The result is
        // divided by 1.7 to bring it back to icon units; without that its edges would be softened
        // over less than a pixel. Negating x mirrors the second lamp.
        case HudIcon::PositionLights:
            // Two small lamps back to back, short rays both ways.
            return U(Headlamp({(p.x - 0.3f) * 1.7f, p.y * 1.7f}, 0.0f, 3, 0.3f) / 1.7f,
                     Headlamp({(-p.x - 0.3f) * 1.7f, p.y * 1.7f}, 0.0f, 3, 0.3f) / 1.7f);
        // Differs from the high beam in the tilt alone: these beams slope down, the others run
        // level. Adding 0.15 to x moves the lamp left by 0.15.
        case HudIcon::LowBeam:
            return Headlamp({p.x + 0.15f, p.y}, 0.6f, 4, 0.38f);
        case HudIcon::HighBeam:
            return Headlamp({p.x + 0.15f, p.y}, 0.0f, 4, 0.38f);
        case HudIcon::TurnLeft:
            return Arrow(p, 1.0f);
        case HudIcon::TurnRight:
            return Arrow(p, -1.0f);
        case HudIcon::Hazard: {
            const float outer = std::abs(Tri(p, {0, 0.82f}, {-0.86f, -0.66f}, {0.86f, -0.66f})) - 0.07f;
            const float inner = std::abs(Tri(p, {0, 0.36f}, {-0.38f, -0.32f}, {0.38f, -0.32f})) - 0.06f;
            return U(outer, inner);
        }
        case HudIcon::FogFront: {
            float d = Headlamp({p.x + 0.15f, p.y}, 0.0f, 3, 0.38f);
            // The wavy line crossing the beams.
            for (int i = 0; i < 3; ++i) {
                // Each pass starts where the last one ended, at 0.5, 0 and -0.5, so the six
                // strokes form one unbroken zigzag.
                const float y0 = 0.5f - i * 0.5f;
                d = U(d, Seg(p, {0.5f, y0}, {0.6f, y0 - 0.25f}, 0.09f));
                d = U(d, Seg(p, {0.6f, y0 - 0.25f}, {0.5f, y0 - 0.5f}, 0.09f));
            }
            return d;
        }
        case HudIcon::CabinLight: {
            // The box begins at the disc's centre height, 0.35, and removes the upper half,
            // leaving a dome that hangs down from the line drawn next.
            float d = Cut(Circle(p, {0, 0.35f}, 0.45f), Box(p, {0, 0.85f}, 1.0f, 0.5f));
            d = U(d, Seg(p, {-0.45f, 0.35f}, {0.45f, 0.35f}, kLine));
            d = U(d, Seg(p, {0, -0.25f}, {0, -0.7f}, kLine));
            d = U(d, Seg(p, {-0.35f, -0.2f}, {-0.62f, -0.55f}, kLine));
            return U(d, Seg(p, {0.35f, -0.2f}, {0.62f, -0.55f}, kLine));
        }
        case HudIcon::Wipers: {
            // The sweep is centred on the wiper's pivot at (0, -0.6). Taking 0.6 radians off both
            // ends of the half circle keeps it symmetric.
            float d = Arc(p, {0, -0.6f}, 1.1f, kLine, 0.6f, kPi - 0.6f);
            d = U(d, Seg(p, {0, -0.6f}, {-0.55f, 0.45f}, kLine));
            d = U(d, Circle(p, {0, -0.6f}, 0.12f));
            for (int i = 0; i < 3; ++i) {
                const float x = -0.35f + i * 0.35f;
                d = U(d, Seg(p, {x, 0.0f}, {x + 0.06f, -0.25f}, 0.08f));
            }
            return d;
        }
        case HudIcon::ParkBrake: {
            float d = Ring(p, {0, 0}, 0.5f, kLine);
            // This arc runs through pi, so its end is given as 1.28 pi and not as a negative
            // angle, which would lie below the start. The right-hand one crosses 0 and starts at a
            // negative angle instead.
            d = U(d, Arc(p, {0, 0}, 0.78f, kLine, kPi * 0.72f, kPi * 1.28f));
            d = U(d, Arc(p, {0, 0}, 0.78f, kLine, -kPi * 0.28f, kPi * 0.28f));
            // The letter P.
            d = U(d, Seg(p, {-0.12f, -0.28f}, {-0.12f, 0.28f}, 0.11f));
            // The bowl is a half circle of radius 0.14 about y 0.12, so it ends at y 0.26 and
            // -0.02. The two strokes after it lie at those heights and tie it to the stem; all
            // three move together.
            d = U(d, Arc(p, {0.0f, 0.12f}, 0.14f, 0.1f, -kPi * 0.5f, kPi * 0.5f));
            d = U(d, Seg(p, {-0.12f, 0.26f}, {0.0f, 0.26f}, 0.1f));
            return U(d, Seg(p, {-0.12f, -0.02f}, {0.0f, -0.02f}, 0.1f));
        }
        case HudIcon::EngineBrake: {
            float d = Ring(p, {0, 0}, 0.62f, kLine);
            // A downhill chevron pair: the engine holding the truck back.
            d = U(d, Seg(p, {-0.32f, 0.22f}, {0.0f, -0.1f}, 0.12f));
            d = U(d, Seg(p, {0.0f, -0.1f}, {0.32f, 0.22f}, 0.12f));
            // The same chevron again, 0.27 lower.
            d = U(d, Seg(p, {-0.32f, -0.05f}, {0.0f, -0.37f}, 0.12f));
            return U(d, Seg(p, {0.0f, -0.37f}, {0.32f, -0.05f}, 0.12f));
        }
        case HudIcon::DiffLock: {
            float d = Seg(p, {-0.8f, 0.45f}, {0.8f, 0.45f}, kLine);
            d = U(d, Seg(p, {-0.8f, -0.45f}, {0.8f, -0.45f}, kLine));
            d = U(d, Seg(p, {0, 0.45f}, {0, -0.45f}, kLine));
            d = U(d, Ring(p, {0, 0}, 0.24f, kLine));
            d = U(d, Box(p, {-0.8f, 0.45f}, 0.08f, 0.22f, 0.03f));
            d = U(d, Box(p, {0.8f, 0.45f}, 0.08f, 0.22f, 0.03f));
            d = U(d, Box(p, {-0.8f, -0.45f}, 0.08f, 0.22f, 0.03f));
            return U(d, Box(p, {0.8f, -0.45f}, 0.08f, 0.22f, 0.03f));
        }
        case HudIcon::Hood: {
            // Adding 0.1 to the sample's y draws the truck 0.1 lower, which makes room above the
            // cab.
            float d = TruckSide({p.x, p.y + 0.1f});
            // The hood raised over the cab.
            return U(d, Seg(p, {0.26f, 0.55f}, {0.82f, 0.82f}, kLine));
        }
        case HudIcon::TruckAxleLift:
        case HudIcon::TrailerAxleLift: {
            float d = Seg(p, {-0.85f, -0.05f}, {0.85f, -0.05f}, kLine);
            d = U(d, Wheel(p, {-0.55f, -0.5f}));
            d = U(d, Wheel(p, {0.55f, -0.5f}));
            // The middle wheel sits at -0.38 while the outer ones are at -0.5, so it reads as
            // lifted under the arrow.
            d = U(d, Wheel(p, {0.0f, -0.38f}));
            d = U(d, Tri(p, {0, 0.85f}, {-0.28f, 0.45f}, {0.28f, 0.45f}));
            d = U(d, Seg(p, {0, 0.5f}, {0, 0.15f}, 0.12f));
            // The two axle symbols are alike but for this box, which marks the trailer.
            if (icon == HudIcon::TrailerAxleLift)
                d = U(d, BoxLine(p, {-0.55f, 0.45f}, 0.28f, 0.28f, 0.04f, 0.1f));
            return d;
        }
        case HudIcon::Tipper: {
            float d = TruckSide({p.x, p.y + 0.1f});
            // The body tipped up behind the cab.
            return U(d, Seg(p, {-0.85f, -0.15f}, {0.1f, 0.55f}, 0.16f));
        }
        case HudIcon::Horn: {
            float d = Tri(p, {-0.2f, 0.0f}, {0.6f, 0.5f}, {0.6f, -0.5f});
            d = U(d, Box(p, {-0.4f, 0}, 0.25f, 0.18f, 0.05f));
            d = U(d, Arc(p, {0.55f, 0}, 0.3f, 0.09f, -0.7f, 0.7f));
            return d;
        }
        case HudIcon::Fuel: {
            float d = BoxLine(p, {-0.15f, -0.05f}, 0.38f, 0.58f, 0.08f, kLine);
            d = U(d, Box(p, {-0.15f, 0.25f}, 0.22f, 0.14f, 0.03f));
            d = U(d, Seg(p, {0.23f, 0.1f}, {0.55f, 0.1f}, 0.1f));
            d = U(d, Seg(p, {0.55f, 0.1f}, {0.55f, -0.45f}, 0.1f));
            d = U(d, Seg(p, {0.55f, 0.1f}, {0.6f, 0.5f}, 0.1f));
            return U(d, Box(p, {-0.15f, -0.78f}, 0.55f, 0.07f));
        }
        case HudIcon::Battery: {
            float d = BoxLine(p, {0, -0.08f}, 0.72f, 0.46f, 0.06f, kLine);
            d = U(d, Box(p, {-0.42f, 0.45f}, 0.12f, 0.08f));
            d = U(d, Box(p, {0.42f, 0.45f}, 0.12f, 0.08f));
            // One stroke makes the minus on the left; the two after it cross at (0.4, 0) as the
            // plus.
            d = U(d, Seg(p, {-0.55f, 0}, {-0.25f, 0}, 0.1f));
            d = U(d, Seg(p, {0.25f, 0}, {0.55f, 0}, 0.1f));
            return U(d, Seg(p, {0.4f, 0.15f}, {0.4f, -0.15f}, 0.1f));
        }
        case HudIcon::Warning: {
            float d = std::abs(Tri(p, {0, 0.82f}, {-0.86f, -0.66f}, {0.86f, -0.66f})) - 0.07f;
            d = U(d, Seg(p, {0, 0.32f}, {0, -0.18f}, 0.14f));
            return U(d, Circle(p, {0, -0.4f}, 0.08f));
        }
        case HudIcon::Prohibido:
        case HudIcon::Blocked: {
            float d = Ring(p, {0, 0}, 0.68f, 0.16f);
            if (icon == HudIcon::Blocked) return U(d, Box(p, {0, 0}, 0.45f, 0.1f));
            // The diagonal's ends lie about 0.68 from the centre, on the ring's middle line, so
            // the bar merges with the ring.
            return U(d, Seg(p, {-0.48f, 0.48f}, {0.48f, -0.48f}, 0.16f));
        }
        case HudIcon::Crash: {
            // Starting far away lets the first U simply take the first spoke.
            float d = 1e9f;
            for (int i = 0; i < 8; ++i) {
                const float a = i * kPi / 4 + kPi / 8;
                // Even spokes reach 0.85 and odd ones 0.5, which gives the jagged star.
                const float r = i % 2 ? 0.5f : 0.85f;
                d = U(d, Seg(p, {0, 0}, {r * std::cos(a), r * std::sin(a)}, 0.12f));
            }
            return U(d, Circle(p, {0, 0}, 0.28f));
        }
        case HudIcon::TrafficLight: {
            float d = BoxLine(p, {0, 0}, 0.34f, 0.8f, 0.14f, kLine);
            // The top lamp is filled and the other two are open rings, so one light reads as lit
            // without any colour.
            d = U(d, Circle(p, {0, 0.46f}, 0.16f));
            d = U(d, Ring(p, {0, 0}, 0.16f, 0.08f));
            return U(d, Ring(p, {0, -0.46f}, 0.16f, 0.08f));
        }
        case HudIcon::Learn: {
            float d = Ring(p, {0, 0.18f}, 0.42f, kLine);
            // Opens the bottom of the ring, which lies at y -0.24, for the neck of the bulb. The
            // two base boxes are joined afterwards, since this cut would take most of them away.
            d = Cut(d, Box(p, {0, -0.45f}, 0.2f, 0.25f));
            d = U(d, Box(p, {0, -0.42f}, 0.2f, 0.06f));
            d = U(d, Box(p, {0, -0.6f}, 0.14f, 0.05f));
            return U(d, Seg(p, {0.0f, 0.35f}, {0.12f, 0.1f}, 0.08f));
        }
        case HudIcon::Toll: {
            float d = BoxLine(p, {-0.45f, -0.1f}, 0.3f, 0.6f, 0.05f, kLine);
            d = U(d, Seg(p, {-0.15f, 0.1f}, {0.85f, 0.1f}, 0.12f));
            return U(d, Box(p, {-0.45f, 0.22f}, 0.16f, 0.14f));
        }
        case HudIcon::Discount: {
            float d = Seg(p, {-0.5f, -0.6f}, {0.5f, 0.6f}, 0.13f);
            d = U(d, Ring(p, {-0.42f, 0.4f}, 0.2f, 0.12f));
            return U(d, Ring(p, {0.42f, -0.4f}, 0.2f, 0.12f));
        }
        case HudIcon::Pause:
            return U(Box(p, {-0.28f, 0}, 0.14f, 0.6f, 0.04f), Box(p, {0.28f, 0}, 0.14f, 0.6f, 0.04f));
        case HudIcon::Map: {
            // The top and bottom edges zigzag in step, so the four fold lines at x -0.75, -0.25,
            // 0.25 and 0.75 all have the same length, 1.27.
            float d = Seg(p, {-0.75f, 0.55f}, {-0.25f, 0.72f}, kLine);
            d = U(d, Seg(p, {-0.25f, 0.72f}, {0.25f, 0.55f}, kLine));
            d = U(d, Seg(p, {0.25f, 0.55f}, {0.75f, 0.72f}, kLine));
            d = U(d, Seg(p, {-0.75f, -0.72f}, {-0.25f, -0.55f}, kLine));
            d = U(d, Seg(p, {-0.25f, -0.55f}, {0.25f, -0.72f}, kLine));
            d = U(d, Seg(p, {0.25f, -0.72f}, {0.75f, -0.55f}, kLine));
            d = U(d, Seg(p, {-0.75f, 0.55f}, {-0.75f, -0.72f}, kLine));
            d = U(d, Seg(p, {-0.25f, 0.72f}, {-0.25f, -0.55f}, kLine));
            d = U(d, Seg(p, {0.25f, 0.55f}, {0.25f, -0.72f}, kLine));
            return U(d, Seg(p, {0.75f, 0.72f}, {0.75f, -0.55f}, kLine));
        }
        case HudIcon::Menu: {
            float d = Box(p, {0, 0.45f}, 0.7f, 0.08f, 0.06f);
            d = U(d, Box(p, {0, 0}, 0.7f, 0.08f, 0.06f));
            return U(d, Box(p, {0, -0.45f}, 0.7f, 0.08f, 0.06f));
        }
        case HudIcon::Tow: {
            float d = Seg(p, {0.1f, 0.85f}, {0.1f, -0.15f}, kLine);
            // The lower half circle spans x -0.34 to 0.1, so it meets the shank at its right end
            // and the short tip stroke at its left.
            d = U(d, Arc(p, {-0.12f, -0.15f}, 0.22f, kLine, kPi, 2 * kPi));
            d = U(d, Seg(p, {-0.34f, -0.15f}, {-0.34f, 0.05f}, kLine));
            return U(d, Seg(p, {-0.2f, 0.85f}, {0.4f, 0.85f}, kLine));
        }
        case HudIcon::CameraSetup: {
            float d = BoxLine(p, {0, -0.08f}, 0.75f, 0.48f, 0.1f, kLine);
            d = U(d, Ring(p, {0, -0.08f}, 0.26f, kLine));
            return U(d, Box(p, {-0.35f, 0.5f}, 0.16f, 0.08f));
        }
        case HudIcon::GpsCamera: {
            // The hole reaches down to y 0.02 and the triangle joined next has its top edge at 0,
            // so the hole stays open.
            float d = Cut(Circle(p, {0, 0.22f}, 0.48f), Circle(p, {0, 0.22f}, 0.2f));
            return U(d, Tri(p, {0, -0.85f}, {-0.42f, 0.0f}, {0.42f, 0.0f}));
        }
        case HudIcon::Walk: {
            float d = Circle(p, {0.05f, 0.68f}, 0.15f);
            d = U(d, Seg(p, {0.0f, 0.42f}, {-0.08f, -0.1f}, 0.16f));
            d = U(d, Seg(p, {-0.08f, -0.1f}, {-0.35f, -0.75f}, 0.14f));
            d = U(d, Seg(p, {-0.08f, -0.1f}, {0.25f, -0.42f}, 0.14f));
            d = U(d, Seg(p, {0.25f, -0.42f}, {0.22f, -0.8f}, 0.14f));
            d = U(d, Seg(p, {0.0f, 0.32f}, {0.35f, 0.05f}, 0.12f));
            return U(d, Seg(p, {0.0f, 0.32f}, {-0.38f, 0.12f}, 0.12f));
        }
        case HudIcon::Cruise: {
            // Running 0.35 radians past both ends of the half circle leaves the gauge open at the
            // bottom.
            float d = Arc(p, {0, -0.1f}, 0.65f, kLine, -0.35f, kPi + 0.35f);
            d = U(d, Seg(p, {0, -0.1f}, {0.38f, 0.3f}, 0.12f));
            return U(d, Circle(p, {0, -0.1f}, 0.12f));
        }
        case HudIcon::Lock:
        case HudIcon::Unlock: {
            float d = Box(p, {0, -0.3f}, 0.5f, 0.38f, 0.08f);
            // The keyhole is cut while d holds just the body.
            d = Cut(d, Circle(p, {0, -0.28f}, 0.09f));
            // The open lock's shackle moves 0.38 to the right: its left leg then stands at 0.08,
            // still over the body, and its right end at 0.68, beyond the body's edge at 0.5. That
            // is why the right leg is drawn for the closed lock alone.
            const float shift = icon == HudIcon::Unlock ? 0.38f : 0.0f;
            d = U(d, Arc(p, {shift, 0.15f}, 0.3f, kLine, 0.0f, kPi));
            d = U(d, Seg(p, {shift - 0.3f, 0.15f}, {shift - 0.3f, 0.05f}, kLine));
            if (icon == HudIcon::Lock) d = U(d, Seg(p, {0.3f, 0.15f}, {0.3f, 0.05f}, kLine));
            return d;
        }
        case HudIcon::Actions:
            return Gear(p);
        case HudIcon::Lights:
            return Headlamp({p.x + 0.15f, p.y}, 0.3f, 3, 0.38f);
        case HudIcon::TruckSystems:
            return TruckSide(p);
        case HudIcon::SteeringWheel: {
            float d = Ring(p, {0, 0}, 0.8f, 0.2f);
            d = U(d, Circle(p, {0, 0}, 0.2f));
            d = U(d, Seg(p, {-0.8f, 0.05f}, {0.8f, 0.05f}, 0.16f));
            return U(d, Seg(p, {0, 0}, {0, -0.8f}, 0.18f));
        }
        case HudIcon::Throttle:
        case HudIcon::Brake: {
            // The two pedals differ in width alone; the ribs are measured from hw, so they keep
            // their margin in both.
            const float hw = icon == HudIcon::Brake ? 0.6f : 0.4f;
            float d = BoxLine(p, {0, 0}, hw, 0.85f, 0.16f, kLine);
            for (int i = 0; i < 4; ++i) {
                const float y = 0.5f - i * 0.33f;
                d = U(d, Seg(p, {-hw + 0.2f, y}, {hw - 0.2f, y}, 0.1f));
            }
            return d;
        }
        case HudIcon::ArrowLeft:
            // Both strokes end at the same point, where their round caps form the arrow's tip.
            return U(Seg(p, {0.3f, 0.6f}, {-0.3f, 0.0f}, 0.2f), Seg(p, {-0.3f, 0.0f}, {0.3f, -0.6f}, 0.2f));
        case HudIcon::ArrowRight:
            return U(Seg(p, {-0.3f, 0.6f}, {0.3f, 0.0f}, 0.2f), Seg(p, {0.3f, 0.0f}, {-0.3f, -0.6f}, 0.2f));
        case HudIcon::ArrowUp:
            return U(Seg(p, {-0.6f, -0.3f}, {0.0f, 0.3f}, 0.2f), Seg(p, {0.0f, 0.3f}, {0.6f, -0.3f}, 0.2f));
        case HudIcon::ArrowDown:
            return U(Seg(p, {-0.6f, 0.3f}, {0.0f, -0.3f}, 0.2f), Seg(p, {0.0f, -0.3f}, {0.6f, 0.3f}, 0.2f));
        case HudIcon::OilCan: {
            // The oil can: body, spout to the left with a drop under it, handle on the right.
            float d = BoxLine(p, {0.18f, -0.2f}, 0.42f, 0.26f, 0.06f, kLine);
            d = U(d, Seg(p, {-0.24f, -0.06f}, {-0.78f, 0.22f}, kLine));
            d = U(d, Seg(p, {0.05f, 0.06f}, {0.05f, 0.26f}, kLine));
            d = U(d, Seg(p, {-0.1f, 0.3f}, {0.2f, 0.3f}, kLine));
            d = U(d, Arc(p, {0.62f, -0.15f}, 0.2f, kLine, -1.4f, 1.4f));
            return U(d, U(Circle(p, {-0.78f, -0.24f}, 0.1f),
                          Tri(p, {-0.86f, -0.2f}, {-0.7f, -0.2f}, {-0.78f, 0.02f})));
        }
        case HudIcon::Coolant: {
            // A thermometer standing in waves.
            float d = Seg(p, {0, -0.2f}, {0, 0.72f}, 0.2f);
            d = U(d, Circle(p, {0, -0.3f}, 0.2f));
            for (float y : {0.5f, 0.3f, 0.1f}) d = U(d, Seg(p, {0.1f, y}, {0.32f, y}, 0.08f));
            for (float y : {-0.62f, -0.84f}) {
                for (int i = 0; i < 4; ++i) {
                    const float x = -0.8f + 0.4f * static_cast<float>(i);
                    // Four shallow troughs side by side, centred at x -0.6, -0.2, 0.2 and 0.6.
                    // Each stops 0.3 radians short of the half circle at both ends, which flattens
                    // the wave.
                    d = U(d, Arc(p, {x + 0.2f, y + 0.1f}, 0.2f, 0.09f, kPi + 0.3f, 2 * kPi - 0.3f));
                }
            }
            return d;
        }
        case HudIcon::SwitchCamera: {
            // A small camera between the two arrowheads of the swap between views.
            float d = BoxLine(p, {0, 0}, 0.42f, 0.3f, 0.08f, kLine);
            d = U(d, Ring(p, {0, 0}, 0.14f, kLine));
            d = U(d, Tri(p, {-0.95f, 0}, {-0.6f, 0.3f}, {-0.6f, -0.3f}));
            return U(d, Tri(p, {0.95f, 0}, {0.6f, 0.3f}, {0.6f, -0.3f}));
        }
        case HudIcon::RightMirror: {
            // A tall mirror glass on its arm.
            float d = BoxLine(p, {0.2f, 0}, 0.32f, 0.75f, 0.12f, kLine);
            return U(d, Seg(p, {-0.8f, 0.1f}, {-0.12f, 0.1f}, kLine));
        }
        case HudIcon::Dashboard: {
            // A round gauge with its needle.
            float d = Arc(p, {0, -0.2f}, 0.75f, kLine, -0.35f, kPi + 0.35f);
            d = U(d, Seg(p, {0, -0.2f}, {0.42f, 0.3f}, kLine));
            return U(d, Circle(p, {0, -0.2f}, 0.13f));
        }
        case HudIcon::Count:
            break;
    }
    // No symbol: a distance this large gives an alpha of 0 everywhere.
    return 1e9f;
}

// The function's static array is created at the first call, so the cache is ready whenever a
// caller first needs it.
std::array<std::shared_ptr<engine::Sprite>, static_cast<size_t>(HudIcon::Count)>& Cache() {
    static std::array<std::shared_ptr<engine::Sprite>, static_cast<size_t>(HudIcon::Count)> cache;
    return cache;
}

}  // namespace

bool HudIcons::IsSymbol(const engine::Sprite* sprite) {
    // Needed because empty slots hold null, and a null argument would match the first icon not
    // drawn yet.
    if (!sprite) return false;
    for (const auto& slot : Cache())
        if (slot.get() == sprite) return true;
    return false;
}

std::shared_ptr<engine::Sprite> HudIcons::Get(HudIcon icon) {
    // Count is one past the last slot, so it must be turned away before the cache is indexed.
    if (icon == HudIcon::Count) return nullptr;
    auto& slot = Cache()[static_cast<size_t>(icon)];
    if (slot) return slot;
    auto texture = engine::Texture2D::Create(kSize, kSize, engine::TextureFormat::RGBA32, true, "HudIcon");
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    auto& pixels = texture->mutablePixels();
    // The icon's square is 2 units wide, so this is the size of one pixel in the units Shape works
    // in.
    const float pixel = 2.0f / kSize;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Samples the pixel's centre. Row 0 maps to the bottom of the square, near y -1.
            const P p{(x + 0.5f) * pixel - 1.0f, (y + 0.5f) * pixel - 1.0f};
            // Dividing by pixel turns the distance into pixels, so the edge fades over one pixel
            // whatever kSize is. A centre right on the outline gets 0.5, an alpha of 128.
            const float coverage = std::clamp(0.5f - Shape(icon, p) / pixel, 0.0f, 1.0f);
            uint8_t* px = &pixels[static_cast<size_t>((y * kSize + x) * 4)];
            // The colour stays white even where alpha is 0, so a tint gives its own colour and
            // soft edges do not darken.
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    texture->Apply(true);
    slot = engine::Sprite::Create(texture, engine::Rect(0, 0, kSize, kSize), {0.5f, 0.5f}, 100.0f, {},
                                  "HudIcon");
    return slot;
}

void HudIcons::Clear() {
    // Drops the cache's share of each sprite; one that is still held elsewhere lives on, but
    // IsSymbol no longer knows it and the next Get draws a new one.
    for (auto& slot : Cache()) slot.reset();
}

}  // namespace game
