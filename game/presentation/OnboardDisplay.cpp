/*
 * Builds the cab's on-board screen and keeps its readings current. Build creates a world-space
 * canvas with one container per page, and registers the value labels and the bar in DigitalData's
 * flat lists. Feed then walks those lists, asks TextOf or NumberOf for each source's present value
 * and hands it to DigitalData for formatting, or smooths it into a bar. The timer and smoothing
 * arrays run parallel to the lists, so Build has to finish before Feed is called.
 */
#include "game/presentation/OnboardDisplay.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/PlayerManager.h"
#include "game/data/PlayerProfile.h"
#include "game/presentation/CabCanvas.h"
#include "game/presentation/OnboardComputer.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/Vehicle.h"
#include "game/world/DayCycle.h"
#include "game/world/WeatherManager.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// The screen: 240 × 150 canvas pixels on 0.144 × 0.09 m of glass.
constexpr float kPixelsWide = 240.0f, kPixelsHigh = 150.0f;
constexpr float kMetresPerPixel = 0.0006f;
const Color kGlass{0.02f, 0.05f, 0.07f, 1};
const Color kInk{0.62f, 0.93f, 1.0f, 1};
const Color kDim{0.36f, 0.62f, 0.72f, 1};
const Color kBarColor{1.0f, 0.62f, 0.18f, 1};

// Makes a display-only gauge out of the stock slider. The holder sets the position and a height of
// 14 pixels, and the slider stretches to fill it.
engine::Slider* Bar(Transform* parent, float x, float y, float w, int layer) {
    GameObject* holder = CabCanvas::Node("Bar", parent, x, y, w, 14, layer);
    engine::Slider* slider = engine::DefaultControls::CreateSlider(holder->transform());
    CabCanvas::RT(slider->gameObject())->Stretch();
    slider->SetInteractable(false);
    // A gauge, not a control: no knob, the bar's own colour.
    if (Transform* handle = slider->transform()->Find("Handle Slide Area"))
        handle->gameObject()->SetActive(false);
    // CreateSlider is not told the layer, so each part it made is moved to the screen's layer
    // here.
    for (Transform* t : slider->transform()->GetComponentsInChildren<Transform>(true))
        t->gameObject()->SetLayer(layer);
    if (Transform* fill = slider->transform()->FindDeep("Fill"))
        if (auto* image = fill->gameObject()->GetComponent<engine::Image>()) image->SetColor(kBarColor);
    return slider;
}

// The date comes from the computer's own clock in local time, not from the game's day cycle.
// "31/12/2030" takes 10 characters plus the terminator, well within the buffer.
std::string Today() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d/%m/%Y", &local);
    return text;
}

// One line of a page: a fixed caption on the left and a live value on the right. A refresh of 0
// would make Feed update the value on every call.
struct Row {
    const char* caption;
    DigitalDataSource source;
    DecimalQty decimals;
    ConvertMagnitude convert;
    const char* unit;
    float refresh;  // s
};

}  // namespace

