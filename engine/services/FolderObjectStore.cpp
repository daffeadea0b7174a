/*
 * Serves the files under a root folder as objects, by listing and by key. ListObjects walks the
 * tree afresh for each page, sorts the matching keys and cuts the list, so no cursor is kept
 * between calls. GetObject checks the key's text first and then where the path really leads. Both
 * resolve links through Inside, because a well-formed key can still name a link.
 */
#include "engine/services/FolderObjectStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Whether `path`, links resolved, still lies under `root` (both resolved).
bool Inside(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(path, ec);
    if (ec) return false;
    // Compared part by part, not as text: with root /data/store, the path /data/store2/x shares
    // the leading characters but fails at "store2".
    auto r = root.begin(), p = real.begin();
    for (; r != root.end(); ++r, ++p)
        if (p == real.end() || *r != *p) return false;
    return true;
}

}  // namespace

// A page holds at least one key; ListObjects takes the last key of a cut page as its token, which
// an empty page would not have.
FolderObjectStore::FolderObjectStore(std::string root, int maxKeysPerPage)
    : root_(std::move(root)), maxKeysPerPage_(std::max(1, maxKeysPerPage)) {}

bool FolderObjectStore::IsSafeKey(const std::string& key) {
    if (key.empty() || key.front() == '/' || key.find('\\') != std::string::npos ||
        key.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // The <= lets a trailing slash show up as an empty last part: for "a/" the second round starts
    // at 2, the key's size, and is refused.
    while (start <= key.size()) {
        const size_t end = std::min(key.find('/', start), key.size());
        const std::string part = key.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

ObjectStore::Page FolderObjectStore::ListObjects(const std::string& prefix,
                                                 const std::string& continuationToken) const {
    Page page;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(root_, ec);
    // No folder yet is an empty store, not a fault.
    if (ec || !fs::is_directory(root, ec)) return page;
    std::vector<Object> all;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
    if (ec) {
        page.error = "cannot read " + root_ + ": " + ec.message();
        return page;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec) || !Inside(root, it->path())) continue;
        Object object;
        object.key = it->path().lexically_relative(root).generic_string();
        // The prefix is plain text, so "lev" matches "levels/1". Keys up to and including the
        // token belong to earlier pages; the token's own file need not exist any more.
        if (object.key.rfind(prefix, 0) != 0 || object.key <= continuationToken) continue;
        object.sizeBytes = static_cast<long long>(it->file_size(ec));
        if (ec) continue;
        all.push_back(std::move(object));
    }
    // Directory order is unspecified, so sorting must come before the cut. With two keys a page,
    // a, b, c gives a, b with token "b", then c alone, not truncated.
    std::sort(all.begin(), all.end(), [](const Object& a, const Object& b) { return a.key < b.key; });
    if (static_cast<int>(all.size()) > maxKeysPerPage_) {
        all.resize(static_cast<size_t>(maxKeysPerPage_));
        page.isTruncated = true;
        page.nextContinuationToken = all.back().key;
    }
    page.objects = std::move(all);
    return page;
}

ObjectStore::Download FolderObjectStore::GetObject(const std::string& key) const {
    Download download;
    if (!IsSafeKey(key)) {
        download.error = "refused key \"" + key + "\"";
        return download;
    }
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(root_, ec);
    const fs::path path = root / fs::path(key);
    // ec still holds the result of resolving the root, so it is tested before is_regular_file
    // overwrites it.
    if (ec || !fs::is_regular_file(path, ec) || !Inside(root, path)) {
        download.error = "NoSuchKey: " + key;
        return download;
    }
    const auto size = fs::file_size(path, ec);
    if (ec || size > static_cast<uintmax_t>(kMaxObjectBytes)) {
        download.error = ec ? "cannot read " + key : key + " is larger than an object may be";
        return download;
    }
    std::ifstream in(path, std::ios::binary);
    download.content.resize(static_cast<size_t>(size));
    // A file that shrank since its size was taken fails here, and the partly filled buffer is
    // cleared. An empty file reads zero bytes and succeeds.
    if (!in.read(download.content.data(), static_cast<std::streamsize>(size))) {
        download.content.clear();
        download.error = "cannot read " + key;
    }
    return download;
}

}  // namespace engine
