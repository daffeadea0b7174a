/*
 * Draws the sponsor posters in code and runs the full-screen ad that the local ad service shows.
 * Create builds the hidden widgets under a canvas that outlives scene loads; OnEnable registers
 * the component as the service's viewer, and requests then arrive at Show. Show keeps the
 * request's done callback, whose presence marks an ad as running, and starts a countdown that
 * Update lowers and Refresh turns into text and buttons. A click or a disable leads to Finish,
 * which hides the panel and answers the request once. Poster uses none of this state and needs no
 * panel.
 */
#include "game/services/AdPanel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/TextArgs.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"

namespace game {

namespace {

// top and bottom are the ends of the background gradient; stripe colours the chevrons and, when
// light enough, the road's centre line.
struct Sponsor {
    const char* name;
    engine::Color top, bottom, stripe;
};

// The game's own sponsors: fictional brands of the trucking world.
const Sponsor kSponsors[] = {
    {"GRIPLINE TYRES", {0.95f, 0.55f, 0.10f, 1}, {0.45f, 0.12f, 0.05f, 1}, {0.10f, 0.10f, 0.10f, 1}},
    {"NORTHWIND DIESEL", {0.20f, 0.55f, 0.90f, 1}, {0.05f, 0.12f, 0.35f, 1}, {0.95f, 0.95f, 0.95f, 1}},
    {"ROADHOUSE DINER", {0.85f, 0.20f, 0.25f, 1}, {0.30f, 0.05f, 0.08f, 1}, {0.98f, 0.85f, 0.30f, 1}},
    {"IRONSPAN LOGISTICS", {0.30f, 0.75f, 0.45f, 1}, {0.05f, 0.25f, 0.15f, 1}, {0.95f, 0.95f, 0.90f, 1}},
};

}  // namespace

// The cast to int matters to the wrap-around below: with an unsigned count a negative index would
// turn into a huge number before the modulo.
int AdPanel::SponsorCount() {
    return static_cast<int>(std::size(kSponsors));
}

// Any int is accepted. The remainder of a negative number is negative in C++, so the count is
// added and the modulo taken again: with four sponsors 5 gives 1, and -1 gives -1, then 3.
const char* AdPanel::SponsorName(int sponsor) {
    return kSponsors[((sponsor % SponsorCount()) + SponsorCount()) % SponsorCount()].name;
}

namespace {

// The sponsor's name written into a poster, in the UI's bold face, white over a soft shadow, on one
// line or, when the poster is too narrow for that, on two.
void WriteName(std::vector<engine::Color>& pixels, int width, int height, const std::string& name) {
    constexpr int kGlyphPx = 64;  // px the glyphs are drawn at, then scaled to the poster
    const std::shared_ptr<engine::Font> font = engine::Font::Default();
    if (!font || width < 8 || height < 8) return;
    // Width in px at kGlyphPx, before scaling. It has to add up the same advances and kerning as
    // the pen further down, or the lines would no longer be centred. Each byte is taken as one
    // character, so a name must not hold multi-byte characters.
    const auto lineWidth = [&](const std::string& line) {
        float w = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            w += font->Advance(static_cast<unsigned char>(line[i]), engine::FontStyle::Bold) * kGlyphPx;
            if (i + 1 < line.size())
                w += font->Kerning(static_cast<unsigned char>(line[i]), static_cast<unsigned char>(line[i + 1]),
                                   engine::FontStyle::Bold) *
                     kGlyphPx;
        }
        return w;
    };
    const float lineHeight = font->ascent() * kGlyphPx;
    // The name's band: above the horizon, under the chevrons.
    const float bandBottom = 0.47f * static_cast<float>(height), bandTop = 0.76f * static_cast<float>(height);
    // Finds the largest scale at which the lines fit: the widest within 88% of the width, and the
    // letters within 16% of the height and their share of the band. On a poster 360 px high the
    // band is 104.4 px, which allows 57.6 px for a single line and about 41.8 px for each of two.
    const auto scaleFor = [&](const std::vector<std::string>& lines) {
        float widest = 0;
        for (const std::string& line : lines) widest = std::max(widest, lineWidth(line));
        // The lower limit of 1 keeps an empty name from dividing by zero.
        const float byWidth = 0.88f * static_cast<float>(width) / std::max(1.0f, widest);
        const float byHeight = std::min(0.16f * static_cast<float>(height),
                                        (bandTop - bandBottom) / (1.25f * static_cast<float>(lines.size()))) /
                               lineHeight;
        return std::min(byWidth, byHeight);
    };
    std::vector<std::string> lines{name};
    // Only the first space can split the name. Two lines are taken when they allow letters more
    // than 1.3 times as large; a smaller gain leaves the name on one line.
    if (const size_t space = name.find(' '); space != std::string::npos) {
        const std::vector<std::string> two{name.substr(0, space), name.substr(space + 1)};
        if (scaleFor(two) > 1.3f * scaleFor(lines)) lines = two;
    }
    const float scale = scaleFor(lines);
    if (scale * lineHeight < 4.0f) return;  // too small to read: the picture alone
    const auto& atlas = font->atlas();
    const float step = 1.25f * lineHeight * scale;
    // Rows count upwards from the bottom. With two lines the first baseline lies half a step above
    // the band's middle and the second half a step below it; the last term then lowers both, so
    // that the letters rather than their baselines sit around the middle.
    const float firstBaseline = 0.5f * (bandBottom + bandTop) + 0.5f * step * static_cast<float>(lines.size() - 1) -
                                0.4f * lineHeight * scale;
    for (int pass = 0; pass < 2; ++pass) {
        // The shadow first, a little down and right, then the letters.
        const float shift = pass == 0 ? std::max(1.0f, 0.06f * lineHeight * scale) : 0.0f;
        const engine::Color ink = pass == 0 ? engine::Color(0, 0, 0, 0.55f) : engine::Color(1, 1, 1, 1);
        for (size_t l = 0; l < lines.size(); ++l) {
            const std::string& line = lines[l];
            float pen = 0.5f * (static_cast<float>(width) - lineWidth(line) * scale) + shift;
            const float baseline = firstBaseline - step * static_cast<float>(l) - shift;
            for (size_t i = 0; i < line.size(); ++i) {
                const char32_t c = static_cast<unsigned char>(line[i]);
                const engine::GlyphBitmap glyph = font->Glyph(c, engine::FontStyle::Bold, kGlyphPx);
                // An empty glyph draws nothing, but the pen still moves past it.
                if (!glyph.empty && atlas) {
                    const float ax = glyph.uv.x * static_cast<float>(atlas->width());
                    const float ay = glyph.uv.y * static_cast<float>(atlas->height());
                    const float left = pen + glyph.offset.x * scale, bottom = baseline + glyph.offset.y * scale;
                    // The box is rounded outwards and clipped to the poster, which keeps the pixel
                    // index in range when a letter or its shadow reaches past an edge.
                    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
                    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(left + glyph.size.x * scale)));
                    const int y0 = std::max(0, static_cast<int>(std::floor(bottom)));
                    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(bottom + glyph.size.y * scale)));
                    for (int y = y0; y <= y1; ++y) {
                        for (int x = x0; x <= x1; ++x) {
                            // The glyph's coverage at this pixel's centre.
                            const float gx = (static_cast<float>(x) + 0.5f - left) / scale;
                            const float gy = (static_cast<float>(y) + 0.5f - bottom) / scale;
                            // The outward rounding brings in pixels whose centre lies outside the
                            // glyph; sampling those would read atlas texels that belong to
                            // something else.
                            if (gx < 0 || gy < 0 || gx >= glyph.size.x || gy >= glyph.size.y) continue;
                            const float a =
                                atlas->GetPixel(static_cast<int>(ax + gx), static_cast<int>(ay + gy)).a * ink.a;
                            engine::Color& out = pixels[static_cast<size_t>(y) * width + x];
                            out = engine::Color::Lerp(out, ink, a);
                            // The poster stays opaque, whatever the blend did to the alpha.
                            out.a = 1;
                        }
                    }
                }
                pen += font->Advance(c, engine::FontStyle::Bold) * kGlyphPx * scale;
                if (i + 1 < line.size())
                    pen += font->Kerning(c, static_cast<unsigned char>(line[i + 1]), engine::FontStyle::Bold) *
                           kGlyphPx * scale;
            }
        }
    }
}

}  // namespace

