/*
 * Turns a kind name such as "tyre" into a picture by calling the drawing function registered under
 * it. Draw tries LookTable first, whose functions also take the vehicle's axles and paint, and
 * then Table; KindOf supplies names from a data folder and field. The functions paint straight
 * onto the canvas from back to front, so the order of their calls is the layering. Coordinates run
 * from -1 to 1 with y upwards, whatever the canvas size. Canvas::Draw gives a part a dark edge,
 * while Fill adds surface detail without one.
 */
#include "IconRecipes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace icongen {

namespace {

// Angles here are in radians and run anticlockwise from the right, since y points up.
constexpr double kPi = 3.14159265358979323846;

// The palette: steel, rubber, and one accent per family so that kinds tell apart at a glance.
constexpr Rgba kSteelLight{0.86, 0.88, 0.91, 1};
constexpr Rgba kSteel{0.62, 0.66, 0.72, 1};
constexpr Rgba kSteelDark{0.38, 0.42, 0.48, 1};
constexpr Rgba kRubber{0.22, 0.23, 0.26, 1};
constexpr Rgba kRubberLight{0.40, 0.41, 0.45, 1};
constexpr Rgba kOrange{0.95, 0.55, 0.15, 1};
constexpr Rgba kAmber{0.98, 0.76, 0.18, 1};
constexpr Rgba kRed{0.88, 0.24, 0.22, 1};
constexpr Rgba kGreen{0.30, 0.78, 0.42, 1};
constexpr Rgba kBlue{0.25, 0.58, 0.95, 1};
constexpr Rgba kCyan{0.30, 0.85, 0.88, 1};
constexpr Rgba kWhite{0.97, 0.97, 0.97, 1};

// The shade spans y = 0.9 to -0.9 of the picture, not of the shape, so all parts using it seem lit
// by one light. The engine block, from 0.33 to -0.43, shows only the stretch from about 32% to 74%
// of it.
Paint Metal(Rgba light = kSteelLight, Rgba dark = kSteel) { return Vertical(light, dark, 0.9, -0.9); }

void Engine(Canvas& c) {
    // Block with its head, valve cover, sump and the fan's pulley at the front.
    c.Draw(Box({0.05, -0.05}, {0.55, 0.38}, 0.06), Metal());
    c.Draw(Box({0.05, 0.42}, {0.48, 0.12}, 0.05), Metal(kOrange, {0.80, 0.40, 0.10, 1}));
    c.Draw(Box({0.05, -0.55}, {0.42, 0.12}, 0.04), Flat(kSteelDark));
    // Centres fall at x = -0.30, 0.05 and 0.40, even about the block's middle at 0.05.
    for (int i = 0; i < 3; ++i) c.Fill(Box({-0.30 + 0.35 * i, -0.02}, {0.10, 0.22}, 0.05), kSteel);
    // The pulley ends at x = -0.52 and the block starts at -0.50; the dark edges close that small
    // gap.
    c.Draw(Circle({-0.72, 0.0}, 0.20), Flat(kSteelDark));
    c.Fill(Circle({-0.72, 0.0}, 0.07), kSteelLight);
    // Small parts pass a narrower edge than the default 0.045, which would look heavy on them.
    c.Draw(Segment({0.62, 0.15}, {0.85, 0.15}, 0.07), Flat(kSteelDark), 0.035);
}

void Gearbox(Canvas& c) {
    // Bell housing, the case with its ribs, and the gear lever on top.
    c.Draw(Polygon({{-0.85, -0.55}, {-0.40, -0.40}, {-0.40, 0.25}, {-0.85, 0.40}}), Metal());
    c.Draw(Box({0.20, -0.10}, {0.60, 0.36}, 0.08), Metal());
    for (int i = 0; i < 4; ++i) c.Fill(Box({-0.15 + 0.25 * i, -0.10}, {0.04, 0.28}, 0.02), kSteel);
    // The lever starts at y = 0.26, the top of the case (-0.10 + 0.36), so moving the case means
    // moving the lever and its knob.
    c.Draw(Segment({0.20, 0.26}, {0.32, 0.74}, 0.05), Flat(kSteelDark), 0.035);
    c.Draw(Circle({0.33, 0.78}, 0.13), Flat(kRubber), 0.035);
    c.Draw(Segment({0.80, -0.10}, {0.86, -0.10}, 0.07), Flat(kSteelDark), 0.035);
}

void Differential(Canvas& c) {
    // The banjo housing between its axle tubes, the crown wheel showing inside.
    c.Draw(Box({0.0, 0.0}, {0.88, 0.10}, 0.05), Metal(kSteel, kSteelDark));
    // Covers the middle of the axle tube, which stays visible from 0.50 to 0.88 on either side.
    c.Draw(Circle({0, 0}, 0.50), Metal());
    c.Draw(Gear({0, 0}, 0.28, 14, 0.07), Flat(kAmber), 0.03);
    c.Fill(Circle({0, 0}, 0.10), kSteelDark);
    // Reaches up to y = -0.46, a little over the housing's lower rim at -0.50, and so must follow
    // the housing to look joined to it.
    c.Draw(Box({0.0, -0.62}, {0.14, 0.16}, 0.04), Flat(kSteelDark), 0.035);
}

void Battery(Canvas& c) {
    c.Draw(Box({0, -0.10}, {0.78, 0.55}, 0.08), Vertical({0.25, 0.27, 0.31, 1}, kRubber, 0.5, -0.6));
    // The terminals stand on the case: their lower side, 0.55 - 0.10, equals its top, -0.10 +
    // 0.55.
    c.Draw(Box({-0.45, 0.55}, {0.14, 0.10}, 0.03), Flat(kSteel), 0.035);
    c.Draw(Box({0.45, 0.55}, {0.14, 0.10}, 0.03), Flat(kSteel), 0.035);
    // Has the case's own half width of 0.78, so the band runs from side to side; change both
    // together.
    c.Fill(Box({0, 0.22}, {0.78, 0.07}, 0.0), kGreen);
    c.Fill(Segment({-0.58, -0.20}, {-0.32, -0.20}, 0.05), kRed);
    // Crosses the stroke above at its middle, (-0.45, -0.20), with the same half length of 0.13,
    // which makes the plus sign.
    c.Fill(Segment({-0.45, -0.33}, {-0.45, -0.07}, 0.05), kRed);
    c.Fill(Segment({0.32, -0.20}, {0.58, -0.20}, 0.05), kWhite);
}

void Tyre(Canvas& c) {
    // Rubber with tread blocks round it and a plain steel centre.
    // Rubber reads dark on the windows' dark circles: its tread blocks catch the light.
    c.Draw(Gear({0, 0}, 0.84, 26, 0.06), Flat(kRubberLight));
    // Hides the lighter gear shape up to radius 0.83, so that only the teeth round the outside
    // keep the light colour.
    c.Fill(Circle({0, 0}, 0.83), kRubber);
    c.Fill(Ring(Circle({0, 0}, 0.70), 0.025), kRubberLight);
    c.Draw(Circle({0, 0}, 0.42), Metal(), 0.035);
    c.Fill(Circle({0, 0}, 0.14), kSteelDark);
}

void Rim(Canvas& c) {
    // The wheel alone: rim flange, dished centre and its stud holes.
    c.Draw(Circle({0, 0}, 0.90), Metal());
    c.Fill(Ring(Circle({0, 0}, 0.78), 0.03), kSteelDark);
    // The shade is turned over, darker at the top than at the bottom, so the centre looks sunk
    // into the flange around it.
    c.Fill(Circle({0, 0}, 0.60), Metal(kSteel, kSteelLight));
    // Ten holes 36 degrees apart, at 0.40 from the middle and so within the centre disc of 0.60.
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * kPi * i / 10;
        c.Fill(Circle({0.40 * std::cos(a), 0.40 * std::sin(a)}, 0.06), kSteelDark);
    }
    // Five slots 72 degrees apart, the first straight up because of the added quarter turn. Each
    // box is turned by its own angle, so its long side points outwards.
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * kPi * i / 5 + kPi / 2;
        c.Fill(Box({0.66 * std::cos(a), 0.66 * std::sin(a)}, {0.08, 0.05}, 0.04, a), kRubberLight);
    }
    c.Draw(Circle({0, 0}, 0.20), Flat(kSteelLight), 0.03);
}

