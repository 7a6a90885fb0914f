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
    std::string tempName = (folder / (path.filename().string() + ".tmp-XXXXXX")).string();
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

template <class Buffer>
FileResult<Buffer> ReadInto(const fs::path& path) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (!fs::exists(status))
        return FileResult<Buffer>::Fail("cannot read " + Quote(path) + ": file not found", true);
    if (fs::is_directory(status))
        return FileResult<Buffer>::Fail("cannot read " + Quote(path) + ": it is a folder");

    std::ifstream in(path, std::ios::binary);
    if (!in) return FileResult<Buffer>::Fail("cannot open " + Quote(path) + ": " + ErrnoText(errno));
    Buffer buffer;
    char chunk[64 * 1024];
    while (in) {
        in.read(chunk, sizeof chunk);
        buffer.insert(buffer.end(), chunk, chunk + in.gcount());
    }
    if (in.bad()) return FileResult<Buffer>::Fail("cannot read " + Quote(path) + ": read error");
    return FileResult<Buffer>::Ok(std::move(buffer));
}

}  // namespace

FileResult<Bytes> ReadFile(const fs::path& path) {
    return ReadInto<Bytes>(path);
}

FileResult<std::string> ReadTextFile(const fs::path& path) {
    return ReadInto<std::string>(path);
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
