#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
};

// The running application: its folders, identity, platform flags and run-time switches.
class Application {
  public:
    // Where stored settings, saves and logs live. Resolution order: SetPersistentDataPath,
    // $HV_DATA_DIR, $XDG_DATA_HOME/haulvane2, ~/.local/share/haulvane2. The folder is created on
    // first use.
    static std::string persistentDataPath();
    // The user's documents folder: SetDocumentsPath, $HV_DOCUMENTS_DIR, $XDG_DOCUMENTS_DIR, the
    // DOCUMENTS entry of user-dirs.dirs, ~/Documents. Not created.
    static std::string documentsPath();
    // An empty path removes the override (for --data-dir / --documents-dir).
    static void SetPersistentDataPath(std::string path);
    static void SetDocumentsPath(std::string path);

    static std::string version();
    static std::string productName();
    static std::string identifier();
    static RuntimePlatform platform();
    static bool isMobilePlatform();
    static bool isEditor();
    static bool isDebugBuild();

    // From LC_ALL, LC_MESSAGES or LANG, the first that is set.
    static SystemLanguage systemLanguage();

    // Asks the main loop to stop after the current frame.
    static void Quit();
    static bool isQuitting();

    // Opens an http or https address in the desktop's browser; other schemes are refused.
    static bool OpenURL(const std::string& url);
    // Replaces the browser launch (tests, headless runs); an empty function restores it.
    static void SetOpenURLHandler(std::function<void(const std::string&)> handler);

    // Frames per second the main loop aims for; -1 means no cap.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool runInBackground();
    static void SetRunInBackground(bool run);

    // Parsing, exposed for tests.
    static SystemLanguage ParseLanguage(std::string_view locale);  // "pt_BR.UTF-8" -> Portuguese
    // The DOCUMENTS folder named by the text of a user-dirs.dirs file, with $HOME expanded.
    static std::optional<std::string> ParseUserDirsDocuments(std::string_view text, std::string_view home);
};

}  // namespace engine