void NoTyre(Canvas& c) {
    // The stroke must come after the whole rim, or the rim would cover it.
    Rim(c);
    c.Fill(Segment({-0.70, -0.70}, {0.70, 0.70}, 0.10), kRed);
}

Sdf CanBody() {
    // One united shape lets OilCan give the body and neck one paint and one edge pass; drawn
    // apart, the edge of the second would run over the first.
    return Union(Box({0.0, -0.20}, {0.52, 0.50}, 0.10), Box({0.30, 0.42}, {0.12, 0.10}, 0.03));
}

void OilCan(Canvas& c) {
    // Drawn before the body, so that its root at x = -0.40 disappears behind the can, whose left
    // side is at -0.52.
    c.Draw(Segment({-0.40, 0.20}, {-0.80, 0.48}, 0.06), Flat(kSteelDark), 0.035);
    c.Draw(CanBody(), Metal(kAmber, {0.82, 0.58, 0.10, 1}));
    c.Draw(Ring(Box({0.30, 0.70}, {0.10, 0.12}, 0.08), 0.03), Flat(kRubber), 0.02);
    c.Fill(Box({0.0, -0.25}, {0.36, 0.22}, 0.05), kRubber);
    c.Draw(Union(Circle({-0.80, 0.14}, 0.10), Polygon({{-0.89, 0.16}, {-0.71, 0.16}, {-0.80, 0.36}})),
           Flat(kAmber), 0.03);
}

Sdf Drop(Vec2 c, double r) {
    // The triangle's base corners lie at 0.86r and 0.5r from the centre, about 0.995r away, so its
    // sides leave the circle without a visible notch. The tip is at 2.1r: a drop at y = -0.30 with
    // r = 0.55 runs from -0.85 to about 0.86.
    return Union(Circle(c, r), Polygon({{c.x - r * 0.86, c.y + r * 0.5}, {c.x + r * 0.86, c.y + r * 0.5},
                                         {c.x, c.y + r * 2.1}}));
}

void CoolantJug(Canvas& c) {
    // A jug with a handle and a snowflake on its label.
    c.Draw(Ring(Box({0.38, 0.30}, {0.22, 0.30}, 0.18), 0.07), Flat({0.22, 0.66, 0.70, 1}));
    // Comes after the handle, so the handle's inner half is hidden behind the jug.
    c.Draw(Box({0.0, -0.20}, {0.58, 0.55}, 0.14), Metal(kCyan, {0.16, 0.60, 0.66, 1}));
    c.Draw(Box({-0.32, 0.46}, {0.16, 0.14}, 0.04), Flat(kRubber), 0.03);
    c.Fill(Circle({0.0, -0.22}, 0.30), kWhite);
    // Three strokes through the label's centre, 60 degrees apart, make six arms. With their half
    // width they reach 0.25, inside the label's radius of 0.30.
    for (int i = 0; i < 3; ++i) {
        const double a = kPi * i / 3;
        const Vec2 d{0.22 * std::cos(a), 0.22 * std::sin(a)};
        c.Fill(Segment(Vec2{0, -0.22} - d, Vec2{0, -0.22} + d, 0.03), kBlue);
    }
}

void Fuel(Canvas& c) {
    // The body sits left of the middle to leave room for the hose on its right.
    c.Draw(Box({-0.20, -0.05}, {0.45, 0.70}, 0.08), Metal(kRed, {0.70, 0.16, 0.15, 1}));
    c.Fill(Box({-0.20, 0.30}, {0.30, 0.20}, 0.04), kWhite);
    c.Draw(Ring(Box({0.45, 0.05}, {0.12, 0.45}, 0.12), 0.04), Flat(kRubber), 0.02);
    // The foot's top at -0.77 is just below the body's bottom at -0.75; their edges close the gap.
    c.Draw(Box({-0.20, -0.85}, {0.55, 0.08}, 0.03), Flat(kSteelDark), 0.03);
}

void AirFilter(Canvas& c) {
    // A round element seen from the side: end caps over pleats.
    c.Draw(Box({0, 0}, {0.60, 0.62}, 0.06), Flat(kAmber));
    // Nine pleats, 0.12 apart, from x = -0.48 to 0.48, kept inside the element's half width of
    // 0.60.
    for (int i = 0; i < 9; ++i) c.Fill(Segment({-0.48 + 0.12 * i, -0.50}, {-0.48 + 0.12 * i, 0.50}, 0.02),
                                       {0.72, 0.52, 0.10, 1});
    // Both caps come after the element and overlap it by 0.06 (0.56 against 0.62), which hides its
    // ends.
    c.Draw(Box({0, 0.66}, {0.70, 0.10}, 0.04), Flat(kSteelDark), 0.035);
    c.Draw(Box({0, -0.66}, {0.70, 0.10}, 0.04), Flat(kSteelDark), 0.035);
}

Sdf Bolt(Vec2 c, double s) {
    // The corners go round the outline in order and scale about c. The height is 1.2s, so a scale
    // of 1.4 spans y = -0.84 to 0.84.
    return Polygon({{c.x + 0.10 * s, c.y + 0.60 * s}, {c.x - 0.35 * s, c.y - 0.05 * s}, {c.x - 0.02 * s, c.y - 0.05 * s},
                    {c.x - 0.12 * s, c.y - 0.60 * s}, {c.x + 0.35 * s, c.y + 0.08 * s}, {c.x + 0.02 * s, c.y + 0.08 * s}});
}

void Thunderbolt(Canvas& c) { c.Draw(Bolt({0, 0}, 1.4), Flat(kAmber)); }

void Alternator(Canvas& c) {
    c.Draw(Circle({0, -0.05}, 0.70), Metal());
    // Eight marks, 45 degrees apart, between radius 0.48 and 0.62. The -0.05 in each y is the
    // housing's own centre and must move with it.
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * kPi * i / 8;
        c.Fill(Segment({0.48 * std::cos(a), -0.05 + 0.48 * std::sin(a)}, {0.62 * std::cos(a), -0.05 + 0.62 * std::sin(a)},
                       0.035),
               kSteelDark);
    }
    c.Draw(Bolt({0, -0.05}, 0.75), Flat(kAmber), 0.03);
    c.Draw(Box({0, 0.75}, {0.22, 0.09}, 0.03), Flat(kSteelDark), 0.03);
}

void Radiator(Canvas& c) {
    c.Draw(Box({0, 0}, {0.72, 0.62}, 0.05), Flat(kSteelDark));
    // Tubes 0.09 wide at a spacing of 0.16 leave 0.07 of the dark core showing between neighbours.
    for (int i = 0; i < 8; ++i) c.Fill(Box({-0.56 + 0.16 * i, 0}, {0.045, 0.50}, 0.01), kSteelLight);
    c.Draw(Box({0, 0.70}, {0.80, 0.08}, 0.03), Flat(kSteel), 0.03);
    c.Draw(Box({0, -0.70}, {0.80, 0.08}, 0.03), Flat(kSteel), 0.03);
    c.Draw(Segment({0.55, 0.78}, {0.55, 0.86}, 0.06), Flat(kRed), 0.03);
    c.Draw(Segment({-0.55, -0.78}, {-0.55, -0.86}, 0.06), Flat(kBlue), 0.03);
}

