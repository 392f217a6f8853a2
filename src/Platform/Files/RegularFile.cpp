/*
 * Reads and writes whole regular files and reports failure as a phrase for the caller to show.
 * Reading opens first and then asks the descriptor for type and size, so a size limit applies
 * before memory is taken. Writing passes the checks of CheckOutputFile, fills a temporary file
 * beside the target and renames it into place, so the target name never holds a half-written file.
 */
#include "Platform/Files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

namespace Tollmere::Platform {

namespace {

constexpr const char* kNotRegular = "is not a regular file (a folder, a pipe, a device or a dangling link)";

// Owns one descriptor, so each early return in ReadRegularFile closes it. A negative value from a
// failed open is held but not closed.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    // A copy would close the same number twice, and by then it could belong to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }

private:
    int _fd;
};

}  // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::uintmax_t mostBytes,
                                           std::string& problem) {
    // Non-blocking, so that opening a pipe does not wait for a writer; cleared below for a file.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        // Saved at once, since later calls may overwrite errno.
        const int cause = errno;
        std::error_code ignored;
        if (cause != ENOENT) {
            problem = fmt::format("cannot be read ({})", std::strerror(cause));
        } else {
            // Opening follows links, so a dangling one also gives ENOENT; is_symlink looks at the
            // link itself and tells the two cases apart.
            problem = std::filesystem::is_symlink(file, ignored) ? kNotRegular
                                                                 : "cannot be read (it does not exist)";
        }
        return std::nullopt;
    }
    // Asked of the open descriptor, not the path, so the answer is about the very file that is
    // read below.
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        problem = kNotRegular;
        return std::nullopt;
    }
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > mostBytes) {
        problem = fmt::format("is {} bytes, more than the {} bytes such a file can be", size, mostBytes);
        return std::nullopt;
    }
    std::string text;
    text.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    // One byte past the size: a file that grows while it is read still stops at the limit.
    char probe = 0;
    // For a 5-byte file, reads of 3 and 2 fill the text and the next goes to the probe: 0 bytes
    // there means the end, 1 means the file grew. An empty file starts at the probe.
    for (;;) {
        char* into = got < text.size() ? text.data() + got : &probe;
        const std::size_t room = got < text.size() ? text.size() - got : 1;
        const ssize_t count = ::read(fd.Get(), into, room);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            problem = fmt::format("cannot be read ({})", std::strerror(errno));
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        if (got >= text.size()) {
            problem = fmt::format("grew past {} bytes while it was read", size);
            return std::nullopt;
        }
        got += static_cast<std::size_t>(count);
    }
    text.resize(got);  // it shrank while it was read: what is there
    return text;
}

// Returns the reason the file cannot be written, or nothing when it can. A missing file is fine as
// long as its folder exists and is writable.
std::optional<std::string> CheckOutputFile(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) {
            return fmt::format("{}; give a new file or a regular one to replace", kNotRegular);
        }
    } else if (errno != ENOENT) {
        return fmt::format("cannot be written ({})", std::strerror(errno));
    } else if (::lstat(file.c_str(), &status) == 0) {
        // stat found nothing but lstat did: the name is a link whose target is missing.
        return fmt::format("{}; give a new file or a regular one to replace", kNotRegular);
    }
    // A bare name such as "out.txt" has an empty parent and means the current folder.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode)) {
        return fmt::format("cannot be written: its folder {} does not exist", folder.string());
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        return fmt::format("cannot be written: its folder {} is not writable", folder.string());
    }
    return std::nullopt;
}

bool WriteFileWhole(const std::filesystem::path& file, const std::function<void(std::ostream&)>& write,
                    std::string& problem) {
    if (std::optional<std::string> refused = CheckOutputFile(file)) {
        problem = *refused;
        return false;
    }
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    // Made in the target's folder because rename cannot cross file systems. mkstemp replaces the
    // six X in place, so the real name is known only afterwards.
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        problem = fmt::format("cannot be written: no new file can be made in {} ({})", folder.string(),
                              std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    ::close(fd);
    const std::filesystem::path temporary = pattern;
    bool written = false;
    {
        // The inner scope closes the stream before the sync below. A failure during the writing
        // stays in the stream's state and shows up in the check after the flush.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        write(out);
        out.flush();
        written = static_cast<bool>(out);
    }
    // On disk before the rename, so a crash leaves the old file or the whole new one.
    const int sync = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    written = written && sync >= 0 && ::fsync(sync) == 0;
    if (sync >= 0) {
        ::close(sync);
    }
    if (!written) {
        problem = "cannot be written (the disk may be full); an earlier file of that name is left as it was";
    } else if (::rename(temporary.c_str(), file.c_str()) != 0) {
        problem = fmt::format("cannot be written ({})", std::strerror(errno));
        written = false;
    }
    // After a successful rename the temporary name is gone; on failure it is removed here.
    if (!written) {
        ::unlink(temporary.c_str());
    }
    return written;
}

}  // namespace Tollmere::Platform
