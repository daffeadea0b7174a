/*
 * Builds the weather days and the day cycle's curves from tables of points written in code. The
 * four weather functions hand a wash, a dim factor, a sun peak and a cloud amount to one shared
 * builder, then set the rain, thunder and temperature fields on the day they get back. Hours are
 * divided by 24 on the way in, so gradients and day curves run over 0..1. Every day table has the
 * same value at both ends, so nothing jumps at midnight.
 */
#include "game/world/DayProfiles.h"

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/render/Material.h"

namespace game {

namespace {

using engine::Color;

// Hour to day position: H(6) is 0.25. Curve points need it written out, while ByHour applies it
// itself; using it inside a ByHour table would divide twice.
constexpr float H(float hour) {
    return hour / 24.0f;
}

engine::Gradient ByHour(std::initializer_list<std::pair<float, Color>> keys) {
    std::vector<engine::GradientColorKey> colors;
    for (const auto& [hour, c] : keys) colors.emplace_back(c, H(hour));
    engine::Gradient g;
    // Opaque at both ends of the day, so only the colour changes with the hour.
    g.SetKeys(colors, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    return g;
}

// k = 0 gives a and k = 1 gives b. k is not clamped, and the result's alpha is 1 whatever the
// inputs had.
Color Mix(const Color& a, const Color& b, float k) {
    return Color(a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, 1);
}

Color Scale(const Color& c, float k) {
    return Color(c.r * k, c.g * k, c.b * k, 1);
}

// A clear day's colours; the greyer days wash them towards grey and dim them.
struct Palette {
    Color nightTop{0.012f, 0.018f, 0.045f}, nightHorizon{0.035f, 0.045f, 0.085f};
    Color dawnTop{0.22f, 0.30f, 0.52f}, dawnHorizon{0.98f, 0.58f, 0.32f};
    Color dayTop{0.24f, 0.47f, 0.86f}, dayHorizon{0.72f, 0.82f, 0.92f};
    Color duskTop{0.20f, 0.22f, 0.45f}, duskHorizon{0.95f, 0.45f, 0.22f};
};

// Pulls a colour towards its own channel average, then darkens it. The wash alone keeps that
// average, so only dim changes it. The day's top colour (0.24, 0.47, 0.86) averages 0.523; with
// wash 0.65 and dim 0.6 it becomes about (0.25, 0.30, 0.38).
Color Grey(const Color& c, float wash, float dim) {
    const float l = (c.r + c.g + c.b) / 3.0f;
    return Scale(Mix(c, Color(l, l, l), wash), dim);
}

// wash and dim reach only the sky, fog and ambient colours, and sunPeak only the sun's intensity.
// The sun, dust, vapour and smoke colours are the same in every weather.
std::shared_ptr<DayAsset> Make(float wash, float dim, float sunPeak, float cloud) {
    const Palette p;
    auto g = [&](const Color& c) { return Grey(c, wash, dim); };
    auto day = std::make_shared<DayAsset>();
    // Two neighbouring keys of one colour hold it: night until 4.8 h, full day from 8.5 to 16.5 h,
    // night again from 20.3 h. Dawn and dusk are single keys, so they are only passed through.
    day->skyTopColorOverDay = ByHour({{0, g(p.nightTop)},
                                      {4.8f, g(p.nightTop)},
                                      {6.2f, g(p.dawnTop)},
                                      {8.5f, g(p.dayTop)},
                                      {16.5f, g(p.dayTop)},
                                      {18.8f, g(p.duskTop)},
                                      {20.3f, g(p.nightTop)},
                                      {24, g(p.nightTop)}});
    // Uses the same hours as the top colour, so both ends of the sky change together. Move a key
    // in both tables.
    day->skyHorizonColorOverDay = ByHour({{0, g(p.nightHorizon)},
                                          {4.8f, g(p.nightHorizon)},
                                          {6.2f, g(p.dawnHorizon)},
                                          {8.5f, g(p.dayHorizon)},
                                          {16.5f, g(p.dayHorizon)},
                                          {18.8f, g(p.duskHorizon)},
                                          {20.3f, g(p.nightHorizon)},
                                          {24, g(p.nightHorizon)}});
    day->skyColorOverDay = ByHour({{0, Color(1, 1, 1)}, {24, Color(1, 1, 1)}});
    // The fog takes the horizon's colour, so far things melt into the sky.
    day->fogColorOverDay = day->skyHorizonColorOverDay;
    // Not passed through g: a grey day weakens the sun through sunPeak and leaves its hue alone.
    day->sunColorOverDay = ByHour({{0, Color(0.55f, 0.62f, 0.85f)},
                                   {5.8f, Color(1.0f, 0.55f, 0.30f)},
                                   {8.0f, Color(1.0f, 0.90f, 0.78f)},
                                   {12, Color(1.0f, 0.96f, 0.90f)},
                                   {16.5f, Color(1.0f, 0.88f, 0.74f)},
                                   {18.6f, Color(1.0f, 0.50f, 0.26f)},
                                   {24, Color(0.55f, 0.62f, 0.85f)}});
    // Scaled by the peak: with 1.15 the sun reaches 0.92 at 8:00, holds 1.15 from 10:00 to 15:00,
    // falls to about 0.86 at 17:12 and is out from 18:24 to 5:54.
    day->sunIntensityOverDay = DayProfiles::Linear({{0, 0},
                                                    {H(5.9f), 0},
                                                    {H(8.0f), sunPeak * 0.8f},
                                                    {H(10), sunPeak},
                                                    {H(15), sunPeak},
                                                    {H(17.2f), sunPeak * 0.75f},
                                                    {H(18.4f), 0},
                                                    {1, 0}});
    day->ambientColorOverDay = ByHour({{0, g(Color(0.05f, 0.06f, 0.10f))},
                                       {5.2f, g(Color(0.06f, 0.07f, 0.12f))},
                                       {6.8f, g(Color(0.42f, 0.36f, 0.36f))},
                                       {9, g(Color(0.54f, 0.60f, 0.70f))},
                                       {16, g(Color(0.54f, 0.60f, 0.70f))},
                                       {18.5f, g(Color(0.45f, 0.34f, 0.32f))},
                                       {20.0f, g(Color(0.06f, 0.07f, 0.12f))},
                                       {24, g(Color(0.05f, 0.06f, 0.10f))}});
    // These times are day positions already, 0.5 being noon. At 6:00 the value is halfway, 0.65,
    // in every weather.
    day->ambientIntensityOverDay = DayProfiles::Linear({{0, 0.3f}, {0.5f, 1.0f}, {1, 0.3f}});
    day->dustColorOverDay = ByHour({{0, Color(0.10f, 0.09f, 0.08f)},
                                    {8, Color(0.62f, 0.55f, 0.45f)},
                                    {17, Color(0.62f, 0.55f, 0.45f)},
                                    {21, Color(0.10f, 0.09f, 0.08f)},
                                    {24, Color(0.10f, 0.09f, 0.08f)}});
    day->waterVaporColorOverDay = ByHour({{0, Color(0.12f, 0.12f, 0.14f)},
                                          {8, Color(0.85f, 0.86f, 0.88f)},
                                          {17, Color(0.85f, 0.86f, 0.88f)},
                                          {21, Color(0.12f, 0.12f, 0.14f)},
                                          {24, Color(0.12f, 0.12f, 0.14f)}});
    day->tyreSmokeColorOverDay = day->waterVaporColorOverDay;
    day->cloudAmount = cloud;
    day->skybox = engine::Material::Create("Skybox", "DaySky");
    day->skybox->SetFloat("_CloudAmount", cloud);
    return day;
}

}  // namespace

// Times must rise strictly, because each slope divides by the gap between two neighbours. A single
// point gets flat tangents.
engine::AnimationCurve DayProfiles::Linear(std::initializer_list<std::pair<float, float>> points) {
    std::vector<engine::Keyframe> keys;
    keys.reserve(points.size());
    for (const auto& [t, v] : points) keys.emplace_back(t, v);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Both keys of a segment get that segment's slope as the tangent facing it, which makes
        // the cubic between them a straight line. From (0, 0) to (0.05, 1) both tangents are 20.
        // The outer sides of the first and last key have no neighbour and stay 0.
        const float in = i > 0 ? (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time) : 0;
        const float out =
            i + 1 < keys.size() ? (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time) : 0;
        keys[i].inTangent = in;
        keys[i].outTangent = out;
    }
    return engine::AnimationCurve(keys);
}

// No wash and a dim of 1 leave the palette's colours as they are.
std::shared_ptr<DayAsset> DayProfiles::Sunny() {
    auto day = Make(0.0f, 1.0f, 1.15f, 0.38f);
    day->canRain = false;
    day->canThunder = false;
    day->tempMultiplier = 1.1f;
    return day;
}

std::shared_ptr<DayAsset> DayProfiles::Cloudy() {
    auto day = Make(0.35f, 0.9f, 0.8f, 0.68f);
    day->canRain = false;
    day->canThunder = false;
    day->tempMultiplier = 0.95f;
    return day;
}

std::shared_ptr<DayAsset> DayProfiles::Rainy() {
    auto day = Make(0.65f, 0.6f, 0.35f, 0.88f);
    day->canRain = true;
    day->nextRainMinTime = 20;
    day->nextRainMaxTime = 90;
    day->rainMinDuration = 120;
    day->rainMaxDuration = 420;
    day->canThunder = false;
    day->tempMultiplier = 0.8f;
    return day;
}

// The only day that sets the thunder and lightning ranges; the other three leave those fields as
// DayAsset creates them. Each range is a min and max pair, so keep min below max.
std::shared_ptr<DayAsset> DayProfiles::Stormy() {
    auto day = Make(0.75f, 0.52f, 0.3f, 0.95f);
    day->canRain = true;
    day->nextRainMinTime = 5;
    day->nextRainMaxTime = 40;
    day->rainMinDuration = 180;
    day->rainMaxDuration = 600;
    day->canThunder = true;
    day->nextThunderstormMinDuration = 20;
    day->nextThunderstormMaxDuration = 80;
    day->thunderstormMinDuration = 60;
    day->thunderstormMaxDuration = 240;
    day->nextLightingMinTime = 6;
    day->nextLightingMaxTime = 25;
    day->tempMultiplier = 0.72f;
    return day;
}

// Ramps of 1.3 h: halfway down at 6:15 and halfway up at 19:15. It stays at 1 across midnight.
engine::AnimationCurve DayProfiles::RealLightsIntensity() {
    return Linear({{0, 1}, {H(5.6f), 1}, {H(6.9f), 0}, {H(18.6f), 0}, {H(19.9f), 1}, {1, 1}});
}

// Never falls below 0.35, even at noon. In the evening it starts to rise at 18:00, before the
// street lights do at 18:36, and is full only at 20:12.
engine::AnimationCurve DayProfiles::RealFrontTruckLightsIntensity() {
    return Linear({{0, 1}, {H(5.4f), 1}, {H(7.4f), 0.35f}, {H(18.0f), 0.35f}, {H(20.2f), 1}, {1, 1}});
}

// Lies inside the hours of sunlight: shadows begin at 6:06, after the sun's 5:54, and are gone at
// 18:18, before the sun goes out at 18:24. Moving the sun's keys means checking these too.
engine::AnimationCurve DayProfiles::ShadowsIntensity() {
    return Linear({{0, 0}, {H(6.1f), 0}, {H(8.0f), 1}, {H(16.8f), 1}, {H(18.3f), 0}, {1, 0}});
}

// Coldest at 5:30 with 9, warmest at 15:00 with 26; halfway between the 10:00 and 15:00 points, at
// 12:30, it gives 22.5.
engine::AnimationCurve DayProfiles::TemperatureByHour() {
    return Linear({{0, 12}, {H(5.5f), 9}, {H(10), 19}, {H(15), 26}, {H(19), 20}, {1, 12}});
}

// Larger numbers wrap round, so shape 4 is the double strike. A negative remainder, as for -1,
// matches no case and gives the flicker. All shapes start and end at 0, so a flash leaves no light
// behind.
engine::AnimationCurve DayProfiles::LightningCurve(int shape) {
    switch (shape % kLightningShapes) {
        case 0:  // one strike
            return Linear({{0, 0}, {0.05f, 1}, {0.2f, 0.2f}, {1, 0}});
        case 1:  // a double strike
            return Linear({{0, 0}, {0.04f, 0.9f}, {0.15f, 0.1f}, {0.3f, 1}, {0.45f, 0.15f}, {1, 0}});
        default:  // a flicker
            return Linear({{0, 0},
                           {0.05f, 0.7f},
                           {0.1f, 0.2f},
                           {0.15f, 0.8f},
                           {0.22f, 0.1f},
                           {0.3f, 0.6f},
                           {0.5f, 0.05f},
                           {1, 0}});
    }
}

}  // namespace game