void Fan(Canvas& c) {
    c.Draw(Ring(Circle({0, 0}, 0.84), 0.05), Flat(kSteelDark), 0.03);
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * kPi * i / 5;
        // Rotate puts the blade's centre on the circle, and the box is turned by the same angle
        // plus 0.35 radians, about 20 degrees, so that blades look pitched and not like spokes.
        c.Draw(Box(Rotate({0.42, 0.0}, a), {0.34, 0.13}, 0.12, a + 0.35), Metal(kBlue, {0.18, 0.42, 0.75, 1}), 0.03);
    }
    // Last, because it hides the inner ends of the blades, which start about 0.08 from the middle.
    c.Draw(Circle({0, 0}, 0.16), Flat(kSteelLight), 0.03);
}

void WaterPump(Canvas& c) {
    c.Draw(Circle({-0.12, -0.05}, 0.62), Metal());
    // Six vanes run out from the very centre; the hub drawn after them covers the point where they
    // meet.
    for (int i = 0; i < 6; ++i) {
        const double a = 2 * kPi * i / 6;
        c.Fill(Segment({-0.12, -0.05}, Vec2{-0.12, -0.05} + Vec2{0.45 * std::cos(a), 0.45 * std::sin(a)}, 0.05),
               kSteelDark);
    }
    c.Draw(Circle({-0.12, -0.05}, 0.14), Flat(kSteelLight), 0.03);
    // Starts about 0.63 from the housing's centre, right at its rim of 0.62, so the outlet seems
    // to leave the casing.
    c.Draw(Segment({0.40, 0.30}, {0.76, 0.52}, 0.11), Flat(kSteel), 0.035);
    c.Draw(Drop({0.62, -0.55}, 0.20), Flat(kBlue), 0.03);
}

void Carter(Canvas& c) {
    // The oil sump: a deep pan under its flange, the drain plug below.
    c.Draw(Box({0, 0.45}, {0.88, 0.09}, 0.03), Flat(kSteelDark));
    // The pan's top at 0.38 overlaps the flange, whose lower side is at 0.36, so no gap opens
    // between them.
    c.Draw(Polygon({{-0.78, 0.38}, {0.78, 0.38}, {0.78, -0.10}, {0.30, -0.60}, {-0.30, -0.60}, {-0.78, -0.10}}),
           Metal());
    c.Draw(Box({0, -0.70}, {0.12, 0.08}, 0.03), Flat(kSteelDark), 0.03);
    // The bolts are filled last, since the pan and its edge are painted over the lower part of the
    // flange.
    for (int i = 0; i < 5; ++i) c.Fill(Circle({-0.64 + 0.32 * i, 0.45}, 0.035), kSteelLight);
}

void Rings(Canvas& c) {
    // The cut-out box sits 0.52 above the centre of its ring, here and in the next line, and opens
    // the ring at the top. A ring and its box must be moved together.
    c.Draw(Cut(Ring(Circle({-0.22, 0.10}, 0.48), 0.08), Box({-0.22, 0.62}, {0.05, 0.10})), Flat(kSteelLight));
    c.Draw(Cut(Ring(Circle({0.26, -0.12}, 0.48), 0.08), Box({0.26, 0.40}, {0.05, 0.10})), Flat(kAmber));
}

void ConnectingRods(Canvas& c) {
    c.Draw(Segment({-0.38, -0.38}, {0.34, 0.34}, 0.12), Metal());
    c.Draw(Circle({-0.46, -0.46}, 0.34), Metal());
    // The canvas only paints over and never erases, so a bore is shown as a dark disc. It has to
    // follow the end it belongs to.
    c.Fill(Circle({-0.46, -0.46}, 0.18), kRubber);
    c.Draw(Circle({0.46, 0.46}, 0.22), Metal());
    c.Fill(Circle({0.46, 0.46}, 0.10), kRubber);
}

void AirCompressor(Canvas& c) {
    c.Draw(Box({-0.10, -0.30}, {0.55, 0.35}, 0.08), Metal());
    c.Draw(Box({-0.10, 0.25}, {0.32, 0.22}, 0.04), Metal(kSteel, kSteelDark));
    // The fins have a half width of 0.38 against the cylinder's 0.32, so they stick out on both
    // sides.
    for (int i = 0; i < 3; ++i) c.Fill(Box({-0.10, 0.14 + 0.11 * i}, {0.38, 0.025}, 0.01), kSteelDark);
    c.Draw(Segment({0.22, 0.36}, {0.60, 0.36}, 0.06), Flat(kSteelDark), 0.03);
    // Three rings of growing radius, 0.14, 0.24 and 0.34, fade outwards with alphas of 0.90, 0.65
    // and 0.40.
    for (int i = 0; i < 3; ++i)
        c.Fill(Ring(Circle({0.55, 0.36}, 0.14 + 0.10 * i), 0.025),
               Rgba{kBlue.r, kBlue.g, kBlue.b, 0.9 - 0.25 * i});
}

void OilViscosity(Canvas& c) {
    c.Draw(Drop({-0.05, -0.35}, 0.52), Metal(kAmber, {0.80, 0.55, 0.08, 1}));
    // The middle bar is the longest, following the round of the drop; the other two lie 0.17 above
    // and below it.
    c.Fill(Box({-0.05, -0.35}, {0.26, 0.05}, 0.02), kRubber);
    c.Fill(Box({-0.05, -0.18}, {0.20, 0.05}, 0.02), kRubber);
    c.Fill(Box({-0.05, -0.52}, {0.20, 0.05}, 0.02), kRubber);
}

void Heart(Canvas& c) {
    const Sdf lobes = Union(Circle({-0.32, 0.22}, 0.40), Circle({0.32, 0.22}, 0.40));
    // The triangle's upper corners lie about 0.396 from the lobe centres, nearly on the circles of
    // radius 0.40, so the sides run on from the lobes. Uniting all three first keeps edges out of
    // the inside.
    c.Draw(Union(lobes, Polygon({{-0.69, 0.08}, {0.69, 0.08}, {0.0, -0.78}})), Metal(kRed, {0.70, 0.15, 0.15, 1}));
}

void WaterDrop(Canvas& c) { c.Draw(Drop({0, -0.30}, 0.55), Metal(kCyan, kBlue)); }

void TyreWear(Canvas& c) {
    // The finished tyre is the base, so any change to Tyre shows here and in TyreLeak too.
    Tyre(c);
    // The worn arc: tread gone flat on one side.
    c.Fill(Intersect(Ring(Circle({0, 0}, 0.84), 0.09), Box({0.55, -0.55}, {0.45, 0.45})), kRubberLight);
    // Placed at the upper right, away from the worn arc, which is limited to the lower right
    // quarter.
    c.Draw(Polygon({{0.40, 0.50}, {0.92, 0.50}, {0.66, 0.90}}), Flat(kAmber), 0.03);
}

void TyreLeak(Canvas& c) {
    Tyre(c);
    // Both drops are white because they lie partly on the dark tyre, and they come after it to
    // stay on top.
    c.Draw(Drop({0.58, -0.74}, 0.14), Flat(kWhite), 0.03);
    c.Draw(Drop({0.80, -0.40}, 0.10), Flat(kWhite), 0.03);
}

void Gears(Canvas& c) {
    c.Draw(Gear({-0.28, 0.20}, 0.42, 10, 0.12), Metal());
    // The centre hole must share the wheel's own centre; the same holds for the second pair below.
    c.Fill(Circle({-0.28, 0.20}, 0.14), kSteelDark);
    c.Draw(Gear({0.45, -0.42}, 0.26, 8, 0.10, 0.5), Metal(kAmber, kOrange));
    c.Fill(Circle({0.45, -0.42}, 0.09), kSteelDark);
}

