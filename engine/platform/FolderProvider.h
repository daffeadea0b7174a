#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Folders the player picks outside the game's own data: a picked folder is an address ("tree")
// whose name and entries the provider reports. Names come from outside the game: callers check them
// before building paths of their own. The local back end reads the desktop's file system.
class FolderProvider {
  public:
    struct Entry {
        std::string name;  // as the provider reports it
        bool isFolder = false;
        uint64_t size = 0;  // bytes, files only
    };

    virtual ~FolderProvider() = default;

    // True when the address names a readable folder.
    virtual bool IsFolder(const std::string& tree) = 0;
    // The folder's own name.
    virtual std::string Name(const std::string& tree) = 0;
    // The folder's entries, top level only, sorted by name.
    virtual std::vector<Entry> List(const std::string& tree) = 0;
    // The bytes of one file entry, or none when it cannot be read or holds more than `maxBytes`.
    virtual std::optional<std::string> Read(const std::string& tree, const std::string& entryName,
                                            std::size_t maxBytes) = 0;
    // The address of a sub-folder, and of the folder above (the same address at the top).
    virtual std::string Child(const std::string& tree, const std::string& folderName) = 0;
    virtual std::string Parent(const std::string& tree) = 0;
    // Where a picker starts: the player's home folder.
    virtual std::string Start() = 0;

    // The provider in use: the local one unless another was set (tests, other platforms).
    static FolderProvider& Current();
    static void Set(std::unique_ptr<FolderProvider> provider);
};

// The desktop's file system: addresses are absolute paths.
class LocalFolderProvider : public FolderProvider {
  public:
    bool IsFolder(const std::string& tree) override;
    std::string Name(const std::string& tree) override;
    std::vector<Entry> List(const std::string& tree) override;
    std::optional<std::string> Read(const std::string& tree, const std::string& entryName,
                                    std::size_t maxBytes) override;
    std::string Child(const std::string& tree, const std::string& folderName) override;
    std::string Parent(const std::string& tree) override;
    std::string Start() override;
};

}  // namespace engine
