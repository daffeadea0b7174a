/*
 * Provides fakes for the message, startup and menu ports, and a map list whose accepted formats a
 * test can set. A fake is installed by its constructor and withdrawn by its destructor, so it has
 * to be alive while the core code runs. Calls end up as short strings in public vectors, and what
 * the core gets back is either fixed or steered by public fields.
 */
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/GameStartup.h"
#include "game/core/MapList.h"
#include "game/core/MenuScreens.h"
#include "game/core/PlayerMessages.h"
#include "game/data/TruckSaveData.h"

namespace game::test {

// What the core asks of the ports the layers above fill, written down in order so that a test can
// check what was asked and when. Each registers itself for its lifetime.

class RecordingMessages : public PlayerMessages::Port {
  public:
    RecordingMessages() { PlayerMessages::SetPort(this); }
    ~RecordingMessages() override { PlayerMessages::ClearPort(this); }

    // The texts it knows; other ids have none.
    std::map<std::string, std::string, std::less<>> texts;
    std::vector<std::string> boxes;  // "title|text"
    std::vector<std::string> live;   // the ids

    std::string Translate(std::string_view textId) override {
        // The map's std::less<> lets find take the string_view directly; the default comparator
        // would need a std::string built first.
        auto it = texts.find(textId);
        return it == texts.end() ? std::string() : it->second;
    }
    // Only the id is kept, so two messages that differ just in number, icon or duration look the
    // same in `live`.
    void ShowLiveMessage(std::string_view textId, int, LiveMessageIcon, float) override {
        live.emplace_back(textId);
    }
    void ShowMessageBox(const std::string& title, const std::string& text) override {
        // Title "Save" with text "Done" is kept as "Save|Done".
        boxes.push_back(title + "|" + text);
    }
};

class RecordingSteps : public GameStartup::Steps {
  public:
    RecordingSteps() { GameStartup::SetSteps(this); }
    ~RecordingSteps() override { GameStartup::ClearSteps(this); }

    std::vector<std::string> calls;
    bool onlineServicesFail = false;

    void SignInToGameServices() override { calls.push_back("SignIn"); }
    void InitializeOnlineServices(const std::string& environmentName) override {
        // Recorded before the throw, so a failed attempt still shows up in `calls`.
        calls.push_back("OnlineServices " + environmentName);
        if (onlineServicesFail) throw std::runtime_error("no network");
    }
    std::string OnlineServicesState() override {
        // Asking for the state is a recorded call too, and the answer is "Ready" even when
        // onlineServicesFail is set.
        calls.push_back("State");
        return "Ready";
    }
    void StartOnlineFeatures() override { calls.push_back("OnlineFeatures"); }
    void RequestStoragePermissions() override { calls.push_back("StoragePermissions"); }
    void InitializeTranslator() override { calls.push_back("Translator"); }
    void ResetLanguageChoice() override { calls.push_back("ResetLanguage"); }
    void ShowTruckInMenu(const std::shared_ptr<TruckSaveData>& truck) override {
        // A truck with id "t1" gives "MenuTruck t1" and a null pointer gives "MenuTruck none".
        calls.push_back("MenuTruck " + (truck ? truck->uniqueId : std::string("none")));
    }
};

class RecordingMenu : public MenuScreens::Port {
  public:
    RecordingMenu() { MenuScreens::SetPort(this); }
    ~RecordingMenu() override { MenuScreens::ClearPort(this); }

    // A list separate from RecordingSteps::calls, so the order between a menu call and a startup
    // step can't be read from the two.
    std::vector<std::string> calls;

    void StartPremiumCoinWinAnimation(bool isCoinWinned) override {
        calls.push_back(isCoinWinned ? "CoinWon" : "CoinFraction");
    }
    void HideDeleteMapButton() override { calls.push_back("HideDelete"); }
    void SetMapsBarColor(bool isForOfficialMaps) override {
        calls.push_back(isForOfficialMaps ? "BarOfficial" : "BarCustom");
    }
};

// A map list that plays only the formats it is given, or every format.
class TestMapList : public MapList {
  public:
    bool acceptsAll = true;
    std::vector<int> formats;
    bool AcceptsMapFormat(int format) const override {
        // `formats` counts only once acceptsAll is false: {2, 3} then accepts 3 and refuses 4, and
        // an empty list refuses everything.
        return acceptsAll || std::find(formats.begin(), formats.end(), format) != formats.end();
    }
};

}  // namespace game::test