void Clutch(Canvas& c) {
    c.Draw(Circle({0, 0}, 0.86), Flat({0.45, 0.36, 0.30, 1}));
    c.Fill(Ring(Circle({0, 0}, 0.70), 0.10), {0.60, 0.50, 0.42, 1});
    c.Draw(Circle({0, 0}, 0.50), Metal());
    // Six slots, 60 degrees apart. The extra quarter turn lays their long side along the circle;
    // the slots in Rim, without it, point outwards.
    for (int i = 0; i < 6; ++i) {
        const double a = 2 * kPi * i / 6;
        c.Fill(Box({0.34 * std::cos(a), 0.34 * std::sin(a)}, {0.09, 0.05}, 0.03, a + kPi / 2), kSteelDark);
    }
    c.Draw(Gear({0, 0}, 0.14, 10, 0.04), Flat(kSteelDark), 0.02);
}

void Turbo(Canvas& c) {
    // The snail housing around its wheel, the outlet off to one side.
    c.Draw(Box({0.55, 0.45}, {0.30, 0.14}, 0.05), Metal(kSteel, kSteelDark));
    // Painted over the inner end of the outlet, so that the outlet seems to come from behind the
    // housing.
    c.Draw(Circle({-0.05, 0.0}, 0.68), Metal());
    c.Fill(Circle({-0.05, 0.0}, 0.40), kSteelDark);
    // Seven vanes, each tilted 0.6 radians (about 34 degrees) off its spoke, which gives the wheel
    // its swirl. The small hub painted last covers the middle.
    for (int i = 0; i < 7; ++i) {
        const double a = 2 * kPi * i / 7;
        c.Fill(Box(Vec2{-0.05, 0.0} + Rotate({0.20, 0.0}, a), {0.16, 0.035}, 0.02, a + 0.6), kSteelLight);
    }
    c.Draw(Circle({-0.05, 0.0}, 0.08), Flat(kOrange), 0.02);
}

void Suspension(Canvas& c) {
    c.Draw(Box({0, 0.78}, {0.40, 0.08}, 0.03), Flat(kSteelDark));
    c.Draw(Box({0, -0.78}, {0.40, 0.08}, 0.03), Flat(kSteelDark));
    c.Draw(Box({0, 0}, {0.10, 0.68}, 0.03), Flat(kSteel), 0.03);
    // Six slanted bars, 0.24 apart and each rising 0.12 to the right, read as one spring when
    // painted over the rod.
    for (int i = 0; i < 6; ++i) {
        const double y = -0.60 + 0.24 * i;
        c.Draw(Segment({-0.36, y}, {0.36, y + 0.12}, 0.045), Flat(kGreen), 0.025);
    }
}

void Lamp(Canvas& c) {
    // A headlamp throwing its beam.
    for (int i = 0; i < 3; ++i) c.Fill(Segment({0.25, 0.35 - 0.35 * i}, {0.88, 0.35 - 0.35 * i}, 0.06), kAmber);
    // The circle and the box share a half height of 0.50, so the round front passes into the flat
    // back almost without a step.
    c.Draw(Union(Circle({-0.30, 0.0}, 0.50), Box({-0.52, 0.0}, {0.28, 0.50})), Metal(kWhite, kSteelLight));
    c.Fill(Circle({-0.30, 0.0}, 0.26), {1.0, 0.93, 0.60, 1});
}

// From here to the end of this unnamed namespace, plain Paint means this function and no longer
// the type from Canvas.h. Metal, which returns that type, therefore has to stand above it.
void Paint(Canvas& c) {
    // A roller over a stroke of paint.
    c.Fill(Box({-0.10, -0.62}, {0.75, 0.16}, 0.14), kBlue);
    c.Draw(Box({0.0, 0.55}, {0.62, 0.20}, 0.10), Metal(kBlue, {0.18, 0.42, 0.75, 1}));
    // The corners trace both sides of a bent wire, from the roller's right end round to the middle
    // at x = 0.01, where the grip takes over at y = -0.12.
    c.Draw(Polygon({{0.62, 0.55}, {0.80, 0.55}, {0.80, 0.10}, {0.05, 0.0}, {0.05, -0.12}, {-0.03, -0.12}, {-0.03, 0.08},
                    {0.72, 0.18}, {0.72, 0.47}, {0.62, 0.47}}),
           Flat(kSteelDark), 0.025);
    c.Draw(Box({0.01, -0.34}, {0.09, 0.22}, 0.04), Flat(kRubber), 0.025);
}

void Limiter(Canvas& c) {
    // A dial with its needle held at a mark.
    c.Draw(Circle({0, 0}, 0.86), Flat(kRubber));
    c.Fill(Ring(Circle({0, 0}, 0.72), 0.03), kSteel);
    for (int i = 0; i <= 8; ++i) {
        // Nine ticks sweep clockwise from 225 degrees at i = 0 to -45 at i = 8, in steps of 33.75.
        const double a = kPi * (1.25 - 1.5 * i / 8);
        const Vec2 d{std::cos(a), std::sin(a)};
        c.Fill(Segment(d * 0.56, d * 0.68, 0.03), i == 5 ? kRed : kSteelLight);
    }
    // The tick formula with i = 5, about 56 degrees, so that the needle points at the red tick. If
    // one of them changes, the other must too.
    const double held = kPi * (1.25 - 1.5 * 5 / 8.0);
    c.Fill(Segment({0, 0}, Vec2{std::cos(held), std::sin(held)} * 0.52, 0.045), kRed);
    c.Draw(Circle({0, 0}, 0.10), Flat(kSteelLight), 0.02);
    c.Draw(Box({0, -0.50}, {0.30, 0.13}, 0.04), Flat(kAmber), 0.02);
}


// Trucks, trailers and cargo. A truck faces right in the picture's middle half (the cards show it
// 2:1), a trailer in its middle third (about 3:1), a cargo fills the square.

Rgba Shade(Rgba c, double f) { return {std::min(1.0, c.r * f), std::min(1.0, c.g * f), std::min(1.0, c.b * f), c.a}; }

constexpr Rgba kGlass{0.62, 0.82, 0.96, 1};
constexpr Rgba kFrame{0.16, 0.17, 0.19, 1};

void Wheel(Canvas& c, Vec2 at, double r) {
    // The inner discs scale with r: a truck wheel of 0.16 has a steel disc of about 0.083 and a
    // hub of 0.032.
    c.Draw(Circle(at, r), Flat(kRubber), 0.03);
    c.Fill(Circle(at, r * 0.52), kSteel);
    c.Fill(Circle(at, r * 0.20), kSteelDark);
}

// The cab over the front axle, facing right, in the truck's paint.
void Cab(Canvas& c, const Look& look) {
    const Rgba paint = look.paint;
    // The shade ends at this polygon's own top and bottom, so the cab shows its full range, unlike
    // parts painted with Metal. Shade caps channels at 1, so a bright paint loses some of the lift
    // at the top.
    c.Draw(Polygon({{0.22, -0.34}, {0.88, -0.34}, {0.90, 0.30}, {0.80, 0.42}, {0.22, 0.42}}),
           Vertical(Shade(paint, 1.12), Shade(paint, 0.82), 0.42, -0.34), 0.035);
    c.Fill(Polygon({{0.30, 0.42}, {0.74, 0.42}, {0.68, 0.49}, {0.34, 0.49}}), Shade(paint, 0.7));
    c.Fill(Polygon({{0.66, 0.08}, {0.86, 0.08}, {0.86, 0.28}, {0.78, 0.36}, {0.66, 0.36}}), kGlass);
    c.Fill(Box({0.46, 0.22}, {0.10, 0.12}, 0.03), kGlass);
    // Only 0.01 wide: on a canvas under 200 pixels a side that is less than a pixel, and the line
    // comes out blended.
    c.Fill(Box({0.56, -0.08}, {0.005, 0.20}), Shade(paint, 0.6));
    c.Fill(Box({0.84, -0.22}, {0.05, 0.06}, 0.02), {1.0, 0.93, 0.60, 1});
    c.Draw(Box({0.60, -0.34}, {0.32, 0.05}, 0.02), Flat(kFrame), 0.02);
    // Stands at x = 0.17, just behind the cab's rear wall at 0.22.
    c.Draw(Segment({0.17, -0.12}, {0.17, 0.44}, 0.03), Flat(kSteel), 0.02);
}

