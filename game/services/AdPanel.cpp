#include "game/services/AdPanel.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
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

int AdPanel::SponsorCount() {
    return static_cast<int>(std::size(kSponsors));
}

const char* AdPanel::SponsorName(int sponsor) {
    return kSponsors[((sponsor % SponsorCount()) + SponsorCount()) % SponsorCount()].name;
}

std::shared_ptr<engine::Texture2D> AdPanel::Poster(int index, int width, int height) {
    const Sponsor& s = kSponsors[((index % SponsorCount()) + SponsorCount()) % SponsorCount()];
    auto tex = engine::Texture2D::Create(width, height, engine::TextureFormat::RGBA32, false,
                                         std::string("AdPoster_") + s.name);
    for (int y = 0; y < height; ++y) {
        const float v = static_cast<float>(y) / static_cast<float>(std::max(1, height - 1));
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(std::max(1, width - 1));
            engine::Color c = engine::Color::Lerp(s.bottom, s.top, v);
            // A road running into the distance, with a dashed centre line, and two chevrons.
            const float road = std::fabs(u - 0.5f) < 0.08f + 0.30f * (1.0f - v) * 0.8f ? 1.0f : 0.0f;
            if (v < 0.55f && road > 0) c = engine::Color::Lerp(engine::Color(0.12f, 0.12f, 0.13f, 1), c, v);
            if (v < 0.55f && std::fabs(u - 0.5f) < 0.01f + 0.01f * (1 - v) &&
                std::fmod(v * 12.0f, 1.0f) < 0.5f)
                c = s.stripe;
            const float chevron = std::fabs(std::fmod(u * 4.0f + std::fabs(v - 0.8f) * 6.0f, 1.0f) - 0.5f);
            if (v > 0.7f && v < 0.9f && chevron < 0.08f) c = engine::Color::Lerp(c, s.stripe, 0.6f);
            c.a = 1;
            tex->SetPixel(x, y, c);
        }
    }
    tex->Apply(false);
    return tex;
}

AdPanel* AdPanel::Create() {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::Canvas* canvas = UICanvas::Create("AdPanelCanvas", 30000);
    engine::Object::DontDestroyOnLoad(canvas->gameObject());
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
    UICanvas::Place(name->gameObject(), {0.5f, 0.5f}, {0, 40}, {1100, 90});
    ads->sponsor = name;
    engine::Text* tag =
        UICanvas::Label(root->transform(), UIText("ad_sponsored", "Sponsored"), 22, style.textMuted);
    UICanvas::Place(tag->gameObject(), {0.0f, 1.0f}, {110, -30}, {200, 30});
    engine::Text* left = UICanvas::Label(root->transform(), "", 26, engine::Color(1, 1, 1, 1), true);
    UICanvas::Place(left->gameObject(), {0.5f, 0.0f}, {0, 60}, {700, 40});
    ads->countdown = left;
    engine::Button* skip =
        engine::DefaultControls::CreateButton(root->transform(), UIText("ad_skip", "Skip"));
    UICanvas::Place(skip->gameObject(), {1.0f, 1.0f}, {-120, -40}, {200, 56});
    skip->onClick += [ads] { ads->OnClickSkip(); };
    ads->skipButton = skip;
    engine::Button* close =
        engine::DefaultControls::CreateButton(root->transform(), UIText("close", "Close"));
    UICanvas::Place(close->gameObject(), {1.0f, 1.0f}, {-120, -40}, {200, 56});
    close->onClick += [ads] { ads->OnClickClose(); };
    ads->closeButton = close;
    ads->panel = root;
    root->SetActive(false);
    return ads;
}

void AdPanel::OnEnable() {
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
    engine::RewardedAds::SetViewer({});
    if (done_) Finish(engine::RewardedAds::Outcome::Failed);
}

void AdPanel::Show(engine::RewardedAds::Kind kind, const std::string& placement,
                   engine::RewardedAds::Done done) {
    // One ad at a time: a second request while one shows cannot be served.
    if (done_) {
        if (done) done(engine::RewardedAds::Outcome::Failed);
        return;
    }
    kind_ = kind;
    done_ = std::move(done);
    secondsLeft_ = kind == engine::RewardedAds::Kind::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
    const int index = shownCount_++;
    if (engine::RawImage* raw = poster.get()) raw->SetTexture(Poster(index, 640, 360));
    if (engine::Text* name = sponsor.get()) name->SetText(SponsorName(index));
    engine::Log::Info("[AdPanel] Showing " + std::string(SponsorName(index)) + " for " + placement);
    if (engine::GameObject* root = panel.get()) root->SetActive(true);
    Refresh();
}

void AdPanel::Update() {
    if (!done_ || secondsLeft_ <= 0) return;
    secondsLeft_ = std::max(0.0f, secondsLeft_ - engine::Time::unscaledDeltaTime());
    Refresh();
}

void AdPanel::Refresh() {
    const bool over = secondsLeft_ <= 0;
    if (engine::Button* close = closeButton.get()) close->gameObject()->SetActive(over);
    if (engine::Button* skip = skipButton.get()) skip->gameObject()->SetActive(!over);
    if (engine::Text* left = countdown.get()) {
        const int seconds = static_cast<int>(std::ceil(secondsLeft_));
        left->SetText(
            over ? UIText("ad_reward_ready", "Thanks for watching!")
                 : TextArgs::Fill(UIText("ad_reward_in", "Reward in {0} s"), {std::to_string(seconds)}));
    }
}

void AdPanel::OnClickSkip() {
    Finish(kind_ == engine::RewardedAds::Kind::Rewarded && secondsLeft_ > 0
               ? engine::RewardedAds::Outcome::Skipped
               : engine::RewardedAds::Outcome::Completed);
}

void AdPanel::OnClickClose() {
    Finish(secondsLeft_ <= 0 || kind_ == engine::RewardedAds::Kind::Interstitial
               ? engine::RewardedAds::Outcome::Completed
               : engine::RewardedAds::Outcome::Skipped);
}

void AdPanel::Finish(engine::RewardedAds::Outcome outcome) {
    if (!done_) return;
    engine::RewardedAds::Done done = std::move(done_);
    done_ = {};
    if (engine::GameObject* root = panel.get()) root->SetActive(false);
    done(outcome);
}

}  // namespace game
