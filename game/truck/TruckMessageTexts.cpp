/*
 * Looks up a built-in English text by message id in a small fixed table, comparing whole ids one
 * by one.
 */
#include "game/truck/TruckMessageTexts.h"

#include <utility>

namespace game {

const char* TruckMessageTexts::English(std::string_view textId) {
    // Built once, on the first call. The texts are string literals, so a returned pointer stays
    // valid for the whole run and must not be freed.
    static const std::pair<std::string_view, const char*> texts[] = {
        {"fuel_out", "<b>Alert</b> \nThe fuel tank is empty."},
        {"battery_drained", "<b>Alert</b> \nThe battery is too weak to start the engine."},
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
    };
    for (const auto& [key, text] : texts) {
        // Ids are case-sensitive, and with a duplicate id the earlier entry would win.
        if (key == textId) return text;
    }
    // Null tells the caller that there is no built-in text; check it before using the result as a
    // string.
    return nullptr;
}

}  // namespace game
