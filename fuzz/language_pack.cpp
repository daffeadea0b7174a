// A language pack read from arbitrary text: every text of the record stays filled (a gap keeps the
// English text), and the record writes back to a pack that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/ui/translator/GameLanguage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::GameLanguage::ReadReport report;
    const game::GameLanguage pack = game::GameLanguage::FromJson(text, &report);
    for (std::string_view id : game::GameLanguage::Ids()) {
        const std::string* field = pack.Find(id);
        if (!field || field->empty()) __builtin_trap();
    }
    const std::string written = pack.ToJson();
    game::GameLanguage::ReadReport again;
    const game::GameLanguage reread = game::GameLanguage::FromJson(written, &again);
    if (!again.validJson || !again.missingIds.empty() || !again.unknownKeys.empty()) __builtin_trap();
    if (reread.ToJson() != written) __builtin_trap();
    return 0;
}
