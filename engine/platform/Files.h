#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// File helpers over std::filesystem. Paths are UTF-8 strings. Nothing throws: a failure logs a
// warning naming the path and returns false or an empty result.
struct Files {
    static bool Exists(const std::string& path);
    static bool FileExists(const std::string& path);
    static bool DirectoryExists(const std::string& path);

    static std::optional<std::string> ReadAllText(const std::string& path);
    static std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path);
    // Reads at most `maxBytes + 1` bytes, whatever size the file reports (a file may grow while it
    // is read, or report 0 and read without end like /proc files): a text longer than `maxBytes`
    // means the file is too large.
    static std::optional<std::string> ReadTextAtMost(const std::string& path, size_t maxBytes);

    // Replace the file whole: the data goes to a temporary file in the same folder, is flushed to
    // disk and renamed over the target, so a crash leaves either the old file or the new one.
    // The folder must exist.
    static bool WriteAllText(const std::string& path, std::string_view text);
    static bool WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    // Creates the file when missing; not atomic (for logs and event journals).
    static bool AppendAllText(const std::string& path, std::string_view text);

    // Creates every missing folder on the way; true when the folder exists afterwards.
    static bool CreateDirectory(const std::string& path);
    // True when the file or folder is gone afterwards (also when it never existed).
    static bool DeleteFile(const std::string& path);
    static bool DeleteDirectory(const std::string& path);

    // Full paths of the files in `dir` whose names match `pattern` ("*", "?" and "[...]", as in the
    // shell; "*" also matches names starting with a dot), sorted.
    static std::vector<std::string> GetFiles(const std::string& dir, std::string_view pattern = "*",
                                             bool recursive = false);
    // Full paths of the folders directly inside `dir`, sorted.
    static std::vector<std::string> GetDirectories(const std::string& dir);

    // Joins with "/", skipping empty parts; an absolute part restarts the path.
    template <typename... Rest>
    static std::string Combine(std::string_view first, std::string_view second, Rest&&... rest) {
        std::string joined = CombineTwo(first, second);
        if constexpr (sizeof...(rest) == 0) {
            return joined;
        } else {
            return Combine(joined, std::forward<Rest>(rest)...);
        }
    }

    static std::string GetFileName(std::string_view path);                  // "a/b.txt" -> "b.txt"
    static std::string GetFileNameWithoutExtension(std::string_view path);  // "a/b.txt" -> "b"
    static std::string GetExtension(std::string_view path);                 // "a/b.txt" -> ".txt"
    static std::string GetDirectoryName(std::string_view path);  // "a/b.txt" -> "a", "a/b/" -> "a/b"
    // Absolute, with "." and ".." resolved lexically and no trailing separator.
    static std::string GetFullPath(std::string_view path);

  private:
    static std::string CombineTwo(std::string_view a, std::string_view b);
    static bool ReplaceFile(const std::string& path, const void* data, size_t size);
};

}  // namespace engine