// Paints into a buffer first, because the name is blended over the finished picture, and copies
// the result to the texture at the end. The index wraps as in SponsorName, so a caller that writes
// the name itself gets the matching one.
std::shared_ptr<engine::Texture2D> AdPanel::Poster(int index, int width, int height, bool withName) {
    const Sponsor& s = kSponsors[((index % SponsorCount()) + SponsorCount()) % SponsorCount()];
    auto tex = engine::Texture2D::Create(width, height, engine::TextureFormat::RGBA32, false,
                                         std::string("AdPoster_") + s.name);
    constexpr float kHorizon = 0.42f;  // of the height, from the bottom
    const engine::Color asphalt(0.12f, 0.12f, 0.13f, 1);
    // The centre line in the sponsor's colour, unless that would vanish on the asphalt.
    const float stripeLight = 0.3f * s.stripe.r + 0.59f * s.stripe.g + 0.11f * s.stripe.b;
    // The weights approximate how bright each channel looks. A stripe of 0.10 in all channels
    // gives 0.1 and is replaced by yellow; one of 0.95 gives 0.95 and is kept.
    const engine::Color dash = stripeLight > 0.4f ? s.stripe : engine::Color(0.95f, 0.85f, 0.35f, 1);
    std::vector<engine::Color> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // 0 on the bottom row and 1 on the top one; the max avoids a division by zero on a poster
        // one pixel high.
        const float v = static_cast<float>(y) / static_cast<float>(std::max(1, height - 1));
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(std::max(1, width - 1));
            engine::Color c = engine::Color::Lerp(s.bottom, s.top, v);
            if (v < kHorizon) {
                // A road running to a point on the horizon: edge lines and a dashed centre line
                // whose dashes shorten with the distance.
                const float t = v / kHorizon;  // 0 at the bottom, 1 at the horizon
                // Half the road's width as a share of the poster: 0.464 at the bottom, which
                // nearly fills it, and close to 0.004 at the horizon.
                const float half = 0.46f * (1.0f - t) + 0.004f;
                const float off = std::fabs(u - 0.5f);
                c = engine::Color::Lerp(s.bottom, engine::Color(0, 0, 0, 1), 0.35f * (1.0f - t));
                if (off < half) {
                    c = engine::Color::Lerp(asphalt, c, 0.25f * t);
                    const float line = 0.014f * (1.0f - t) + 0.0015f;
                    // Acts as the distance: 1 at the bottom, about 1.87 halfway and near 14.3 at
                    // the horizon, where 0.93 keeps the divisor above zero. Two dashes fit in each
                    // unit of it, so they shrink on the picture: the first covers t from 0 to
                    // about 0.215, the next from 0.358 to 0.461.
                    const float depth = 1.0f / (1.0f - 0.93f * t);
                    if (off > half - line) c = engine::Color::Lerp(c, engine::Color(0.92f, 0.92f, 0.9f, 1), 0.85f);
                    if (off < line && std::fmod(depth * 2.0f, 1.0f) < 0.5f) c = dash;
                }
            }
            // Chevrons along the top, pointing down the road.
            const float chevron = std::fabs(std::fmod(u * 4.0f + std::fabs(v - 0.86f) * 6.0f, 1.0f) - 0.5f);
            // Four marks fit across the width. On the band's middle row, v = 0.86, the first is
            // centred at u = 0.125; towards the band's edges the term in v moves it left by up to
            // 0.09, which bends the stroke into an arrow.
            if (v > 0.80f && v < 0.92f && chevron < 0.08f) c = engine::Color::Lerp(c, s.stripe, 0.6f);
            c.a = 1;
            pixels[static_cast<size_t>(y) * width + x] = c;
        }
    }
    if (withName) WriteName(pixels, width, height, s.name);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) tex->SetPixel(x, y, pixels[static_cast<size_t>(y) * width + x]);
    tex->Apply(false);
    return tex;
}

