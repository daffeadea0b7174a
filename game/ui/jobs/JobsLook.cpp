/*
 * Builds the small widgets and pictures of the jobs screens out of tinted rectangles and circles.
 * The truck, trailer and cargo pictures first try CataloguePicture and draw a simple figure if it
 * shows nothing. These figures and the flags go through Canvas2, which places shapes by fractions
 * of a frame, so one drawing serves any size. Shapes are added from back to front, so the order of
 * the calls is part of each drawing. Each picture returns its root node, already placed under the
 * given parent.
 */
#include "game/ui/jobs/JobsLook.h"

#include <algorithm>
#include <functional>

#include "engine/core/Core.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/data/LoadSpecs.h"
#include "game/data/TrailerBody.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"
#include "game/jobs/JobMenuData.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/jobs/CataloguePicture.h"
#include "game/ui/translator/TextTranslator.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;

// Unchecked: the object must be a UI node with a RectTransform.
engine::RectTransform* RT(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

// A picture's frame: shapes are placed in it by fractions of its size, from its lower left corner.
struct Canvas2 {
    engine::GameObject* root;
    // Must match the root's size, since shapes are measured from these numbers and not from the
    // root's rectangle.
    float w, h;

    // In a frame of 200 by 100, Shape(0.62, 0.30, 0.34, 0.62) lies at (124, 30) and measures 68 by
    // 62. Position and size are fixed when made, so resizing the root later does not scale the
    // shapes. The radius is passed on unscaled, not as a fraction.
    engine::Image* Shape(float x, float y, float sw, float sh, const Color& color, float radius) const {
        engine::Image* image = UICanvas::Rectangle(root->transform(), color, radius);
        engine::RectTransform* rt = RT(image->gameObject());
        rt->SetPivot({0, 0});
        rt->SetRect({0, 0}, {0, 0}, {x * w, y * h}, {sw * w, sh * h});
        // Pictures sit on clickable rows, so their shapes must not catch the click.
        image->SetRaycastTarget(false);
        return image;
    }
    // The centre is given in fractions of both sides, but the diameter in fractions of the height
    // alone, which keeps wheels round in a wide frame: 0.40 in a frame 100 high makes a tyre of 40
    // and a hub of 16.8. The hub is a sibling of the tyre, so moving the returned tyre leaves the
    // hub behind.
    engine::Image* Wheel(float cx, float cy, float d) const {
        engine::Image* tyre = engine::DefaultControls::CreateImage(
            root->transform(), engine::ProceduralSprites::Circle(64), Color(0.08f, 0.09f, 0.10f, 1));
        engine::RectTransform* rt = RT(tyre->gameObject());
        rt->SetPivot({0.5f, 0.5f});
        rt->SetRect({0, 0}, {0, 0}, {cx * w, cy * h}, {d * h, d * h});
        tyre->SetRaycastTarget(false);
        engine::Image* hub = engine::DefaultControls::CreateImage(
            root->transform(), engine::ProceduralSprites::Circle(64), Color(0.72f, 0.74f, 0.78f, 1));
        engine::RectTransform* hubRect = RT(hub->gameObject());
        hubRect->SetPivot({0.5f, 0.5f});
        hubRect->SetRect({0, 0}, {0, 0}, {cx * w, cy * h}, {d * h * 0.42f, d * h * 0.42f});
        hub->SetRaycastTarget(false);
        return tyre;
    }
};

Canvas2 Frame(engine::Transform* parent, const char* name, const Vector2& anchor, const Vector2& offset,
              float w, float h) {
    engine::GameObject* root = UICanvas::Node(name, parent);
    UICanvas::Place(root, anchor, offset, {w, h});
    return {root, w, h};
}

// Scales the colour and keeps its alpha. A factor above 1 lightens, as for the top of the cargo
// heap, and nothing is clamped.
Color Darker(const Color& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// The body kind is derived from the spec's name; with no trailer it is a curtain-sider.
TrailerBody BodyOf(const TrailerSpecs* trailer) {
    return trailer ? TrailerBodyOf(trailer->name()) : TrailerBody::Curtain;
}

}  // namespace

// Uses the screen's own Canvas if it has one and then leaves ownCanvas untouched. Otherwise the
// new canvas is not made under the screen, and ownCanvas is how the caller gets hold of it.
engine::GameObject* JobsLook::ScreenRoot(engine::Behaviour& screen, const std::string& name, int sortingOrder,
                                         engine::Ref<engine::GameObject>& ownCanvas) {
    engine::Transform* parent = screen.transform();
    if (!screen.GetComponent<engine::Canvas>()) {
        engine::Canvas* canvas = UICanvas::Create(name + "Canvas", sortingOrder);
        ownCanvas = canvas->gameObject();
        parent = canvas->transform();
        // A screen that outlives its scene keeps its canvas too.
        if (screen.gameObject()->scene() == &engine::SceneManager::persistentScene())
            engine::Object::DontDestroyOnLoad(canvas->gameObject());
    }
    engine::GameObject* root = UICanvas::Node(name, parent);
    Fill(root);
    return root;
}

// Makes the node follow its parent's size, replacing any rectangle set earlier.
engine::RectTransform* JobsLook::Fill(engine::GameObject* go) {
    engine::RectTransform* rt = RT(go);
    rt->Stretch();
    return rt;
}

// Just the sign of the alignment counts: negative is left, 0 centre, positive right. The text may
// shrink to 60% of its size but not below 10, so 21 can go to 12.6 while 14 stops at 10 instead of
// 8.4.
engine::Text* JobsLook::Label(engine::Transform* parent, const std::string& text, float fontSize,
                              const Color& color, const Vector2& anchor, const Vector2& offset,
                              const Vector2& size, bool bold, int alignment) {
    engine::Text* label = UICanvas::Label(parent, text, fontSize, color, bold);
    UICanvas::Place(label->gameObject(), anchor, offset, size);
    label->SetAlignment(alignment < 0   ? engine::TextAnchor::MiddleLeft
                        : alignment > 0 ? engine::TextAnchor::MiddleRight
                                        : engine::TextAnchor::MiddleCenter);
    // A line taller than its box is still drawn instead of vanishing.
    label->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    // The longer languages shrink to whole words in the box rather than run past it.
    UICanvas::FitText(label, std::max(10.0f, fontSize * 0.6f));
    label->SetRaycastTarget(false);
    return label;
}

engine::Image* JobsLook::Box(engine::Transform* parent, const Color& color, float radius,
                             const Vector2& anchor, const Vector2& offset, const Vector2& size) {
    engine::Image* image = UICanvas::Rectangle(parent, color, radius);
    UICanvas::Place(image->gameObject(), anchor, offset, size);
    return image;
}

engine::GameObject* JobsLook::TruckPicture(engine::Transform* parent, const TruckSpecs* truck,
                                           const Color& color, const Vector2& anchor, const Vector2& offset,
                                           float width) {
    // The frame is half as high as wide, to fit the part of the square that holds the truck: 200
    // wide gives 100 high.
    const Canvas2 f = Frame(parent, "TruckPicture", anchor, offset, width, width * 0.5f);
    // The shipped picture draws the truck in its square's middle half.
    if (CataloguePicture::Show(f.root->transform(), truck, width)) return f.root;
    // At least two axles, one to steer and one to drive, even if the spec lists fewer. With no
    // truck a two-axle tractor is drawn.
    const int axles = truck ? std::max<int>(2, static_cast<int>(truck->stockAxles.size())) : 2;
    // Rigid means any type but these three, so a new tractor type must be added here or it will be
    // drawn with a tipper bed.
    const bool rigid = truck && truck->type != TruckType::TractorSingleAxle &&
                       truck->type != TruckType::TractorDualAxle &&
                       truck->type != TruckType::TractorTripleAxle;
    // Frame, cab (facing right) with its window, then the rear: a tipper bed or the fifth wheel.
    f.Shape(0.04f, 0.22f, 0.92f, 0.12f, Color(0.16f, 0.17f, 0.19f, 1), 2);
    f.Shape(0.62f, 0.30f, 0.34f, 0.62f, color, 6);
    f.Shape(0.80f, 0.62f, 0.13f, 0.22f, Color(0.70f, 0.86f, 0.98f, 0.95f), 3);
    f.Shape(0.58f, 0.34f, 0.05f, 0.56f, Darker(color, 0.7f), 2);
    if (rigid) {
        f.Shape(0.04f, 0.32f, 0.52f, 0.40f, Darker(color, 0.85f), 4);
        f.Shape(0.06f, 0.64f, 0.48f, 0.06f, Darker(color, 0.6f), 2);
    } else {
        f.Shape(0.18f, 0.32f, 0.20f, 0.07f, Color(0.35f, 0.36f, 0.40f, 1), 2);
    }
    // Steer axle under the cab, the drive axles behind.
    f.Wheel(0.78f, 0.20f, 0.40f);
    // The drive axles run from behind the cab to the rear in steps of 0.18: with three axles they
    // stand at 0.40 and 0.22, with four also at 0.04.
    for (int i = 1; i < axles; ++i) f.Wheel(0.40f - 0.18f * static_cast<float>(i - 1), 0.20f, 0.40f);
    return f.root;
}

engine::GameObject* JobsLook::TrailerPicture(engine::Transform* parent, const TrailerSpecs* trailer,
                                             const Color& color, const Vector2& anchor, const Vector2& offset,
                                             float width) {
    const Canvas2 f = Frame(parent, "TrailerPicture", anchor, offset, width, width * 0.32f);
    // The shipped picture draws the trailer in its square's middle third.
    if (CataloguePicture::Show(f.root->transform(), trailer, width)) return f.root;
    const Color body = color;
    f.Shape(0.02f, 0.30f, 0.96f, 0.10f, Color(0.16f, 0.17f, 0.19f, 1), 2);
    // A tank keeps its metal colour, and the given colour shows as a stripe along it.
    if (BodyOf(trailer) == TrailerBody::Tank) {
        f.Shape(0.04f, 0.36f, 0.90f, 0.58f, Color(0.80f, 0.82f, 0.86f, 1), 16);
        f.Shape(0.04f, 0.60f, 0.90f, 0.08f, Darker(body, 1.0f), 2);
    } else if (BodyOf(trailer) == TrailerBody::Flat) {
        // A flat bed shows its colour on the thin deck alone, with two crates standing on it.
        f.Shape(0.02f, 0.38f, 0.96f, 0.10f, Darker(body, 0.8f), 2);
        f.Shape(0.14f, 0.48f, 0.30f, 0.30f, Color(0.72f, 0.55f, 0.34f, 1), 3);
        f.Shape(0.52f, 0.48f, 0.30f, 0.30f, Color(0.66f, 0.50f, 0.30f, 1), 3);
    } else if (BodyOf(trailer) == TrailerBody::Tipper || BodyOf(trailer) == TrailerBody::Drawbar) {
        // Tippers and drawbar trailers share one figure, an open box with a darker rim.
        f.Shape(0.04f, 0.38f, 0.90f, 0.52f, Darker(body, 0.9f), 5);
        f.Shape(0.06f, 0.80f, 0.86f, 0.07f, Darker(body, 0.6f), 2);
    } else {
        // Curtain-sider or reefer: a box van, the reefer with its cooling unit in front.
        f.Shape(0.02f, 0.38f, 0.90f, 0.60f, body, 4);
        // Five ribs at 0.17, 0.32, 0.47, 0.62 and 0.77 divide the box, which runs from 0.02 to
        // 0.92, into six equal panels.
        for (int i = 1; i < 6; ++i)
            f.Shape(0.02f + 0.15f * static_cast<float>(i), 0.42f, 0.012f, 0.52f, Darker(body, 0.78f), 0);
        // Starts at 0.92, exactly where the box ends, so the unit stands in front of it and not
        // over it.
        if (BodyOf(trailer) == TrailerBody::Reefer) f.Shape(0.92f, 0.52f, 0.07f, 0.34f, Color(0.85f, 0.88f, 0.92f, 1), 2);
    }
    const int axles = trailer ? std::max<int>(1, static_cast<int>(trailer->stockAxles.size())) : 3;
    // Counted from the rear, which is on the left: three axles stand at 0.16, 0.29 and 0.42. With
    // no trailer three are drawn, and a spec without axles still gets one.
    for (int i = 0; i < axles; ++i) f.Wheel(0.16f + 0.13f * static_cast<float>(i), 0.22f, 0.42f);
    return f.root;
}

// A colour drawn from the name, so one load looks the same in each place it is shown. Each channel
// takes seven separate bits of the hash: 0 gives 0.35, 64 gives 0.60 and 127 gives 0.85, so no
// load comes out near black or white. std::hash may differ between libraries and runs, so the
// colour must not be saved or relied on elsewhere.
Color JobsLook::CargoColor(const LoadSpecs* load) {
    if (!load) return Color(0.5f, 0.5f, 0.5f, 1);
    const size_t h = std::hash<std::string>{}(load->name());
    auto channel = [h](int shift) { return 0.35f + static_cast<float>((h >> shift) & 0x7F) / 255.0f; };
    return Color(channel(0), channel(9), channel(18), 1);
}

engine::GameObject* JobsLook::CargoPicture(engine::Transform* parent, const LoadSpecs* load,
                                           const Vector2& anchor, const Vector2& offset, float side) {
    const Canvas2 f = Frame(parent, "CargoPicture", anchor, offset, side, side);
    // Added before the catalogue picture is tried, so the faint tile lies behind the shipped
    // picture as well as the drawn one. At 86% of the side the picture leaves a margin of the
    // tile.
    f.Shape(0, 0, 1, 1, Color(1, 1, 1, 0.08f), 10);
    if (CataloguePicture::Show(f.root->transform(), load, side * 0.86f)) return f.root;
    const Color c = CargoColor(load);
    // Bulk loads are a heap of three overlapping mounds, other loads and a missing one are crates.
    if (load && load->isAGranel) {
        // A heap.
        f.Shape(0.14f, 0.18f, 0.72f, 0.26f, Darker(c, 0.8f), 10);
        f.Shape(0.24f, 0.30f, 0.52f, 0.28f, c, 12);
        f.Shape(0.36f, 0.46f, 0.28f, 0.22f, Darker(c, 1.1f), 10);
    } else {
        // Stacked crates.
        f.Shape(0.14f, 0.16f, 0.34f, 0.34f, c, 3);
        f.Shape(0.52f, 0.16f, 0.34f, 0.34f, Darker(c, 0.85f), 3);
        f.Shape(0.33f, 0.52f, 0.34f, 0.34f, Darker(c, 1.1f), 3);
    }
    return f.root;
}

// The letter's size follows the diameter: a dot of 20 carries a letter of 12.4. Neither the dot
// nor the letter catches clicks.
engine::GameObject* JobsLook::Badge(engine::Transform* parent, const std::string& letter, const Color& color,
                                    const Vector2& anchor, const Vector2& offset, float diameter) {
    engine::Image* dot =
        engine::DefaultControls::CreateImage(parent, engine::ProceduralSprites::Circle(64), color);
    UICanvas::Place(dot->gameObject(), anchor, offset, {diameter, diameter});
    dot->SetRaycastTarget(false);
    engine::Text* text = UICanvas::Label(dot->transform(), letter, diameter * 0.62f,
                                         engine::UIStyle::Default().textOnAccent, true);
    Fill(text->gameObject());
    text->SetRaycastTarget(false);
    return dot->gameObject();
}

// Codes are matched exactly, capitals included. A height of 28 gives a flag 44.8 wide. The result
// is null for a code with no drawing, which callers must test.
engine::GameObject* JobsLook::Flag(engine::Transform* parent, const std::string& code, float height) {
    const float width = height * 1.6f;
    engine::GameObject* root = UICanvas::Node("Flag" + code, parent);
    RT(root)->SetSizeDelta({width, height});
    const Canvas2 f{root, width, height};
    if (code == "USA") {
        // Seven stripes from the bottom up; the even ones are red, so both the lowest and the
        // highest are red.
        for (int i = 0; i < 7; ++i)
            f.Shape(0, static_cast<float>(i) / 7.0f, 1, 1.0f / 7.0f,
                    i % 2 == 0 ? Color(0.75f, 0.13f, 0.18f, 1) : Color(0.97f, 0.97f, 0.97f, 1), 0);
        // Drawn after the stripes, from 3/7 of the height to the top, so it covers the left end of
        // the upper four.
        f.Shape(0, 3.0f / 7.0f, 0.42f, 4.0f / 7.0f, Color(0.16f, 0.22f, 0.47f, 1), 0);
    } else if (code == "ARG") {
        f.Shape(0, 0, 1, 1.0f / 3, Color(0.46f, 0.68f, 0.86f, 1), 0);
        f.Shape(0, 1.0f / 3, 1, 1.0f / 3, Color(0.97f, 0.97f, 0.97f, 1), 0);
        f.Shape(0, 2.0f / 3, 1, 1.0f / 3, Color(0.46f, 0.68f, 0.86f, 1), 0);
        // In a frame 1.6 times as wide as high, 0.12 of the width is nearly 0.20 of the height, so
        // the shape comes out about as wide as tall.
        f.Shape(0.44f, 0.40f, 0.12f, 0.20f, Color(0.96f, 0.72f, 0.16f, 1), 6);
    } else if (code == "CHI") {
        f.Shape(0, 0, 1, 0.5f, Color(0.84f, 0.16f, 0.18f, 1), 0);
        f.Shape(0, 0.5f, 1, 0.5f, Color(0.97f, 0.97f, 0.97f, 1), 0);
        f.Shape(0, 0.5f, 0.34f, 0.5f, Color(0.0f, 0.22f, 0.65f, 1), 0);
    } else if (code == "BRA") {
        f.Shape(0, 0, 1, 1, Color(0.0f, 0.61f, 0.23f, 1), 0);
        f.Shape(0.22f, 0.18f, 0.56f, 0.64f, Color(1.0f, 0.87f, 0.0f, 1), 14);
        f.Shape(0.36f, 0.28f, 0.28f, 0.44f, Color(0.0f, 0.15f, 0.46f, 1), 10);
    } else {
        // The node is already under the parent; left there, it would be an empty child taking up
        // room in a row of flags.
        engine::Object::Destroy(root);
        return nullptr;
    }
    return root;
}

// Has the same proportions as a real flag, so it takes the same room in a row.
engine::GameObject* JobsLook::NoFlag(engine::Transform* parent, float height) {
    const float width = height * 1.6f;
    engine::GameObject* root = UICanvas::Node("FlagNull", parent);
    RT(root)->SetSizeDelta({width, height});
    const Canvas2 f{root, width, height};
    f.Shape(0, 0, 1, 1, Color(1, 1, 1, 0.18f), 4);
    f.Shape(0.1f, 0.45f, 0.8f, 0.1f, Color(1, 1, 1, 0.5f), 2);
    return root;
}

// A vehicle is lent when the offer has one that is not the player's own. A lent truck with an
// owned trailer gives the truck's text, and an offer with nothing lent gives an empty id, which
// hides the label in ShowLentRig.
std::string JobsLook::LentRigTextId(const JobMenuData& offer) {
    const bool truckLent = offer.truck && !offer.ownedTruck;
    const bool trailerLent = offer.trailer && !offer.ownedTrailer;
    if (truckLent && trailerLent) return "company_rig_lent";
    if (truckLent) return "company_truck_lent";
    if (trailerLent) return "company_trailer_lent";
    return {};
}

void JobsLook::ShowLentRig(engine::Text* label, const JobMenuData& offer) {
    if (!label) return;
    const std::string id = LentRigTextId(offer);
    // Set on every call and in both directions, because a label may be used again for another
    // offer.
    label->gameObject()->SetActive(!id.empty());
    if (id.empty()) return;
    // A label keeps one translator, reused on later calls, so showing offer after offer does not
    // pile up components. It holds the text's id and not its words, leaving the wording to the
    // translator.
    auto* translator = label->GetComponent<TextTranslator>();
    if (!translator) translator = label->gameObject()->AddComponent<TextTranslator>();
    translator->label = label;
    translator->SetId(id, false);
    translator->Apply();
}

}  // namespace game
