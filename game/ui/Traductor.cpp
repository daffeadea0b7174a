/*
 * Looks up the game's texts by id in one built-in English table. The language is detected on Init
 * or, failing that, on the first Translate, and its name is only recorded: it does not select the
 * text. An unknown id yields an empty string, which callers can test to choose their own fallback.
 */
#include "game/ui/Traductor.h"

#include "engine/data/PlayerPrefs.h"
#include "game/core/StandIn.h"

namespace game {

namespace {

// The table is built on the first call and shared by all later ones, so it does not depend on the
// initialization order of other static objects. Ids must be unique: std::map keeps the first entry
// of a repeated key and silently drops the later one. Values may carry bold tags and line breaks,
// which are returned unchanged for the display to handle.
const std::map<std::string, std::string>& BuiltInEnglish() {
    static const std::map<std::string, std::string> texts = {
        {"profile_problem_reset", "There was a problem with your Profile. It will be reset."},
        {"profile_cannot_save_title", "Progress cannot be saved"},
        {"profile_cannot_save",
         "The game's data folder cannot be written. Your progress is kept while the game runs and "
         "saved as soon as the folder can be written again."},
        // The captions of the binding screen.
        {"controls_steer", "Steer"},
        {"controls_cam_horizontal", "Look left / right"},
        {"controls_cam_vertical", "Look up / down"},
        {"controls_throttle", "Throttle"},
        {"controls_brake", "Brake"},
        {"controls_clutch", "Clutch"},
        {"controls_gear_up", "Gear up"},
        {"controls_gear_down", "Gear down"},
        {"controls_gear_neutral", "Neutral"},
        {"controls_gear_1", "Gear 1"},
        {"controls_gear_2", "Gear 2"},
        {"controls_gear_3", "Gear 3"},
        {"controls_gear_4", "Gear 4"},
        {"controls_gear_5", "Gear 5"},
        {"controls_gear_6", "Gear 6"},
        {"controls_gear_r", "Reverse gear"},
        {"controls_gears_hilo", "Range high / low"},
        {"controls_start_engine", "Engine start / stop"},
        {"controls_engine_brake", "Engine brake"},
        {"controls_cruise_control", "Cruise control"},
        {"controls_park_brake", "Park brake"},
        {"controls_diff_lock", "Differential lock"},
        {"controls_truck_axle_lift", "Truck axle lift"},
        {"controls_trailer_axle_lift", "Trailer axle lift"},
        {"controls_cam_switch", "Camera switch"},
        {"controls_menu", "Menu"},
        {"controls_map", "Map"},
        {"controls_pause", "Pause"},
        {"controls_walk_mode", "Get out / in"},
        {"controls_oc_next_screen", "Trip computer page"},
        {"controls_reset_oc", "Reset trip computer"},
        {"controls_main_lights", "Main lights"},
        {"controls_light_beam", "High beam flash"},
        {"controls_light_turn_right", "Right indicator"},
        {"controls_light_turn_left", "Left indicator"},
        {"controls_beacon", "Beacon"},
        {"controls_light_fog_front", "Front fog lights"},
        {"controls_light_fog_rear", "Rear fog lights"},
        {"controls_cabin_internal_light", "Cabin light"},
        {"controls_wipers", "Wipers"},
        {"controls_horn", "Horn"},
        {"controls_hood", "Hood"},
        {"controls_batea", "Tipper body"},
        {"controls_tow", "Tow service"},
        // The truck's live messages.
        {"fuel_out", "<b>Alert</b> \nThe fuel tank is empty."},
        {"battery_drained", "<b>Alert</b> \nThe battery is too weak to start the engine."},
        {"trailer_not_yours", "This trailer is not yours."},
        {"tire_blew_overpress", "<b>Alert</b> \nA tire blew out due to overpressure."},
        {"tire_blew_overheat", "<b>Alert</b> \nA tire exploded due to overheating."},
        {"tire_possible_puncture", "<b>Alert</b> \nPossible tire puncture."},
        {"tire_damaged_offroad", "<b>Alert</b> \nIt looks like you damaged a tire by driving off-road."},
        {"tire_caution_offroad", "<b>Alert</b> \nDriving off the road can damage your tires."},
        {"clutch_faulty",
         "<b>Alert</b> \nFaulty clutch. It needs repair. If you can\u2019t reach a workshop, request "
         "tow-truck "
         "service."},
        {"transmission_fault", "<b>Warning</b> \nTransmission fault. Gear popped out."},
        {"engine_damaged", "<b>Alert</b> \nEngine damaged. Rebuild at a workshop or replace with a new one."},
    };
    return texts;
}

}  // namespace

// The flag is raised only after a language is set. Translate does not check it, so texts can be
// had before Init.
void Traductor::Init() {
    DetectLanguage();
    isInitialized = true;
}

std::string Traductor::Translate(const std::string& stringId) {
    // An empty currentLang means that no detection has run yet; this covers a text requested
    // before Init.
    if (currentLang.empty()) DetectLanguage();
    const auto& texts = BuiltInEnglish();
    auto it = texts.find(stringId);
    // Uses find because the table is const and a miss must not add an entry. For example
    // "controls_horn" returns "Horn", while an id that is not in the table returns "".
    return it == texts.end() ? std::string() : it->second;
}

// Preferences are written only when a choice was stored, so calling it again costs no further
// save. Detection runs in either case and replaces currentLang.
void Traductor::ForceAutoDetectLanguageAndSave() {
    if (engine::PlayerPrefs::HasKey(kLanguageKey)) {
        engine::PlayerPrefs::DeleteKey(kLanguageKey);
        engine::PlayerPrefs::Save();
    }
    DetectLanguage();
}

// Does not read the stored choice under kLanguageKey; the result is the same on each call.
void Traductor::DetectLanguage() {
    // Only the built-in English pack exists so far, whatever the device language.
    StandIn::NotBuiltYet("Traductor", "only the built-in English texts, whatever the language");
    // Being non-empty, this value also stops Translate from detecting again on every lookup.
    currentLang = "English";
}

}  // namespace game