// Creates the whole screen under the binnacle and fills dd with it. The order of the pages here is
// their order in dd.oCScreen, with the logo at index 0. It appends to dd's lists without clearing
// them, so it expects a DigitalData that has not been built before.
void OnboardDisplay::Build(Transform& binnacle, DigitalData& dd) {
    const int layer = binnacle.gameObject()->layer();
    // The glass between the dials, a little proud of the binnacle's face (the driver looks along +z).
    GameObject* root = GameObject::CreateWith<RectTransform>("OnboardDisplay", &binnacle);
    root->SetLayer(layer);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    RectTransform* rt = CabCanvas::RT(root);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({kPixelsWide, kPixelsHigh});
    root->transform()->SetLocalPosition(Vector3(0.0f, 0.005f, -0.011f));
    // The canvas is laid out in pixels and shrunk to metres here: 240 × 0.0006 = 0.144 m wide.
    root->transform()->SetLocalScale(Vector3(kMetresPerPixel, kMetresPerPixel, kMetresPerPixel));
    // Feed switches this object on and off with the truck's power.
    dd.ocGo = root;

    engine::Image* glass = engine::DefaultControls::CreateImage(
        root->transform(), engine::ProceduralSprites::RoundedRect(10), kGlass);
    // Slicing keeps the rounded corners at their own size while the middle stretches over the
    // screen.
    glass->SetType(engine::Image::Type::Sliced);
    glass->gameObject()->SetLayer(layer);
    glass->SetRaycastTarget(false);
    CabCanvas::RT(glass->gameObject())->Stretch();

    // Opens a new page and returns a reference into dd.oCScreen. Adding another page may move the
    // elements, so each page is filled completely before the next one is opened.
    const auto screen = [&](const char* name) -> OCScreen& {
        OCScreen s;
        s.name = name;
        // Read before the push, so the index equals the page's position in the list.
        s.index = static_cast<int>(dd.oCScreen.size());
        GameObject* page = CabCanvas::Node(name, root->transform(), 0, 0, kPixelsWide, kPixelsHigh, layer);
        s.container.push_back(page->transform());
        dd.oCScreen.push_back(std::move(s));
        return dd.oCScreen.back();
    };
    // The label starts empty; its wording is stored next to it in the page's own text list. Names
    // are prefixed with the page name, such as "TripTitle", to tell the titles apart.
    const auto title = [&](OCScreen& s, const std::string& text) {
        Transform* page = s.container.front().get();
        engine::Text* t =
            CabCanvas::Label(page, "", 17, kDim, engine::TextAnchor::MiddleLeft, 12, 6, 216, 22, layer, true);
        s.digitalDataText.push_back({s.name + "Title", t, text});
    };
    // Lays rows out from y = 32 in steps of 28 pixels. Four rows start at 32, 60, 88 and 116, and
    // the last ends at 142 of the 150 available, so a fifth would run off the glass.
    const auto rows = [&](OCScreen& s, std::initializer_list<Row> list) {
        Transform* page = s.container.front().get();
        float y = 32;
        for (const Row& r : list) {
            engine::Text* caption =
                CabCanvas::Label(page, "", 15, kDim, engine::TextAnchor::MiddleLeft, 12, y, 110, 26, layer);
            s.digitalDataText.push_back({r.caption, caption, r.caption});
            // The box runs from x = 100 to 228, leaving the same 12 pixel margin as the captions
            // have on the left. It overlaps the caption box by 22 pixels, which works because the
            // two texts are aligned to opposite sides.
            engine::Text* value = CabCanvas::Label(page, "", 19, kInk, engine::TextAnchor::MiddleRight, 100,
                                                   y, 128, 26, layer, true);
            DigitalDataText2 field;
            field.name = r.caption;
            field.dataText = value;
            field.dataSource = r.source;
            field.decimals = r.decimals;
            field.convertMagnitude = r.convert;
            field.additionalText = r.unit;
            field.refreshRate = r.refresh;
            // Captions belong to their page, but values of all pages share this one list, which
            // Feed walks without knowing about pages.
            dd.ddText.push_back(std::move(field));
            y += 28;
        }
    };

    // The boot logo.
    dd.firstSreenIsLogo = true;
    OCScreen& logo = screen("Logo");
    {
        Transform* page = logo.container.front().get();
        engine::Text* name = CabCanvas::Label(page, "", 34, kInk, engine::TextAnchor::MiddleCenter, 0, 38,
                                              kPixelsWide, 48, layer, true);
        logo.digitalDataText.push_back({"Brand", name, "HAULVANE"});
        engine::Text* line = CabCanvas::Label(page, "", 15, kDim, engine::TextAnchor::MiddleCenter, 0, 88,
                                              kPixelsWide, 24, layer);
        logo.digitalDataText.push_back({"Greeting", line, "on-board computer"});
    }

    using S = DigitalDataSource;
    using D = DecimalQty;
    using C = ConvertMagnitude;
    OCScreen& trip = screen("Trip");
    title(trip, "TRIP");
    rows(trip, {{"Distance", S::ParcialOdometer, D::One, C::None, " km", 0.5f},
                {"Average", S::AvgConsX100Km, D::One, C::None, " l/100", 1.0f},
                {"Speed", S::AvgSpeed, D::None, C::None, " km/h", 1.0f},
                {"Driving", S::TimeRunningTravel, D::None, C::None, "", 1.0f}});

    OCScreen& engineScreen = screen("Engine");
    title(engineScreen, "ENGINE");
    // Three rows end at y = 114, which leaves room for the bar at 122.
    rows(engineScreen, {{"Coolant", S::WaterTemp, D::None, C::None, " °C", 1.0f},
                        {"Battery", S::BattTension, D::One, C::None, " V", 1.0f},
                        {"Hours", S::EngineUseHs, D::None, C::None, " h", 2.0f}});
    {
        Transform* page = engineScreen.container.front().get();
        engine::Slider* rpm = Bar(page, 12, 122, 216, layer);
        // The bar is registered twice: here as part of its page, and below in ddSlider, where Feed
        // finds it along with its source and range.
        engineScreen.digitalDataSlider.push_back({"Rpm", rpm});
        DigitalDataSlider2 bar;
        bar.name = "Rpm";
        bar.dataSlider = rpm;
        bar.dataSource = S::Rpm;
        bar.minValue = 0;
        bar.maxValue = 2500;
        // The share of the remaining gap closed per second of dt; Feed shows the arithmetic.
        bar.speed = 8;
        dd.ddSlider.push_back(bar);
    }

    OCScreen& air = screen("AirAndLoad");
    title(air, "AIR AND LOAD");
    // Weight is divided to suit its unit: 18500 becomes 18.5 t. The tank pressures are shown in
    // bar without conversion, unlike the tyre pressures on the next page.
    rows(air, {{"Circuit 1", S::AirPressTank1, D::One, C::None, " bar", 0.5f},
               {"Circuit 2", S::AirPressTank2, D::One, C::None, " bar", 0.5f},
               {"Weight", S::TotalWeight, D::One, C::DivideBy1000, " t", 1.0f},
               {"Service", S::KmToService, D::None, C::None, " km", 2.0f}});

    OCScreen& tyres = screen("Tyres");
    title(tyres, "TYRES");
    // Wheels 0 to 3 are the left and right sides of the first two axles; further axles have no row
    // here. The conversion turns 100 psi into about 6.89 bar.
    rows(tyres, {{"Front L", S::Wheel0AirPress, D::Two, C::PSIToBar, " bar", 1.0f},
                 {"Front R", S::Wheel1AirPress, D::Two, C::PSIToBar, " bar", 1.0f},
                 {"Rear L", S::Wheel2AirPress, D::Two, C::PSIToBar, " bar", 1.0f},
                 {"Rear R", S::Wheel3AirPress, D::Two, C::PSIToBar, " bar", 1.0f}});

    OCScreen& clock = screen("Clock");
    title(clock, "CLOCK");
    // Time is the game's clock while the date is the real one, so the two do not roll over
    // together.
    rows(clock, {{"Time", S::Time, D::None, C::None, "", 1.0f},
                 {"Date", S::Date, D::None, C::None, "", 5.0f},
                 {"Outside", S::AmbientTemp, D::None, C::None, " °C", 4.0f},
                 {"Odometer", S::TotalOdometer, D::None, C::None, " km", 1.0f}});

    // Sized once all pages have added their fields, because Feed uses the same index for a field
    // and its timer, and for a bar and its smoothed value. A field added later needs an entry here
    // too.
    dd.timer.assign(dd.ddText.size(), 0.0f);
    dd.smoothedValue.assign(dd.ddSlider.size(), 0.0f);
    dd.isOn = false;
    dd.HideAll();
}