AdPanel* AdPanel::Create() {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::Canvas* canvas = UICanvas::Create("AdPanelCanvas", 30000);
    engine::Object::DontDestroyOnLoad(canvas->gameObject());
    // The component sits on the canvas, not on the root that is shown and hidden. On the root,
    // hiding the panel would disable the component as well, and OnDisable would withdraw the
    // viewer.
    auto* ads = canvas->gameObject()->AddComponent<AdPanel>();
    engine::GameObject* root = UICanvas::Node("AdPanel", canvas->transform());
    static_cast<engine::RectTransform*>(root->transform())->Stretch();
    engine::Image* back = UICanvas::Rectangle(root->transform(), engine::Color(0, 0, 0, 1));
    static_cast<engine::RectTransform*>(back->transform())->Stretch();
    engine::GameObject* picture = UICanvas::Node("Poster", root->transform());
    auto* raw = picture->AddComponent<engine::RawImage>();
    static_cast<engine::RectTransform*>(picture->transform())->Stretch();
    ads->poster = raw;
    engine::Text* name = UICanvas::Label(root->transform(), "", 64, engine::Color(1, 1, 1, 1), true);
    UICanvas::Place(name->gameObject(), {0.5f, 0.5f}, {0, 80}, {1100, 90});
    // A dark strip along the top keeps the tag and the buttons readable on any poster.
    engine::Image* strip = UICanvas::Rectangle(root->transform(), engine::Color(0, 0, 0, 0.45f));
    UICanvas::Place(strip->gameObject(), {0.5f, 1.0f}, {0, 0}, {4000, 80});
    ads->sponsor = name;
    engine::Text* tag =
        UICanvas::Label(root->transform(), UIText("ad_sponsored", "Sponsored"), 22, style.textMuted);
    UICanvas::Place(tag->gameObject(), {0.0f, 1.0f}, {110, -30}, {200, 30});
    engine::Image* under = UICanvas::Rectangle(root->transform(), engine::Color(0, 0, 0, 0.55f), 10);
    UICanvas::Place(under->gameObject(), {0.5f, 0.0f}, {0, 60}, {380, 48});
    engine::Text* left = UICanvas::Label(root->transform(), "", 26, engine::Color(1, 1, 1, 1), true);
    UICanvas::Place(left->gameObject(), {0.5f, 0.0f}, {0, 60}, {700, 40});
    ads->countdown = left;
    engine::Button* skip = engine::DefaultControls::CreateButton(root->transform(), UIText("ad_skip", "Skip"),
                                                                 engine::ButtonLook::Secondary);
    // Takes the same corner and size as the close button; Refresh shows one and hides the other,
    // so they do not compete for the spot.
    UICanvas::Place(skip->gameObject(), {1.0f, 1.0f}, {-120, -40}, {200, 56});
    skip->onClick += [ads] { ads->OnClickSkip(); };
    ads->skipButton = skip;
    engine::Button* close = engine::DefaultControls::CreateButton(root->transform(), UIText("close", "Close"),
                                                                  engine::ButtonLook::Secondary);
    UICanvas::Place(close->gameObject(), {1.0f, 1.0f}, {-120, -40}, {200, 56});
    close->onClick += [ads] { ads->OnClickClose(); };
    ads->closeButton = close;
    ads->panel = root;
    root->SetActive(false);
    return ads;
}

