/*
 * Reads, writes, lists and deletes files through POSIX calls and std::filesystem, turning failures
 * into a logged warning plus false, nullopt or whatever was listed so far. The readers share one
 * template and differ in container and byte limit. Both whole-file writers go through ReplaceFile,
 * which writes a temporary file, flushes it, renames it over the target and then flushes the
 * folder, in that order; appending writes straight to the target. The existence checks stay
 * silent, and the only state kept between calls is a counter for temporary names.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

void Warn(std::string_view what, std::string_view path, std::string_view reason) {
    Log::Warningf("[Files] {} '{}': {}", what, path, reason);
}

// Collects chunks until end of file or `limit` bytes, without asking for the size first. With a
// limit of 100000 the first read asks for 65536 bytes and the second for at most 34464.
template <typename Container>
std::optional<Container> ReadWhole(const std::string& path,
                                   size_t limit = std::numeric_limits<size_t>::max()) {
    std::error_code ec;
    // On Linux a folder can be opened as a stream and fail only when read, so it is caught here. A
    // missing path falls through to the open below, which reports the reason.
    if (fs::is_directory(path, ec)) {
        Warn("Cannot read", path, "it is a folder");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Warn("Cannot read", path, std::strerror(errno));
        return std::nullopt;
    }
    Container data;
    char buffer[64 * 1024];
    while (data.size() < limit) {
        const size_t want = std::min(sizeof buffer, limit - data.size());
        // The last chunk is usually short, which sets the fail state although bytes arrived. Only
        // a read that delivered nothing ends the loop, so that tail is kept.
        if (!in.read(buffer, static_cast<std::streamsize>(want)) && in.gcount() == 0) break;
        data.insert(data.end(), buffer, buffer + in.gcount());
    }
    if (in.bad()) {
        Warn("Cannot read", path, "read error");
        return std::nullopt;
    }
    return data;
}

// A write may accept fewer bytes than asked, so the loop advances past the accepted part and goes
// on. An interrupted call is retried; any other error leaves errno for the caller to report. With
// size 0 `data` is not touched and may be null.
bool WriteFully(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which means the current folder. A failed open is
    // ignored: the renamed file is already in place.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    return ReadWhole<std::string>(path);
}

std::optional<std::vector<uint8_t>> Files::ReadAllBytes(const std::string& path) {
    return ReadWhole<std::vector<uint8_t>>(path);
}

std::optional<std::string> Files::ReadTextAtMost(const std::string& path, size_t maxBytes) {
    // The largest size_t is passed unchanged, since adding 1 would wrap to a limit of 0 and
    // nothing would be read.
    return ReadWhole<std::string>(path,
                                  maxBytes == std::numeric_limits<size_t>::max() ? maxBytes : maxBytes + 1);
}

bool Files::WriteAllText(const std::string& path, std::string_view text) {
    return ReplaceFile(path, text.data(), text.size());
}

bool Files::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return ReplaceFile(path, bytes.data(), bytes.size());
}

bool Files::ReplaceFile(const std::string& path, const void* data, size_t size) {
    static std::atomic<unsigned> counter{0};
    const fs::path target(path);
    std::error_code ec;
    if (fs::is_directory(target, ec)) {
        Warn("Cannot write", path, "it is a folder");
        return false;
    }
    // Process id and counter keep concurrent writers apart: the first write of save.json in
    // process 4321 uses save.json.tmp-4321-0. Staying beside the target lets the rename replace it
    // in one step.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Warn("Cannot write", path, std::strerror(errno));
        return false;
    }
    // The data must be on disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    bool ok = WriteFully(fd, data, size) && ::fsync(fd) == 0;
    // Saved now because close may change errno before the warning is built.
    const int writeErrno = errno;
    // close stands first so that the descriptor is released even when the write failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        Warn("Cannot write", path, std::strerror(writeErrno));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Warn("Cannot write", path, std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool Files::AppendAllText(const std::string& path, std::string_view text) {
    // O_APPEND puts each write at the current end of the file, so text another writer added
    // meanwhile is not overwritten.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Warn("Cannot append to", path, std::strerror(errno));
        return false;
    }
    bool ok = WriteFully(fd, text.data(), text.size());
    const int writeErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) Warn("Cannot append to", path, std::strerror(writeErrno));
    return ok;
}

bool Files::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    std::error_code statEc;
    // The folder's presence decides, not `ec`: one that existed before or was created by someone
    // else at the same moment counts as success.
    if (fs::is_directory(path, statEc)) return true;
    Warn("Cannot create folder", path, ec ? ec.message() : "a file is in the way");
    return false;
}

bool Files::DeleteFile(const std::string& path) {
    std::error_code ec;
    // Looks at a link itself, so a link to a folder is removed like a file and its target stays.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return true;
    if (fs::is_directory(status)) {
        Warn("Cannot delete file", path, "it is a folder");
        return false;
    }
    if (!fs::remove(path, ec)) {
        Warn("Cannot delete file", path, ec.message());
        return false;
    }
    return true;
}

bool Files::DeleteDirectory(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return true;
    // A link to a folder is refused here too, because the status describes the link.
    if (!fs::is_directory(status)) {
        Warn("Cannot delete folder", path, "it is not a folder");
        return false;
    }
    fs::remove_all(path, ec);
    if (ec) {
        Warn("Cannot delete folder", path, ec.message());
        return false;
    }
    return true;
}

std::vector<std::string> Files::GetFiles(const std::string& dir, std::string_view pattern, bool recursive) {
    std::vector<std::string> found;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Warn("Cannot list", dir, "no such folder");
        return found;
    }
    // fnmatch needs a terminated string, which a view does not guarantee.
    const std::string glob(pattern);
    auto consider = [&](const fs::directory_entry& entry) {
        std::error_code entryEc;
        if (!entry.is_regular_file(entryEc)) return;
        // Only the last path component is matched, so a recursive search applies the pattern to
        // names at every depth, not to relative paths.
        if (::fnmatch(glob.c_str(), entry.path().filename().c_str(), 0) == 0)
            found.push_back(entry.path().string());
    };
    if (recursive) {
        fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
        // increment(ec) reports an error where ++ would throw. An error ends the walk, and the
        // entries found before it are still returned.
        for (; !ec && it != end; it.increment(ec)) consider(*it);
    } else {
        fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
        for (; !ec && it != end; it.increment(ec)) consider(*it);
    }
    if (ec) Warn("Cannot list", dir, ec.message());
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> Files::GetDirectories(const std::string& dir) {
    std::vector<std::string> found;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Warn("Cannot list", dir, "no such folder");
        return found;
    }
    fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code entryEc;
        // Paths begin with `dir` as given, so a relative `dir` yields relative results.
        if (it->is_directory(entryEc)) found.push_back(it->path().string());
    }
    if (ec) Warn("Cannot list", dir, ec.message());
    std::sort(found.begin(), found.end());
    return found;
}

std::string Files::CombineTwo(std::string_view a, std::string_view b) {
    // Joining an empty path would add a trailing slash ("a" would become "a/"), so empty parts
    // return early.
    if (b.empty()) return std::string(a);
    if (a.empty()) return std::string(b);
    return (fs::path(a) / fs::path(b)).string();
}

std::string Files::GetFileName(std::string_view path) {
    return fs::path(path).filename().string();
}

std::string Files::GetFileNameWithoutExtension(std::string_view path) {
    return fs::path(path).stem().string();
}

// Only the last dot counts: "a.tar.gz" gives ".gz". A name such as ".profile" has no extension.
std::string Files::GetExtension(std::string_view path) {
    return fs::path(path).extension().string();
}

std::string Files::GetDirectoryName(std::string_view path) {
    return fs::path(path).parent_path().string();
}

std::string Files::GetFullPath(std::string_view path) {
    std::error_code ec;
    fs::path full = fs::absolute(fs::path(path), ec);
    if (ec) {
        Warn("Cannot resolve", path, ec.message());
        return std::string(path);
    }
    // Works on the text alone, so the path need not exist and links are not resolved. From
    // /home/p, "saves/../mods/" becomes "/home/p/mods/" and then loses its slash; the root keeps
    // its own.
    std::string normal = full.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

}  // namespace engine