// Front axles under the cab (two on an eight-wheeler), the rest behind.
void TruckWheels(Canvas& c, int axles, double rearStart) {
    // With fewer than two axles the loop for the rear would draw nothing, so the count is raised
    // to two.
    axles = std::max(2, axles);
    // Three axles give one in front and two behind; four give two and two.
    const int front = axles >= 4 ? 2 : 1;
    const double r = 0.16;
    for (int i = 0; i < front; ++i) Wheel(c, {0.62 - 0.36 * i, -0.33}, r);
    // Further wheels go to the left. A spacing of 0.35 against a diameter of 0.32 leaves 0.03
    // between the tyres, which their edges fill.
    for (int i = 0; i < axles - front; ++i) Wheel(c, {rearStart - 0.35 * i, -0.33}, r);
}

void TruckTractor(Canvas& c, const Look& look) {
    c.Draw(Box({-0.12, -0.24}, {0.78, 0.05}, 0.02), Flat(kFrame), 0.03);
    c.Draw(Box({-0.42, -0.15}, {0.26, 0.04}, 0.02), Metal(kSteelLight, kSteel), 0.025);
    c.Draw(Box({0.02, -0.18}, {0.13, 0.09}, 0.04), Metal(), 0.025);
    // The cab covers the front of the frame, and the wheels come after both so that they are not
    // cut off.
    Cab(c, look);
    TruckWheels(c, look.axles, look.axles >= 4 ? -0.30 : -0.28);
}

void TruckRigid(Canvas& c, const Look& look) {
    c.Draw(Box({-0.12, -0.24}, {0.78, 0.05}, 0.02), Flat(kFrame), 0.03);
    // The tipper bed behind the cab, a shade of the cab's paint.
    const Rgba bed = Shade(look.paint, 0.85);
    // The front wall leans, from x = 0.12 at the bottom to 0.16 at the top. Both shades derive
    // from the bed colour, itself taken from the truck's paint, so the whole truck changes with
    // it.
    c.Draw(Polygon({{-0.90, -0.16}, {0.12, -0.16}, {0.16, 0.34}, {-0.90, 0.34}}), Vertical(bed, Shade(bed, 0.75), 0.34, -0.16));
    for (int i = 0; i < 4; ++i) c.Fill(Box({-0.74 + 0.24 * i, 0.09}, {0.025, 0.22}), Shade(bed, 0.65));
    c.Fill(Box({-0.39, 0.30}, {0.51, 0.03}), Shade(bed, 0.6));
    Cab(c, look);
    TruckWheels(c, look.axles, -0.30);
}

// Semi-trailer axles at the rear, or a drawbar trailer's dolly in front and one axle behind.
void TrailerWheels(Canvas& c, int axles, bool drawbar) {
    const double r = 0.12, y = -0.20;
    if (drawbar) {
        Wheel(c, {0.52, y}, r);
        // Starts at 1 because the front wheel has used up one axle. Two axles give one wheel at
        // -0.58; three add another at -0.31. A count below two still draws one at the rear.
        for (int i = 1; i < std::max(2, axles); ++i) Wheel(c, {-0.58 + 0.27 * (i - 1), y}, r);
        return;
    }
    // The support leg belongs to the semi-trailer alone; the drawbar case has returned by now.
    c.Draw(Segment({0.48, -0.10}, {0.48, -0.27}, 0.025), Flat(kSteelDark), 0.02);
    c.Fill(Box({0.48, -0.29}, {0.06, 0.02}), kSteelDark);
    // At least one wheel is drawn, even for an empty axle list. Three axles stand at x = -0.74,
    // -0.47 and -0.20.
    for (int i = 0; i < std::max(1, axles); ++i) Wheel(c, {-0.74 + 0.27 * i, y}, r);
}

// Drawn first by the trailers that use it. Its top is at y = -0.045, and their bodies start at
// -0.05 or lower, so they overlap it without a gap.
void TrailerDeck(Canvas& c) { c.Draw(Box({-0.01, -0.08}, {0.92, 0.035}, 0.01), Flat(kFrame), 0.025); }

void TrailerCurtain(Canvas& c, const Look& look) {
    // A fixed colour: the trailer drawings read only the axle count from the look, not its paint.
    const Rgba blue{0.14, 0.33, 0.58, 1};
    TrailerDeck(c);
    c.Draw(Box({-0.01, 0.12}, {0.92, 0.17}, 0.02), Vertical(Shade(blue, 1.2), blue, 0.29, -0.05), 0.03);
    // Eight thin fold lines, from x = -0.80 to 0.81 in steps of 0.23.
    for (int i = 0; i < 8; ++i) c.Fill(Box({-0.80 + 0.23 * i, 0.12}, {0.008, 0.15}), Shade(blue, 0.7));
    c.Fill(Box({-0.01, 0.27}, {0.92, 0.02}), kSteelLight);
    TrailerWheels(c, look.axles, false);
}

void TrailerReefer(Canvas& c, const Look& look) {
    TrailerDeck(c);
    c.Draw(Box({-0.06, 0.12}, {0.87, 0.18}, 0.03), Metal(kWhite, {0.82, 0.84, 0.87, 1}), 0.03);
    // The cooling unit begins at x = 0.80, just inside the body's front end at 0.81, so the two
    // look joined.
    c.Draw(Box({0.86, 0.14}, {0.06, 0.12}, 0.02), Flat(kSteelDark), 0.02);
    for (int i = 0; i < 3; ++i) c.Fill(Box({0.86, 0.07 + 0.07 * i}, {0.04, 0.012}), kSteelLight);
    // A snowflake on the side: it keeps its load cold.
    for (int i = 0; i < 3; ++i) {
        const Vec2 d = Rotate({0.09, 0}, kPi * i / 3);
        c.Fill(Segment(Vec2{-0.06, 0.12} - d, Vec2{-0.06, 0.12} + d, 0.018), kBlue);
    }
    TrailerWheels(c, look.axles, false);
}

void TipperTub(Canvas& c, double x0, double x1) {
    const Rgba body{0.78, 0.42, 0.12, 1};
    // x0 and x1 are the ends of the floor; the tub widens upwards by 0.01 at the rear and 0.03 at
    // the front.
    c.Draw(Polygon({{x0, -0.05}, {x1, -0.05}, {x1 + 0.03, 0.26}, {x0 - 0.01, 0.26}}),
           Vertical(Shade(body, 1.15), Shade(body, 0.85), 0.26, -0.05), 0.03);
    // Ribs are spaced by distance, not by count, so a longer tub gets more of them. From -0.90 to
    // 0.60 they run from -0.76 to 0.44, seven in all.
    for (double x = x0 + 0.14; x < x1 - 0.05; x += 0.2) c.Fill(Box({x, 0.10}, {0.018, 0.14}), Shade(body, 0.65));
    // Centred between the ends and 0.01 longer on each side: for -0.90 to 0.60 it covers -0.91 to
    // 0.61.
    c.Fill(Box({(x0 + x1) * 0.5, 0.24}, {(x1 - x0) * 0.5 + 0.01, 0.025}), Shade(body, 0.6));
}

