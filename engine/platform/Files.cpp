#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempInfix = ".tmp-";

std::string Quote(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

std::string ErrnoText(int err) {
    return std::generic_category().message(err);
}

/// Closes a descriptor on every exit path.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return _fd; }
    /// Returns 0, or the errno of a failed close (which can report a lost write).
    int Close() {
        if (_fd < 0) return 0;
        int rc = ::close(_fd);
        _fd = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int _fd;
};

int WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int SyncFd(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

/// Makes a finished rename durable. Some file systems refuse fsync on a folder; the rename
/// itself has already happened, so that is not a failure of the write.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    FileDescriptor guard(fd);
    (void)SyncFd(fd);
}

/// Renames without ever replacing an existing file; false with `err` = EEXIST when taken.
bool RenameNoReplace(const fs::path& from, const fs::path& to, int& err) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    err = errno;
    if (err != EINVAL && err != ENOSYS) return false;
#endif
    // Without kernel support: a hard link fails when the name is taken, then drop the old name.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    err = errno;
    if (err == EEXIST) return false;
    // Last resort for file systems without hard links: check, then rename.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) {
        err = EEXIST;
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    err = errno;
    return false;
}

}  // namespace

FileStatus WriteFileAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) {
    if (path.filename().empty()) return FileStatus::Fail("cannot write " + Quote(path) + ": not a file name");
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return FileStatus::Fail("cannot create the folder " + Quote(folder) + ": " + ec.message());

    // 1. A fresh temporary file beside the target, so the rename stays on one file system.
    std::string tempName = (folder / (path.filename().string() + kTempInfix + "XXXXXX")).string();
    int fd = ::mkstemp(tempName.data());
    if (fd < 0)
        return FileStatus::Fail("cannot create a temporary file for " + Quote(path) + ": " +
                                ErrnoText(errno));
    FileDescriptor file(fd);
    fs::path temp = tempName;
    auto fail = [&](const std::string& step, int err) {
        file.Close();
        ::unlink(temp.c_str());
        return FileStatus::Fail("cannot write " + Quote(path) + " (" + step + "): " + ErrnoText(err));
    };

    // A replaced file keeps its permissions (mkstemp makes the new one private).
    if (struct stat old{}; ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        if (::fchmod(fd, old.st_mode & 07777) != 0) return fail("keep the permissions", errno);

    // 2. Write and flush to disk before the name points at it.
    if (int err = WriteAll(fd, bytes.data(), bytes.size())) return fail("write", err);
    if (int err = SyncFd(fd)) return fail("flush", err);
    if (int err = file.Close()) return fail("close", err);

    // 3. Replace the old file in one step, then make the new name durable.
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename", errno);
    SyncFolder(folder);
    return FileStatus::Ok({});
}

FileStatus WriteFileAtomic(const fs::path& path, std::string_view text) {
    return WriteFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

namespace {

std::string ByteCount(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

template <class Buffer>
FileResult<Buffer> ReadInto(const fs::path& path, std::size_t maxBytes) {
    using Result = FileResult<Buffer>;
    // Without blocking: opening a pipe for reading would otherwise wait for a writer forever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR)
            return Result::Fail("cannot read " + Quote(path) + ": file not found", true);
        return Result::Fail("cannot open " + Quote(path) + ": " + ErrnoText(err));
    }
    FileDescriptor file(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return Result::Fail("cannot read " + Quote(path) + ": " + ErrnoText(errno));
    if (S_ISDIR(st.st_mode))
        return Result::Fail("cannot read " + Quote(path) + ": not a regular file (a folder)");
    if (!S_ISREG(st.st_mode))
        return Result::Fail("cannot read " + Quote(path) + ": not a regular file (a device, pipe or socket)");
    auto tooLarge = [&] {
        return Result::Fail("cannot read " + Quote(path) + ": larger than the limit of " +
                            ByteCount(maxBytes));
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();

    Buffer buffer;
    buffer.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[64 * 1024];
    while (true) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Result::Fail("cannot read " + Quote(path) + ": " + ErrnoText(errno));
        }
        if (n == 0) break;
        // The file may grow while it is read: the limit holds for what is read, not the size seen.
        if (buffer.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge();
        buffer.insert(buffer.end(), chunk, chunk + n);
    }
    return Result::Ok(std::move(buffer));
}

}  // namespace

FileResult<Bytes> ReadFile(const fs::path& path, std::size_t maxBytes) {
    return ReadInto<Bytes>(path, maxBytes);
}

FileResult<std::string> ReadTextFile(const fs::path& path, std::size_t maxBytes) {
    return ReadInto<std::string>(path, maxBytes);
}

FileStatus AppendFile(const fs::path& path, std::string_view text, std::uintmax_t rollOverBytes) {
    if (path.filename().empty())
        return FileStatus::Fail("cannot append to " + Quote(path) + ": not a file name");
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (fs::exists(st) && !fs::is_regular_file(st))
        return FileStatus::Fail("cannot append to " + Quote(path) + ": not a regular file");
    if (rollOverBytes > 0 && fs::is_regular_file(st)) {
        const std::uintmax_t size = fs::file_size(path, ec);
        if (!ec && size > 0 && size + text.size() > rollOverBytes) {
            fs::path older = path;
            older += ".1";
            if (const fs::file_status o = fs::symlink_status(older, ec);
                fs::exists(o) && !fs::is_regular_file(o))
                return FileStatus::Fail("cannot move " + Quote(path) + " aside: " + Quote(older) +
                                        " is not a regular file");
            fs::rename(path, older, ec);
            if (ec) return FileStatus::Fail("cannot move " + Quote(path) + " aside: " + ec.message());
        }
    }
    // O_NOFOLLOW: a link put in the file's place between the check and the open is refused too.
    int fd = ::open(path.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) return FileStatus::Fail("cannot append to " + Quote(path) + ": " + ErrnoText(errno));
    FileDescriptor file(fd);
    if (struct stat now{}; ::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode))
        return FileStatus::Fail("cannot append to " + Quote(path) + ": not a regular file");
    if (int err = WriteAll(fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))
        return FileStatus::Fail("cannot append to " + Quote(path) + ": " + ErrnoText(err));
    if (int err = file.Close())
        return FileStatus::Fail("cannot append to " + Quote(path) + ": " + ErrnoText(err));
    return FileStatus::Ok({});
}

int RemoveStaleTemporaries(const fs::path& path) {
    const std::string prefix = path.filename().string() + kTempInfix;
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only names mkstemp makes from our pattern: the prefix and six more characters.
        if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
        std::error_code kind;
        if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
        if (fs::remove(it->path(), kind)) ++removed;
    }
    return removed;
}

FileResult<fs::path> KeepAside(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec)))
        return FileResult<fs::path>::Fail("cannot keep " + Quote(path) + " aside: file not found", true);
    // Bounded so a folder full of old copies cannot spin forever.
    for (int n = 1; n <= 10000; ++n) {
        fs::path aside = path;
        aside += ".corrupt-" + std::to_string(n);
        int err = 0;
        if (RenameNoReplace(path, aside, err)) {
            SyncFolder(path.parent_path().empty() ? fs::path(".") : path.parent_path());
            return FileResult<fs::path>::Ok(std::move(aside));
        }
        if (err != EEXIST)
            return FileResult<fs::path>::Fail("cannot keep " + Quote(path) + " aside as " + Quote(aside) +
                                              ": " + ErrnoText(err));
    }
    return FileResult<fs::path>::Fail("cannot keep " + Quote(path) + " aside: no unused name left");
}

}  // namespace engine
