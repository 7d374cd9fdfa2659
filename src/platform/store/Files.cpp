/*
 * Replaces, reads and sets aside whole files through POSIX calls. A failure is told by a false or
 * empty result together with a text in the error argument. New content goes to a temporary
 * neighbour first, so the target name changes hands only after the bytes are complete and flushed.
 * The functions share no state and close their descriptors before returning.
 */
#include "platform/store/Files.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

namespace platform::store {
namespace {

// Must run directly after the failed call, since a later library call may overwrite errno.
std::string lastError(const char* what, const std::filesystem::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

// write may take fewer bytes than asked, so the loop resumes behind the finished part: if 6 of 10
// bytes are taken, the next round offers 4.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error) {
    error.clear();   // success is told by `error` staying empty below
    std::error_code ec;
    // A bare file name has no parent path, so the current folder stands in for it.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }
    // The temporary name is unique per process, so two processes saving the same file cannot mix their bytes.
    std::filesystem::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = lastError("cannot create", temp);
        return false;
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (!written) error = lastError("cannot write", temp);
    // A failed close is reported only after a good write, so the first cause stays in the text.
    if (::close(fd) != 0 && written) error = lastError("cannot close", temp);
    if (!error.empty() || ::rename(temp.c_str(), path.c_str()) != 0) {
        if (error.empty()) error = lastError("cannot rename over", path);
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The rename itself must reach the disk, or a power cut could bring the old name back.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = lastError("cannot open", path);
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    std::uint8_t buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = lastError("cannot read", path);
            ::close(fd);
            return std::nullopt;
        }
        // A result of 0 is the end of the file; an empty file thus gives an empty vector, not
        // nothing.
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

std::optional<std::filesystem::path> setAsideBroken(const std::filesystem::path& path, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        // The target is rebuilt from path in each round, so suffixes do not pile up.
        target = path;
        std::string suffix = ".broken-";
        suffix += stamp;
        if (n > 1) {
            suffix += '-';
            suffix += std::to_string(n);
        }
        target += suffix;
        std::error_code ec;
        if (!std::filesystem::exists(target, ec)) break;
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
        error = lastError("cannot move aside", path);
        return std::nullopt;
    }
    return target;
}

}  // namespace platform::store