void TrailerTipper(Canvas& c, const Look& look) {
    TrailerDeck(c);
    TipperTub(c, -0.90, 0.60);
    TrailerWheels(c, look.axles, false);
}

void TrailerDrawbar(Canvas& c, const Look& look) {
    // Draws a shorter deck of its own instead of TrailerDeck, ending at x = 0.62, to leave room
    // for the bar that reaches to 0.92.
    c.Draw(Box({-0.10, -0.08}, {0.72, 0.035}, 0.01), Flat(kFrame), 0.025);
    c.Draw(Segment({0.60, -0.12}, {0.92, -0.16}, 0.025), Flat(kSteelDark), 0.02);
    TipperTub(c, -0.80, 0.60);
    TrailerWheels(c, look.axles, true);
}

void TrailerFlat(Canvas& c, const Look& look) {
    c.Draw(Box({-0.01, -0.06}, {0.92, 0.05}, 0.01), Metal(kSteel, kSteelDark), 0.03);
    // Nine posts standing on the deck, evenly from x = -0.86 to 0.86.
    for (int i = 0; i < 9; ++i)
        c.Draw(Segment({-0.86 + 0.215 * i, 0.0}, {-0.86 + 0.215 * i, 0.16}, 0.018), Flat(kSteelDark), 0.015);
    c.Fill(Box({0.86, 0.10}, {0.03, 0.12}), kSteelDark);
    TrailerWheels(c, look.axles, false);
}

void TrailerTank(Canvas& c, const Look& look) {
    c.Draw(Box({-0.80, -0.06}, {0.10, 0.05}), Flat(kFrame), 0.025);
    c.Draw(Box({0.55, -0.06}, {0.15, 0.05}), Flat(kFrame), 0.025);
    // The rounding equals the half height of 0.17, which turns the ends into half circles.
    c.Draw(Box({-0.05, 0.10}, {0.86, 0.17}, 0.17), Vertical(kWhite, kSteel, 0.27, -0.07), 0.03);
    for (int i = 0; i < 4; ++i) c.Fill(Box({-0.62 + 0.38 * i, 0.10}, {0.012, 0.17}), kSteel);
    c.Draw(Box({-0.05, 0.30}, {0.55, 0.02}), Flat(kSteelDark), 0.015);
    for (int i = 0; i < 3; ++i) c.Fill(Box({-0.40 + 0.35 * i, 0.285}, {0.05, 0.02}), kSteelDark);
    TrailerWheels(c, look.axles, false);
}

void Boxes(Canvas& c) {
    const Rgba card{0.76, 0.58, 0.36, 1};
    const Vec2 at[] = {{-0.42, -0.42}, {0.42, -0.42}, {0.0, 0.38}};
    for (const Vec2& p : at) {
        // The shade follows each box's own top and bottom, so the upper box looks like the lower
        // ones instead of brighter.
        c.Draw(Box(p, {0.38, 0.36}, 0.03), Vertical(Shade(card, 1.1), Shade(card, 0.85), p.y + 0.36, p.y - 0.36));
        c.Fill(Box({p.x, p.y + 0.10}, {0.38, 0.06}), {0.88, 0.80, 0.62, 1});
        c.Fill(Box({p.x - 0.18, p.y - 0.18}, {0.10, 0.05}, 0.01), kWhite);
    }
}

void Bottle(Canvas& c, Vec2 base, double s, Rgba colour, Rgba cap) {
    // The base is the middle of the bottle's bottom, and lengths scale with s. The shoulder starts
    // at 0.70s, inside the body that reaches 0.80s, so the union has no seam.
    c.Draw(Union(Box({base.x, base.y + 0.40 * s}, {0.20 * s, 0.40 * s}, 0.08 * s),
                 Polygon({{base.x - 0.20 * s, base.y + 0.70 * s}, {base.x + 0.20 * s, base.y + 0.70 * s},
                          {base.x + 0.07 * s, base.y + 1.00 * s}, {base.x - 0.07 * s, base.y + 1.00 * s}})),
           Vertical(Shade(colour, 1.2), Shade(colour, 0.8), base.y + 1.0 * s, base.y), 0.035);
    c.Draw(Box({base.x, base.y + 1.06 * s}, {0.08 * s, 0.07 * s}, 0.02), Flat(cap), 0.025);
    c.Fill(Box({base.x, base.y + 0.38 * s}, {0.16 * s, 0.16 * s}, 0.02), kWhite);
}

void Bottles(Canvas& c) {
    // The alpha of 0.92 lets a little of the dark edge colour through, which Draw lays beneath the
    // whole bottle; the bottle itself still ends up opaque.
    const Rgba oil{0.95, 0.78, 0.20, 0.92};
    for (int i = 0; i < 3; ++i) Bottle(c, {-0.55 + 0.55 * i, -0.85}, 1.5, oil, kGreen);
}

void OilCans(Canvas& c) {
    // Lubricant cans with their spouts.
    const Rgba can{0.20, 0.30, 0.62, 1};
    for (int i = 0; i < 2; ++i) {
        const Vec2 p{-0.42 + 0.84 * i, -0.18};
        // The shade limits 0.4 and -0.76 are the can's own top and bottom, -0.18 plus and minus
        // 0.58.
        c.Draw(Box(p, {0.36, 0.58}, 0.06), Vertical(Shade(can, 1.3), can, 0.4, -0.76), 0.035);
        c.Draw(Box({p.x + 0.18, p.y + 0.66}, {0.09, 0.09}, 0.02), Flat(kAmber), 0.025);
        c.Fill(Box({p.x, p.y - 0.05}, {0.26, 0.20}, 0.03), kAmber);
        c.Fill(Ring(Box({p.x - 0.12, p.y + 0.56}, {0.12, 0.10}, 0.08), 0.03), can);
    }
}

void Sacks(Canvas& c) {
    const Rgba sack{0.86, 0.36, 0.22, 1};
    for (int i = 0; i < 2; ++i) {
        const Vec2 p{-0.40 + 0.80 * i, -0.10};
        c.Draw(Union(Box(p, {0.36, 0.62}, 0.20), Box({p.x, p.y + 0.66}, {0.22, 0.08}, 0.04)),
               Vertical(Shade(sack, 1.15), Shade(sack, 0.8), 0.8, -0.8), 0.035);
        // A paw print on each.
        c.Fill(Circle({p.x, p.y - 0.12}, 0.13), kWhite);
        // Four toes, 0.10 apart, with the middle two raised by 0.06 to form an arch over the pad.
        for (int t = 0; t < 4; ++t) c.Fill(Circle({p.x - 0.15 + 0.10 * t, p.y + 0.08 + (t == 1 || t == 2 ? 0.06 : 0)}, 0.05), kWhite);
    }
}

Sdf Heap() {
    // Shared by the sand and the gravel, so a change to the outline alters both.
    return Union(Box({0, -0.55}, {0.92, 0.22}, 0.20), Union(Circle({-0.30, -0.25}, 0.45), Circle({0.25, -0.18}, 0.52)));
}

void SandHeap(Canvas& c) {
    const Rgba sand{0.88, 0.74, 0.46, 1};
    c.Draw(Heap(), Vertical(Shade(sand, 1.1), Shade(sand, 0.8), 0.4, -0.8));
    // The sine scatters the grains between y = -0.65 and -0.35 without random numbers, so each run
    // draws the same picture.
    for (int i = 0; i < 14; ++i) c.Fill(Circle({-0.70 + 0.11 * i, -0.50 + 0.15 * std::sin(i * 1.7)}, 0.02), Shade(sand, 0.7));
}

