#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

/// The outcome of a file operation: a value, or an error message that names the file and
/// what failed. Callers must look at it.
template <class T>
class [[nodiscard]] FileResult {
public:
    static FileResult Ok(T value) { return FileResult(true, std::move(value), {}, false); }
    static FileResult Fail(std::string error, bool notFound = false) {
        return FileResult(false, T{}, std::move(error), notFound);
    }

    bool ok() const { return _ok; }
    explicit operator bool() const { return _ok; }
    /// True when the operation failed only because the file does not exist.
    bool notFound() const { return _notFound; }
    const std::string& error() const { return _error; }
    const T& value() const& { return _value; }
    T& value() & { return _value; }
    T&& value() && { return std::move(_value); }

private:
    FileResult(bool ok, T value, std::string error, bool notFound)
        : _value(std::move(value)), _error(std::move(error)), _ok(ok), _notFound(notFound) {}
    T _value{};
    std::string _error;
    bool _ok = false;
    bool _notFound = false;
};

using FileStatus = FileResult<std::monostate>;

/// Replaces `path` with `bytes` so that a crash leaves either the old file or the new one,
/// never half a file: writes a temporary file in the same folder, flushes it to disk, renames
/// it over the target and flushes the folder. Creates the folder when missing. A file replaced
/// keeps its permissions; a new one is readable by its owner only. On failure the old file is
/// untouched and no temporary file is left behind.
FileStatus WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
FileStatus WriteFileAtomic(const std::filesystem::path& path, std::string_view text);

/// The largest file read unless a reader asks for less: far beyond any content or store.
inline constexpr std::size_t kMaxReadBytes = 64u * 1024 * 1024;

/// Reads the whole file. Every file the game reads comes through here (content, stores, the
/// save file, input scripts, controller maps), so each is read under the same rules:
/// - only a regular file is read (a link to one is followed); a folder, device, pipe or socket
///   is refused, and the file is opened without blocking, so a pipe cannot hang the game;
/// - a file longer than `maxBytes` is refused with a message naming the file and the limit,
///   so a damaged file (or a link to /dev/zero) cannot eat the memory.
/// A missing file fails with `notFound()` set.
FileResult<Bytes> ReadFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes);
/// Reads the whole file as text (the bytes as they are, no decoding), under the same rules.
FileResult<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes);

/// Appends `text` to the end of the file, creating it (readable by its owner only) when
/// missing. Only a regular file is appended to: a link, folder, pipe or device is refused.
/// When `rollOverBytes` is above 0 and the file would grow past it, the file is first moved
/// to "<name>.1" (replacing an older one), so a log kept this way stays within twice that.
FileStatus AppendFile(const std::filesystem::path& path, std::string_view text,
                      std::uintmax_t rollOverBytes = 0);

/// Removes the temporary files that `WriteFileAtomic` left beside `path` when the game was
/// killed while writing it ("<name>.tmp-XXXXXX"). A store calls it when it opens its file,
/// before anything writes it. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& path);

/// Moves an unreadable file out of the way without losing it: renames it to the first unused
/// name "<name>.corrupt-<n>" beside it (n = 1, 2, ...), never replacing an existing file.
/// Returns the new path.
FileResult<std::filesystem::path> KeepAside(const std::filesystem::path& path);

}  // namespace engine
