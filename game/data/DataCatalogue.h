#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "game/data/GameColors.h"
#include "game/data/GameIcons.h"
#include "game/data/GameOptions.h"
#include "game/data/GameSounds.h"

namespace game {

// Every data asset of the game, loaded once through the asset catalogue: the files
// "data/<Type>/<name>.json" are found by their type's label, read into records, and the references
// between them (asset names) are resolved. Pictures and models that have no art yet get
// placeholders under the keys the assets name (PlaceholderAssets).
//
// A broken file never stops the game: a value of the wrong type keeps its default (the JSON reader
// names file and field), a field the file leaves out keeps its default with a warning naming file
// and field, a reference to an asset that does not exist reads as null with an error, and a missing
// global asset (GameOptions, GameSounds, GameIcons, GameColors) is replaced by one of defaults.
class DataCatalogue {
  public:
    // Loads everything; does nothing when loaded already. False when a global asset was missing.
    static bool Load();
    // Releases every asset (their Refs read null afterwards) and the placeholders.
    static void Unload();
    static bool isLoaded();

    // The loaded asset of type T with exactly this asset name, or null.
    template <class T>
    static T* Find(std::string_view name) {
        for (T* asset : Loaded<T>::assets) {
            if (asset->name() == name) return asset;
        }
        return nullptr;
    }
    // Every loaded asset of type T, in catalogue order.
    template <class T>
    static const std::vector<T*>& All() {
        return Loaded<T>::assets;
    }

    static GameOptions* gameOptions();
    static GameSounds* gameSounds();
    static GameIcons* gameIcons();
    static GameColors* gameColors();

    // What is wrong with the loaded content, one line per problem; empty when it is sound. Checks
    // that every reference resolves, every curve is in time order and finite, every truck has its
    // stock parts and a trailer it can pull, every cargo has a licence and is carried by some
    // vehicle, the licences ascend, the gear tables descend and every asset is in its catalogue list.
    static std::vector<std::string> Check();
    // The references that did not resolve during the load (also part of Check).
    static const std::vector<std::string>& loadProblems();

  private:
    template <class T>
    struct Loaded {
        static inline std::vector<T*> assets;
        static inline engine::AsyncOperationHandle<std::vector<T*>> handle;
    };
    template <class T>
    friend struct CatalogueTypeOps;
};

}  // namespace game
