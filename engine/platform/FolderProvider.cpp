/*
 * Gives access to folders through a replaceable provider, with an implementation on the local file
 * system. One process-wide slot owns the provider; it is filled with the local one on first use
 * unless Set came earlier. Listing and reading look at links themselves and leave them out, while
 * moving between folders is done on the path text.
 */
#include "engine/platform/FolderProvider.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A function-local static is built on first use, so the slot is ready even for calls made during
// static initialization.
std::unique_ptr<FolderProvider>& Slot() {
    static std::unique_ptr<FolderProvider> provider;
    return provider;
}

}  // namespace

FolderProvider& FolderProvider::Current() {
    std::unique_ptr<FolderProvider>& provider = Slot();
    if (!provider) provider = std::make_unique<LocalFolderProvider>();
    return *provider;
}

// Destroys the previous provider, so references taken from Current() before this call must not be
// used afterwards. Passing null makes the next Current() create a local one again.
void FolderProvider::Set(std::unique_ptr<FolderProvider> provider) {
    Slot() = std::move(provider);
}

bool LocalFolderProvider::IsFolder(const std::string& tree) {
    std::error_code error;
    return !tree.empty() && fs::is_directory(tree, error);
}

std::string LocalFolderProvider::Name(const std::string& tree) {
    // A trailing slash leaves an empty last component: "/home/p/Music/" is first cut to
    // "/home/p/Music", then gives "Music". The root has no name and yields an empty string.
    fs::path path(tree);
    while (!path.empty() && path.filename().empty() && path != path.root_path()) path = path.parent_path();
    return path.filename().string();
}

std::vector<FolderProvider::Entry> LocalFolderProvider::List(const std::string& tree) {
    std::vector<Entry> entries;
    std::error_code error;
    for (fs::directory_iterator it(tree, error), end; !error && it != end; it.increment(error)) {
        Entry entry;
        entry.name = it->path().filename().string();
        // Links are not followed: a picked folder cannot hand out files from elsewhere.
        const fs::file_status status = it->symlink_status(error);
        // Skips just this entry; the increment that follows sets `error` anew, so the listing goes
        // on.
        if (error) continue;
        entry.isFolder = fs::is_directory(status);
        if (!entry.isFolder && !fs::is_regular_file(status)) continue;
        if (!entry.isFolder) entry.size = it->file_size(error);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

std::optional<std::string> LocalFolderProvider::Read(const std::string& tree, const std::string& entryName,
                                                     std::size_t maxBytes) {
    const fs::path path = fs::path(tree) / entryName;
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(path, error)) || error) return std::nullopt;
    const auto size = fs::file_size(path, error);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (error || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(size, '\0');
    in.read(bytes.data(), std::streamsize(size));
    // Fewer bytes than announced means the file shrank or the read failed. An empty file passes
    // and gives an empty string, not nullopt.
    if (std::size_t(in.gcount()) != size) return std::nullopt;
    // A file that grew while it was read is over the cap as well.
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return bytes;
}

std::string LocalFolderProvider::Child(const std::string& tree, const std::string& folderName) {
    return (fs::path(tree) / folderName).lexically_normal().string();
}

std::string LocalFolderProvider::Parent(const std::string& tree) {
    fs::path path = fs::path(tree).lexically_normal();
    // Without this cut, the parent of "/home/p/Music/" would be "/home/p/Music", the same folder
    // again, instead of "/home/p".
    if (!path.has_filename() && path != path.root_path()) path = path.parent_path();
    if (path == path.root_path() || !path.has_parent_path()) return path.string();
    return path.parent_path().string();
}

std::string LocalFolderProvider::Start() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) : fs::current_path().string();
}

}  // namespace engine
