#pragma once

namespace game {

// The steps of a weighing at the scale, in the order the operator asks for them.
enum class BalanzaStatus {
    Off = 0,
    Initializing = 1,
    EsperandoRuedas = 2,          // waiting for every wheel on the platform
    EsperandoCamionDetenido = 3,  // waiting for the truck to stop
    EsperandoEngineOff = 4,
    EsperandoParkBrake = 5,
    ImprimiendoPapel = 6,  // printing the ticket
    Finished = 7,
};

const char* BalanzaStatusName(BalanzaStatus status);

}  // namespace game