void AdPanel::OnEnable() {
    // The viewer holds a Ref instead of this, so a request that arrives after the component is
    // gone is noticed and answered with Failed.
    engine::Ref<AdPanel> self(this);
    engine::RewardedAds::SetViewer(
        [self](engine::RewardedAds::Kind kind, const std::string& placement, engine::RewardedAds::Done done) {
            if (AdPanel* ads = self.get()) {
                ads->Show(kind, placement, std::move(done));
            } else if (done) {
                done(engine::RewardedAds::Outcome::Failed);
            }
        });
}

void AdPanel::OnDisable() {
    // The viewer goes first: if the answer sent by Finish leads to a new request, that request no
    // longer reaches a panel that is being disabled.
    engine::RewardedAds::SetViewer({});
    if (done_) Finish(engine::RewardedAds::Outcome::Failed);
}

void AdPanel::Show(engine::RewardedAds::Kind kind, const std::string& placement,
                   engine::RewardedAds::Done done) {
    // One ad at a time: a second request while one shows cannot be served.
    if (done_) {
        // Only the newcomer fails; the running ad keeps its callback and its countdown.
        if (done) done(engine::RewardedAds::Outcome::Failed);
        return;
    }
    kind_ = kind;
    done_ = std::move(done);
    secondsLeft_ = kind == engine::RewardedAds::Kind::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
    // Sponsors take turns: the first ad gets index 0, and with four sponsors the fifth gets index
    // 4, which wraps to the first sponsor again.
    const int index = shownCount_++;
    // The name stays out of the picture because the sponsor label shows it.
    if (engine::RawImage* raw = poster.get()) raw->SetTexture(Poster(index, 640, 360, /*withName=*/false));
    if (engine::Text* name = sponsor.get()) name->SetText(SponsorName(index));
    engine::Log::Info("[AdPanel] Showing " + std::string(SponsorName(index)) + " for " + placement);
    if (engine::GameObject* root = panel.get()) root->SetActive(true);
    Refresh();
}