// Looks up a numeric source and returns false when it has no number to give, leaving out
// untouched. Sources read from the vehicle or the weather come first and work without a trip
// computer; the rest need oc. Values are returned in their stored units, and conversion is left to
// the caller.
bool OnboardDisplay::NumberOf(DigitalDataSource source, const Vehicle& v, const OnboardComputer* oc,
                              float& out) {
    using S = DigitalDataSource;
    // An axle the truck does not have reads as 0 instead of indexing past the end.
    const auto axleWeight = [&](size_t i) {
        return i < v.chasis.axles.size() ? v.chasis.axles[i].supportedWeight : 0.0f;
    };
    // Wheels are numbered in pairs per axle, left before right: wheel 5 is axle 5 / 2 = 2, and
    // being odd, the right side.
    const auto wheelAir = [&](size_t wheel) {
        const size_t axle = wheel / 2;
        if (axle >= v.chasis.axles.size()) return 0.0f;
        const Axle& a = v.chasis.axles[axle];
        return wheel % 2 == 0 ? a.leftWheel.airPressure : a.rightWheel.airPressure;
    };
    switch (source) {
        case S::Rpm:
            out = v.engine.RPM();
            return true;
        case S::BattTension:
            out = v.battery.tension;
            return true;
        case S::CruiseControlSpeed:
            // Without a drive assist there is no set speed, so it reads 0.
            out = v.playerDriveAssist ? static_cast<float>(v.playerDriveAssist->CruiseControlSpeed()) : 0.0f;
            return true;
        case S::Speedometre:
            out = v.kmhSpeedometre;
            return true;
        case S::Axle0Weight:
        case S::Axle1Weight:
        case S::Axle2Weight:
        case S::Axle3Weight:
            // The distance from Axle0Weight is the axle index, so these enum values must stay
            // consecutive and in order.
            out = axleWeight(static_cast<size_t>(source) - static_cast<size_t>(S::Axle0Weight));
            return true;
        case S::TotalWeight:
            out = v.chasis.totalWeight;
            return true;
        case S::Wheel0AirPress:
        case S::Wheel1AirPress:
        case S::Wheel2AirPress:
        case S::Wheel3AirPress:
        case S::Wheel4AirPress:
        case S::Wheel5AirPress:
        case S::Wheel6AirPress:
        case S::Wheel7AirPress:
            // The same arithmetic as for the axles: Wheel0AirPress to Wheel7AirPress must stay
            // consecutive.
            out = wheelAir(static_cast<size_t>(source) - static_cast<size_t>(S::Wheel0AirPress));
            return true;
        case S::AirPressTank1:
            out = v.brake.airPressTank1;
            return true;
        case S::AirPressTank2:
            out = v.brake.airPressTank2;
            return true;
        case S::WaterTemp:
            out = v.engine.refrigerantTemp;
            return true;
        case S::AmbientTemp: {
            const WeatherManager* weather = WeatherManager::Existing();
            // With no weather manager in the level, a mild 20 degrees stands in.
            out = weather ? weather->temperature : 20.0f;
            return true;
        }
        // Not a vehicle reading; the second switch gets its turn.
        default:
            break;
    }
    if (!oc) return false;
    switch (source) {
        case S::TotalOdometer:
            // Narrowing to float still keeps whole kilometres exact up to 16 777 216.
            out = static_cast<float>(oc->totalOdometer);
            return true;
        case S::ParcialOdometer:
            out = static_cast<float>(oc->parcialOdometer);
            return true;
        case S::Autonomy:
            // Carries kNoReading through as an ordinary number, so a range that cannot be told
            // shows as 9999.
            out = static_cast<float>(oc->autonomy);
            return true;
        case S::ConsumptionXHs:
            out = oc->realTimeConsumptionPerHour;
            return true;
        case S::AvgConsKmXLts:
            out = static_cast<float>(oc->promConsumptionKmXLts);
            return true;
        case S::AvgConsX100Km:
            out = static_cast<float>(oc->promConsumptionX100km);
            return true;
        case S::FuelConsumed:
            out = oc->fuelConsumed;
            return true;
        case S::AvgSpeed:
            out = oc->speedProm;
            return true;
        case S::KmToService:
            out = oc->remainingKmToService;
            return true;
        case S::EngineUseHs:
            out = static_cast<float>(oc->engineUseHours);
            return true;
        case S::RTConsumptionX100Km:
            out = oc->realTimeConsumptionX100km;
            return true;
        case S::RTConsumptionKmXLts:
            out = oc->realTimeConsumptionKmXLts;
            return true;
        case S::EngineUseMin:
            out = static_cast<float>(oc->engineUseMinutes);
            return true;
        default:
            return false;
    }
}

