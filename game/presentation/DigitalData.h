#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class MeshRenderer;
class Slider;
class Text;
}  // namespace engine

namespace game {

// What a field or bar of the onboard-computer display shows. Text sources go through the text
// formatter, number sources through the number formatter; the ones marked none are never written.
enum class DigitalDataSource {
    FixedText = 0,
    TotalOdometer = 1,
    ParcialOdometer = 2,
    AmbientTemp = 3,
    CurrentGear = 4,
    Date = 5,
    Day = 6,
    DayName = 7,
    Month = 8,
    MonthName = 9,
    Year = 10,
    Time = 11,
    Hs = 12,
    Min = 13,
    Seg = 14,
    Autonomy = 15,
    ConsumptionXHs = 16,
    AvgConsKmXLts = 17,
    AvgConsX100Km = 18,
    FuelConsumed = 19,
    AvgSpeed = 20,
    TimeTotalTravel = 21,
    TimeRunningTravel = 22,
    BattTension = 23,
    KmToService = 24,
    EngineUseHs = 25,
    Rpm = 26,
    DrivingMode = 27,
    CruiseControlSpeed = 28,
    DriversName = 29,
    TimeStoppedTravel = 30,
    Speedometre = 31,
    RTConsumptionX100Km = 32,
    RTConsumptionKmXLts = 33,
    Axle0Weight = 34,
    Axle1Weight = 35,
    Axle2Weight = 36,
    Axle3Weight = 37,
    TotalWeight = 38,
    Wheel0AirPress = 39,
    Wheel1AirPress = 40,
    Wheel2AirPress = 41,
    Wheel3AirPress = 42,
    Wheel4AirPress = 43,
    Wheel5AirPress = 44,
    Wheel6AirPress = 45,
    Wheel7AirPress = 46,
    AirPressTank1 = 47,
    AirPressTank2 = 48,
    WaterTemp = 49,
    EngineUseMin = 50
};

enum class DecimalQty { None = 0, One = 1, Two = 2 };
enum class ConvertMagnitude { None = 0, DivideBy1000 = 1, MultiplyBy1000 = 2, PSIToBar = 3 };

// A data-bound text field of the display.
struct DigitalDataText2 {
    std::string name;
    engine::Ref<engine::Text> dataText;
    DigitalDataSource dataSource = DigitalDataSource::FixedText;
    std::string fixedTxt;
    DecimalQty decimals = DecimalQty::None;
    ConvertMagnitude convertMagnitude = ConvertMagnitude::None;
    std::string previousText, additionalText;  // written before and after the value
    float refreshRate = 0.0f;                  // s between writes, 0 every step
};

// A data-bound bar of the display.
struct DigitalDataSlider2 {
    std::string name;
    engine::Ref<engine::Slider> dataSlider;
    DigitalDataSource dataSource = DigitalDataSource::Rpm;
    float minValue = 0.0f, maxValue = 1.0f;  // in the source's units
    float speed = 5.0f;                      // share of the gap closed per second
    bool testMode = false;
    engine::Vector3 testValues;  // minimum, maximum, value in test mode
};

// A plain text of one screen, written whenever the screen is shown.
struct DigitalDataText {
    std::string name;
    engine::Ref<engine::Text> dataText;
    std::string txt;
};

struct DigitalDataSlider {
    std::string name;
    engine::Ref<engine::Slider> dataSlider;
};

// One screen of the display: what is shown with it.
struct OCScreen {
    std::string name;
    int index = 0;
    bool isHidden = false;  // skipped by the next-screen button
    std::vector<engine::Ref<engine::Transform>> container;
    std::vector<engine::Ref<engine::MeshRenderer>> screen;
    std::vector<engine::Ref<engine::Image>> image;
    std::vector<DigitalDataText> digitalDataText;
    std::vector<DigitalDataSlider> digitalDataSlider;
};

// The onboard-computer display: its screens, the data-bound fields and bars, and its power state.
struct DigitalData {
    engine::Ref<engine::GameObject> ocGo;  // the display's root: active with ignition and above 14 V
    bool isOn = false;
    bool isBootFinish = false;
    bool firstSreenIsLogo = false;  // screen 0 is a logo shown only while booting
    int currentScreen = 0;
    std::vector<DigitalDataText2> ddText;
    std::vector<DigitalDataSlider2> ddSlider;
    std::vector<OCScreen> oCScreen;
    std::vector<float> timer;          // s, one refresh timer per text field
    std::vector<float> smoothedValue;  // one eased value per bar
    std::string dataText;              // the formatter's scratch text

    void HideScreen(OCScreen& s);
    void ShowScreen(OCScreen& s);
    void HideAll();

    // "prev" + the number with its conversion and decimals + "add" into `label`.
    void GetGeneralDataFromFloat(float data, engine::Text* label, DecimalQty decimals,
                                 ConvertMagnitude convert, const std::string& prevTxt,
                                 const std::string& addTxt);
    void GetGeneralDataFromString(const std::string& data, engine::Text* label, const std::string& prevTxt,
                                  const std::string& addTxt);
    // The number text alone, as the number formatter writes it.
    static std::string FormatNumber(float data, DecimalQty decimals, ConvertMagnitude convert);
};

}  // namespace game