void GravelHeap(Canvas& c) {
    const Rgba grey{0.56, 0.55, 0.52, 1};
    c.Draw(Heap(), Flat(Shade(grey, 0.85)));
    for (int i = 0; i < 22; ++i) {
        // The height above -0.60 is scaled by 1 - |x|, so the stones follow the slope of the heap:
        // at most 0.45 near the middle, but only about 0.11 at x = -0.75.
        const Vec2 p{-0.75 + 0.07 * i, -0.60 + 0.45 * std::fabs(std::sin(i * 2.3)) * (1 - std::fabs(-0.75 + 0.07 * i))};
        c.Draw(Circle(p, 0.075), Flat(Shade(grey, 0.9 + 0.25 * std::sin(i * 1.3))), 0.02);
    }
}

void Stones(Canvas& c) {
    const Rgba rock{0.50, 0.49, 0.48, 1};
    const Vec2 at[] = {{-0.40, -0.46}, {0.38, -0.48}, {-0.04, 0.10}, {0.52, 0.26}};
    const double size[] = {0.34, 0.34, 0.34, 0.24};
    // Positions and sizes are paired by index, so both lists need four entries. The tilts go from
    // -0.375 to 0.375 radians, giving each stone its own lean.
    for (int i = 0; i < 4; ++i)
        c.Draw(Box(at[i], {size[i], size[i] * 0.8}, 0.10, 0.25 * (i - 1.5)),
               Vertical(Shade(rock, 1.25), Shade(rock, 0.85), at[i].y + size[i], at[i].y - size[i]));
}

void Coil(Canvas& c) {
    // A steel coil on end, its wraps showing.
    c.Draw(Circle({0, 0.02}, 0.82), Metal(kSteelLight, kSteelDark));
    // The wraps lie at radii 0.42, 0.54, 0.66 and 0.78, inside the coil's 0.82.
    for (int i = 1; i < 5; ++i) c.Fill(Ring(Circle({0, 0.02}, 0.30 + 0.12 * i), 0.01), kSteelDark);
    c.Draw(Circle({0, 0.02}, 0.28), Flat(kRubber), 0.03);
}

void Meat(Canvas& c) {
    // A steak with its fat rim and bone, a snowflake for the cold chain.
    c.Draw(Union(Circle({-0.10, -0.05}, 0.62), Circle({0.38, -0.30}, 0.40)), Flat({0.96, 0.90, 0.84, 1}));
    // The same two circles, each 0.10 smaller, leave an even rim of fat around the meat. Both
    // unions must be changed together.
    c.Fill(Union(Circle({-0.10, -0.05}, 0.52), Circle({0.38, -0.30}, 0.30)), {0.78, 0.18, 0.20, 1});
    c.Draw(Circle({-0.22, 0.05}, 0.14), Flat({0.96, 0.93, 0.88, 1}), 0.025);
    for (int i = 0; i < 3; ++i) {
        const Vec2 d = Rotate({0.20, 0}, kPi * i / 3);
        c.Fill(Segment(Vec2{0.62, 0.62} - d, Vec2{0.62, 0.62} + d, 0.04), kCyan);
    }
}

void Liquid(Canvas& c, Rgba colour, bool flammable) {
    // The shade limits nearly match the drop, which runs from about y = 0.67 down to -0.88.
    c.Draw(Drop({-0.10, -0.38}, 0.50), Vertical(Shade(colour, 1.2), Shade(colour, 0.8), 0.7, -0.9));
    // A translucent white fill on top of the finished drop lightens it as a highlight.
    c.Fill(Circle({-0.28, -0.30}, 0.10), {1, 1, 1, 0.55});
    if (flammable) {
        // The hazard diamond with its flame.
        c.Draw(Box({0.58, 0.52}, {0.26, 0.26}, 0.03, kPi / 4), Flat(kRed), 0.03);
        // Rounded below and pointed above, the flame must stay within the diamond, which shares
        // its x of 0.58.
        c.Fill(Union(Circle({0.58, 0.46}, 0.10), Polygon({{0.49, 0.49}, {0.67, 0.49}, {0.60, 0.70}})), kWhite);
    }
}

void Diesel(Canvas& c) { Liquid(c, {0.92, 0.78, 0.18, 1}, true); }
void Petrol(Canvas& c) { Liquid(c, {0.95, 0.46, 0.16, 1}, true); }
void Milk(Canvas& c) {
    Liquid(c, {0.96, 0.96, 0.94, 1}, false);
    c.Draw(Box({0.58, 0.40}, {0.20, 0.30}, 0.04), Flat(kBlue), 0.03);
    // The roof rests on the carton's top, 0.40 + 0.30, and has the same width, 0.38 to 0.78.
    c.Fill(Polygon({{0.38, 0.70}, {0.78, 0.70}, {0.58, 0.86}}), kWhite);
}

void Hay(Canvas& c) {
    const Rgba straw{0.90, 0.76, 0.36, 1};
    for (const Vec2 p : {Vec2{-0.44, -0.42}, Vec2{0.44, -0.42}, Vec2{0.0, 0.34}}) {
        c.Draw(Circle(p, 0.42), Flat(straw));
        // Three wound rings at radii 0.10, 0.20 and 0.30 within each bale's 0.42.
        for (int i = 1; i < 4; ++i) c.Fill(Ring(Circle(p, 0.10 * i), 0.012), Shade(straw, 0.7));
    }
}

void Bricks(Canvas& c) {
    const Rgba brick{0.70, 0.28, 0.18, 1};
    // This pale block is the mortar; it shows wherever the bricks on top leave a joint.
    c.Draw(Box({0, -0.12}, {0.84, 0.66}), Flat({0.82, 0.80, 0.76, 1}));
    for (int row = 0; row < 5; ++row)
        for (int i = -1; i < 4; ++i) {
            // Odd rows move by 0.22, half the spacing of 0.44. Starting at i = -1 serves those
            // rows: their first brick is centred at x = -0.85 and its right half fills the left
            // end.
            const double x = -0.84 + 0.44 * i + (row % 2 ? 0.22 : 0.0) + 0.21;
            // Cuts the bricks at the stack's sides. In even rows the brick with i = -1 lies wholly
            // outside and vanishes.
            const Sdf brickShape = Intersect(Box({x, -0.66 + 0.27 * row}, {0.19, 0.11}, 0.02), Box({0, -0.12}, {0.84, 0.66}));
            c.Fill(brickShape, Shade(brick, 0.9 + 0.06 * ((row + i) % 3)));
        }
}

void Sheets(Canvas& c) {
    const Rgba wood{0.86, 0.70, 0.46, 1};
    for (int i = 0; i < 6; ++i)
        c.Draw(Box({-0.06 + 0.03 * (i % 2), -0.66 + 0.22 * i}, {0.80, 0.08}, 0.01),
               Vertical(Shade(wood, 1.1), Shade(wood, 0.85 - 0.03 * i), -0.58 + 0.22 * i, -0.74 + 0.22 * i), 0.03);
    c.Draw(Box({0.0, -0.12}, {0.06, 0.70}), Flat(kOrange), 0.02);
}

void Cheese(Canvas& c) {
    const Rgba yellow{0.98, 0.80, 0.26, 1};
    c.Draw(Polygon({{-0.85, -0.55}, {0.85, -0.55}, {0.85, 0.10}, {-0.85, 0.55}}),
           Vertical(Shade(yellow, 1.05), Shade(yellow, 0.85), 0.55, -0.55));
    // A darker band that follows the sloping upper side, 0.15 deep at the left and 0.10 at the
    // right.
    c.Fill(Polygon({{-0.85, 0.55}, {0.85, 0.10}, {0.85, 0.0}, {-0.85, 0.40}}), Shade(yellow, 0.8));
    const Vec2 holes[] = {{-0.45, -0.15}, {0.10, -0.30}, {0.50, -0.05}, {-0.05, 0.05}, {0.55, -0.38}};
    const double r[] = {0.12, 0.09, 0.10, 0.06, 0.06};
    // Each hole takes its radius from the list at the same index, so the two lists must stay
    // equally long.
    for (int i = 0; i < 5; ++i) c.Fill(Circle(holes[i], r[i]), Shade(yellow, 0.72));
}