void AdPanel::Update() {
    // Nothing is left to redraw at zero: the frame that reaches it still runs the Refresh below,
    // which swaps the buttons.
    if (!done_ || secondsLeft_ <= 0) return;
    // Unscaled time keeps the countdown running while the game's time is slowed or stopped.
    secondsLeft_ = std::max(0.0f, secondsLeft_ - engine::Time::unscaledDeltaTime());
    Refresh();
}

void AdPanel::Refresh() {
    const bool over = secondsLeft_ <= 0;
    if (engine::Button* close = closeButton.get()) close->gameObject()->SetActive(over);
    if (engine::Button* skip = skipButton.get()) skip->gameObject()->SetActive(!over);
    if (engine::Text* left = countdown.get()) {
        // Rounded up, so 4.2 s reads as 5 and 0.3 s as 1, and 0 is not shown while time remains.
        const int seconds = static_cast<int>(std::ceil(secondsLeft_));
        left->SetText(
            over ? UIText("ad_reward_ready", "Thanks for watching!")
                 : TextArgs::Fill(UIText("ad_reward_in", "Reward in {0} s"), {std::to_string(seconds)}));
    }
}

// Only a rewarded ad with time left counts as Skipped; with 2 s left an interstitial still ends as
// Completed.
void AdPanel::OnClickSkip() {
    Finish(kind_ == engine::RewardedAds::Kind::Rewarded && secondsLeft_ > 0
               ? engine::RewardedAds::Outcome::Skipped
               : engine::RewardedAds::Outcome::Completed);
}

// Gives the same result as OnClickSkip in every case, so a direct call before the countdown ends
// earns no reward either.
void AdPanel::OnClickClose() {
    Finish(secondsLeft_ <= 0 || kind_ == engine::RewardedAds::Kind::Interstitial
               ? engine::RewardedAds::Outcome::Completed
               : engine::RewardedAds::Outcome::Skipped);
}

void AdPanel::Finish(engine::RewardedAds::Outcome outcome) {
    if (!done_) return;
    // The callback is taken out and the panel hidden before the call, so the receiver may ask for
    // the next ad at once: Show then finds done_ empty, and nothing here hides the new ad
    // afterwards.
    engine::RewardedAds::Done done = std::move(done_);
    done_ = {};
    if (engine::GameObject* root = panel.get()) root->SetActive(false);
    done(outcome);
}

}  // namespace game