// The counterpart of NumberOf for sources that are already text. The date, time and driver's name
// work without a trip computer; the others need oc, and false means the source has no text.
bool OnboardDisplay::TextOf(DigitalDataSource source, const Vehicle&, const OnboardComputer* oc,
                            std::string& out) {
    using S = DigitalDataSource;
    switch (source) {
        case S::Date:
            out = Today();
            return true;
        case S::Time: {
            const DayCycle* day = DayCycle::Existing();
            // Dashes keep the clock's shape when the level has no day cycle.
            out = day ? day->GetCurrentTimeFormattedNoSeconds() : std::string("--:--");
            return true;
        }
        case S::DriversName: {
            const PlayerManager* players = PlayerManager::Instance();
            out = players && players->profile ? players->profile->displayName : std::string();
            return true;
        }
        default:
            break;
    }
    if (!oc) return false;
    switch (source) {
        case S::CurrentGear:
            // The trip computer renews this and the strings below in its slow step, so a shorter
            // refresh on the label would not make them any fresher.
            out = oc->currentGear;
            return true;
        case S::TimeTotalTravel:
            out = oc->timeTotalTravel;
            return true;
        case S::TimeRunningTravel:
            out = oc->timeRunningTravel;
            return true;
        case S::TimeStoppedTravel:
            out = oc->timeStoppedTravel;
            return true;
        case S::DrivingMode:
            out = oc->gearboxModeSelected;
            return true;
        default:
            return false;
    }
}