void Logs(Canvas& c) {
    const Rgba bark{0.42, 0.28, 0.16, 1}, wood{0.86, 0.68, 0.42, 1};
    // Three, two and one. The spacing of 0.52 is twice the radius of 0.26, so logs in a row touch,
    // and the row above sits over the gaps.
    const Vec2 at[] = {{-0.52, -0.48}, {0.0, -0.48}, {0.52, -0.48}, {-0.26, -0.02}, {0.26, -0.02}, {0.0, 0.44}};
    for (const Vec2& p : at) {
        c.Draw(Circle(p, 0.26), Flat(bark), 0.03);
        c.Fill(Circle(p, 0.20), wood);
        for (int i = 1; i < 3; ++i) c.Fill(Ring(Circle(p, 0.065 * i), 0.01), Shade(wood, 0.75));
    }
}

void Yogurt(Canvas& c) {
    const Rgba lid{0.86, 0.28, 0.50, 1};
    for (int i = 0; i < 3; ++i) {
        const double x = -0.58 + 0.58 * i;
        // The cup narrows from a half width of 0.24 to 0.17. The lid, at 0.27, overhangs it yet
        // leaves 0.04 to the next lid.
        c.Draw(Polygon({{x - 0.24, 0.20}, {x + 0.24, 0.20}, {x + 0.17, -0.62}, {x - 0.17, -0.62}}),
               Vertical(kWhite, {0.84, 0.86, 0.88, 1}, 0.2, -0.6), 0.035);
        c.Draw(Box({x, 0.26}, {0.27, 0.06}, 0.02), Flat(lid), 0.025);
        c.Fill(Circle({x, -0.22}, 0.10), lid);
    }
}

const std::map<std::string, std::function<void(Canvas&)>>& Table() {
    // Built on first use and then only read. The keys are the strings that KindOf and the cargo
    // lookup in DataIcons.cpp return, so renaming one here means renaming it there.
    static const std::map<std::string, std::function<void(Canvas&)>> table{
        {"engine", Engine},       {"gearbox", Gearbox},         {"differential", Differential},
        {"battery", Battery},     {"tyre", Tyre},               {"rim", Rim},
        {"notyre", NoTyre},       {"oil", OilCan},              {"coolant", CoolantJug},
        {"fuel", Fuel},           {"airfilter", AirFilter},     {"alternator", Alternator},
        {"radiator", Radiator},   {"fan", Fan},                 {"waterpump", WaterPump},
        {"carter", Carter},       {"rings", Rings},             {"rods", ConnectingRods},
        {"compressor", AirCompressor}, {"viscosity", OilViscosity}, {"heart", Heart},
        {"drop", WaterDrop},      {"bolt", Thunderbolt},        {"tyrewear", TyreWear},
        {"tyreleak", TyreLeak},   {"gears", Gears},             {"clutch", Clutch},
        {"turbo", Turbo},         {"suspension", Suspension},   {"lamp", Lamp},
        {"paint", Paint},         {"limiter", Limiter},
        {"cargo-boxes", Boxes},   {"cargo-bottles", Bottles},   {"cargo-oilcans", OilCans},
        {"cargo-sacks", Sacks},   {"cargo-sand", SandHeap},     {"cargo-gravel", GravelHeap},
        {"cargo-stone", Stones},  {"cargo-coil", Coil},         {"cargo-meat", Meat},
        {"cargo-diesel", Diesel}, {"cargo-petrol", Petrol},     {"cargo-milk", Milk},
        {"cargo-hay", Hay},       {"cargo-bricks", Bricks},     {"cargo-sheets", Sheets},
        {"cargo-cheese", Cheese}, {"cargo-logs", Logs},         {"cargo-yogurt", Yogurt},
    };
    return table;
}

// The drawings that follow the vehicle's own data.
const std::map<std::string, std::function<void(Canvas&, const Look&)>>& LookTable() {
    // These names are produced by the truck and trailer branches of ReadDataIcons. None of them is
    // also in Table, which keeps the names in Kinds unique.
    static const std::map<std::string, std::function<void(Canvas&, const Look&)>> table{
        {"truck-tractor", TruckTractor},     {"truck-rigid", TruckRigid},
        {"trailer-curtain", TrailerCurtain}, {"trailer-reefer", TrailerReefer},
        {"trailer-tipper", TrailerTipper},   {"trailer-drawbar", TrailerDrawbar},
        {"trailer-flat", TrailerFlat},       {"trailer-tank", TrailerTank},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& IconRecipes::Kinds() {
    // The lambda runs once, on the first call. Names come sorted within each table, with the plain
    // drawings before the vehicle ones.
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> names;
        for (const auto& [name, draw] : Table()) names.push_back(name);
        for (const auto& [name, draw] : LookTable()) names.push_back(name);
        return names;
    }();
    return kinds;
}

// Tests the same two tables as Draw, so it is true exactly for the kinds that Draw accepts.
bool IconRecipes::Has(const std::string& kind) { return Table().count(kind) > 0 || LookTable().count(kind) > 0; }

bool IconRecipes::Draw(const std::string& kind, Canvas& canvas, const Look& look) {
    // Kinds found here receive the look; for those in Table it is ignored.
    if (const auto drawn = LookTable().find(kind); drawn != LookTable().end()) {
        drawn->second(canvas, look);
        return true;
    }
    const auto it = Table().find(kind);
    // An unknown kind returns before anything is painted, so the canvas stays as it was.
    if (it == Table().end()) return false;
    it->second(canvas);
    return true;
}

std::string IconRecipes::KindOf(const std::string& folder, const std::string& field) {
    static const std::map<std::string, std::string> byFolder{
        {"EngineSpecs", "engine"},   {"GearBoxSpecs", "gearbox"}, {"DifferentialSpecs", "differential"},
        {"BattSpecs", "battery"},    {"TyreSpecs", "tyre"},       {"RimSpecs", "rim"},
        {"LubricantSpecs", "oil"},   {"RefrigerantSpecs", "coolant"},
    };
    // The keys are matched exactly against the data's field names, "hearth" included, so a
    // corrected spelling here would no longer find its field.
    static const std::map<std::string, std::string> byField{
        {"hearth", "heart"},
        {"waterDrop", "drop"},
        {"thunderbolt", "bolt"},
        {"engineAirFilter", "airfilter"},
        {"engineOilViscosity", "viscosity"},
        {"engineAlternator", "alternator"},
        {"engineRadiator", "radiator"},
        {"engineRadiatorFan", "fan"},
        {"engineWaterPump", "waterpump"},
        {"engineCarter", "carter"},
        {"engineRings", "rings"},
        {"engineConnectingRods", "rods"},
        {"engineAirCompressor", "compressor"},
        {"engineOil", "oil"},
        {"engineCoolant", "coolant"},
        {"tyreWear", "tyrewear"},
        {"tyreLeak", "tyreleak"},
        {"gears", "gears"},
        {"clutch", "clutch"},
        {"noTyreIcon", "notyre"},
    };
    // The field assetIcon says nothing about the part, so the folder decides: TyreSpecs gives
    // "tyre". Other fields decide by themselves and the folder is ignored: waterDrop gives "drop".
    // An empty result means no drawing, and ReadDataIcons then skips the field.
    if (field == "assetIcon") {
        const auto it = byFolder.find(folder);
        return it != byFolder.end() ? it->second : std::string();
    }
    const auto it = byField.find(field);
    return it != byField.end() ? it->second : std::string();
}

}  // namespace icongen