// Brings the visible readings up to date; dt is the time since the last call and drives both the
// refresh timers and the bar smoothing. A null oc is allowed and leaves the trip computer's fields
// as they are.
void OnboardDisplay::Feed(DigitalData& dd, const Vehicle& v, const OnboardComputer* oc, float dt) {
    if (GameObject* go = dd.ocGo.get()) {
        // The contact alone is not enough: when the system tension sags to kMinTension or below,
        // the screen goes dark until it recovers.
        const bool powered = v.engine.isContactOn && v.engine.systemTension > kMinTension;
        // Compared first so that SetActive is called on a change of state, not on each call.
        if (go->activeSelf() != powered) go->SetActive(powered);
    }
    std::string text;
    for (size_t i = 0; i < dd.ddText.size(); ++i) {
        DigitalDataText2& field = dd.ddText[i];
        engine::Text* label = field.dataText.get();
        // Labels on hidden pages are skipped before their timer advances. A page that comes back
        // therefore resumes its wait, and its date, for example, may take up to 5 s to be renewed.
        if (!label || !label->enabled() || !label->gameObject()->activeInHierarchy()) continue;
        if (field.refreshRate != 0.0f) {
            dd.timer[i] += dt;
            if (dd.timer[i] < field.refreshRate) continue;
            // Restarts from zero and drops any overshoot. With a refresh of 0.5 s and a dt of 0.2
            // s, the field updates on the third call, at 0.6 s.
            dd.timer[i] = 0.0f;
        }
        float number = 0.0f;
        if (field.dataSource == DigitalDataSource::FixedText) {
            // Rewritten only when it differs, sparing the label needless changes.
            if (label->text() != field.fixedTxt) label->SetText(field.fixedTxt);
        } else if (TextOf(field.dataSource, v, oc, text)) {
            // Text is tried before numbers, and a source known to neither lookup leaves its label
            // alone. The field's previousText and unit travel along to the formatter.
            dd.GetGeneralDataFromString(text, label, field.previousText, field.additionalText);
        } else if (NumberOf(field.dataSource, v, oc, number)) {
            dd.GetGeneralDataFromFloat(number, label, field.decimals, field.convertMagnitude,
                                       field.previousText, field.additionalText);
        }
    }
    for (size_t i = 0; i < dd.ddSlider.size(); ++i) {
        DigitalDataSlider2& bar = dd.ddSlider[i];
        engine::Slider* slider = bar.dataSlider.get();
        if (!slider || !slider->enabled() || !slider->gameObject()->activeInHierarchy()) continue;
        float value = 0.0f;
        // A bar bound to EngineUseMin is passed over even though NumberOf can supply the value;
        // labels may still show it.
        if (bar.dataSource == DigitalDataSource::EngineUseMin || !NumberOf(bar.dataSource, v, oc, value))
            continue;
        // Test mode takes minimum, maximum and value straight from x, y and z without smoothing.
        // The bar's source must still yield a number to get this far.
        if (bar.testMode) {
            slider->SetMinValue(bar.testValues.x);
            slider->SetMaxValue(bar.testValues.y);
            slider->SetValueWithoutNotify(bar.testValues.z);
            continue;
        }
        // Limits are applied on every call, so a range changed at run time takes effect at once
        // and test limits do not linger.
        slider->SetMinValue(bar.minValue);
        slider->SetMaxValue(bar.maxValue);
        // Moves part of the way to the target. For a jump from 0 to 1500 rpm with a dt of 0.02 s
        // and speed 8, the factor is 0.16, giving 240 and then 441.6. The clamp makes a dt over
        // 0.125 s land on the target instead of overshooting it.
        dd.smoothedValue[i] += (value - dd.smoothedValue[i]) * std::clamp(dt * bar.speed, 0.0f, 1.0f);
        // Set without notification, since this is a reading and not input from the player.
        slider->SetValueWithoutNotify(dd.smoothedValue[i]);
    }
}

}  // namespace game
