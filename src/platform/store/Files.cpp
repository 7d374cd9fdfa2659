#include "platform/store/Files.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::store {
namespace {

FaultHook& faultHook() {
    static FaultHook hook;
    return hook;
}

// True (errno set) when a test asked for this operation to fail.
bool injected(FileOp op, const std::filesystem::path& p) {
    if (!faultHook()) return false;
    const int e = faultHook()(op, p);
    if (e == 0) return false;
    errno = e;
    return true;
}

// Must run directly after the failed call, since a later library call may overwrite errno.
std::string lastError(const char* what, const std::filesystem::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& p) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (injected(FileOp::Write, p)) return false;
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void syncFolder(const std::filesystem::path& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::filesystem::path folderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

std::filesystem::path withSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path p = path;
    p += suffix;
    return p;
}

// Writes `bytes` to a new file `temp` and flushes it to disk; on failure `temp` is gone again.
bool writeTemporary(const std::filesystem::path& temp, std::span<const std::uint8_t> bytes, std::string& error) {
    const int fd =
        injected(FileOp::Create, temp) ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = lastError("cannot create", temp);
        return false;
    }
    const bool written = writeAll(fd, bytes, temp) && ::fsync(fd) == 0;
    if (!written) error = lastError("cannot write", temp);
    if (::close(fd) != 0 && written) error = lastError("cannot close", temp);
    if (!error.empty()) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool renameInto(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    if (injected(FileOp::Rename, to) || ::rename(from.c_str(), to.c_str()) != 0) {
        error = lastError("cannot rename over", to);
        return false;
    }
    return true;
}

// "<digits>" after the last ".tmp-" of a name, or 0.
long temporaryPid(const std::string& name) {
    const auto at = name.rfind(".tmp-");
    if (at == std::string::npos || at + 5 >= name.size()) return 0;
    long pid = 0;
    for (std::size_t i = at + 5; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || pid > 100000000) return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

bool processRuns(long pid) {
    if (pid == static_cast<long>(::getpid())) return false;   // ours are never left while we run
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::vector<std::string>& noticeList() {
    static std::vector<std::string> notices;
    return notices;
}

}   // namespace

void setFaultHook(FaultHook hook) { faultHook() = std::move(hook); }

FileRead readStoreFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead r;
    // Non-blocking, so a FIFO put in the file's place cannot hang the game; regular files ignore the flag.
    const int fd =
        injected(FileOp::OpenForReading, path) ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        r.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unavailable;
        r.error = lastError("cannot open", path);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.status = ReadStatus::Unavailable;
        r.error = lastError("cannot inspect", path);
        ::close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = ReadStatus::Unavailable;
        r.error = path.string() + " is " +
                  (S_ISDIR(st.st_mode)    ? "a folder"
                   : S_ISFIFO(st.st_mode) ? "a FIFO"
                                          : "not a regular file") +
                  ", not a file";
        ::close(fd);
        return r;
    }
    auto tooLarge = [&] {
        r.status = ReadStatus::Damaged;
        r.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        r.bytes.clear();
        ::close(fd);
        return r;
    };
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return tooLarge();
    r.bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buf[65536];
    for (;;) {
        const ssize_t n = injected(FileOp::Read, path) ? -1 : ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.status = ReadStatus::Unavailable;
            r.error = lastError("cannot read", path);
            r.bytes.clear();
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        if (r.bytes.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge();   // it grew meanwhile
        r.bytes.insert(r.bytes.end(), buf, buf + n);
    }
    ::close(fd);
    r.status = ReadStatus::Ok;
    return r;
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path, std::string& error,
                                                       std::size_t maxBytes) {
    FileRead r = readStoreFile(path, maxBytes);
    if (r.status != ReadStatus::Ok) {
        error = r.error;
        return std::nullopt;
    }
    return std::move(r.bytes);
}

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error) {
    error.clear();   // success is told by `error` staying empty below
    std::error_code ec;
    const std::filesystem::path folder = folderOf(path);
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }
    // The temporary name is unique per process, so two processes saving the same file cannot mix their bytes.
    const std::filesystem::path temp = withSuffix(path, ".tmp-" + std::to_string(::getpid()));
    if (!writeTemporary(temp, bytes, error)) return false;
    if (!renameInto(temp, path, error)) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The rename itself must reach the disk, or a power cut could bring the old name back.
    syncFolder(folder);
    return true;
}

bool keepCopy(const std::filesystem::path& path, const std::filesystem::path& copy, std::string& error) {
    error.clear();
    // Already the same file (a save that failed after keeping it): renaming a link over itself would do
    // nothing and leave the temporary name behind.
    struct stat a {
    }, b{};
    if (::stat(path.c_str(), &a) == 0 && ::stat(copy.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino)
        return true;
    const std::filesystem::path temp = withSuffix(copy, ".tmp-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    if (!injected(FileOp::Link, temp) && ::link(path.c_str(), temp.c_str()) == 0) {
        const bool kept = renameInto(temp, copy, error);
        std::filesystem::remove(temp, ec);   // gone after a rename, unless it failed
        return kept;
    }
    // No hard links here (or refused): an ordinary copy, written as safely as the file itself.
    const auto bytes = readWholeFile(path, error);
    return bytes && writeFileAtomically(copy, *bytes, error);
}

std::optional<std::filesystem::path> setAsideBroken(const std::filesystem::path& path, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        target = path;
        std::string suffix = ".broken-";
        suffix += stamp;
        if (n > 1) {
            suffix += '-';
            suffix += std::to_string(n);
        }
        target += suffix;
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(target, ec))) break;
    }
    if (injected(FileOp::Rename, target) || ::rename(path.c_str(), target.c_str()) != 0) {
        error = lastError("cannot move aside", path);
        return std::nullopt;
    }
    return target;
}

bool replaceTogether(const std::filesystem::path& folder,
                     const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files, std::string& error) {
    error.clear();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }
    // 1. Every new content whole beside its file; nothing counts yet.
    std::string list;
    for (const auto& [name, bytes] : files) {
        if (!writeTemporary(folder / (name + ".pending"), bytes, error)) {
            for (const auto& [n, b] : files) std::filesystem::remove(folder / (n + ".pending"), ec);
            return false;
        }
        list += name + "\n";
    }
    // 2. The mark: from here on a restart completes the change.
    const std::filesystem::path mark = folder / kCommitMarkName;
    if (!writeFileAtomically(mark, {reinterpret_cast<const std::uint8_t*>(list.data()), list.size()}, error)) {
        for (const auto& [n, b] : files) std::filesystem::remove(folder / (n + ".pending"), ec);
        return false;
    }
    // 3. Each file into place. A failure here leaves the mark, so the next start finishes the change.
    for (const auto& [name, bytes] : files) {
        if (!renameInto(folder / (name + ".pending"), folder / name, error)) return false;
    }
    syncFolder(folder);
    std::filesystem::remove(mark, ec);
    syncFolder(folder);
    return true;
}

std::vector<std::string> recoverInterruptedCommit(const std::filesystem::path& folder) {
    std::vector<std::string> done;
    std::error_code ec;
    const std::filesystem::path mark = folder / kCommitMarkName;
    std::string error;
    const FileRead m = readStoreFile(mark);
    if (m.status == ReadStatus::Ok) {
        std::string list(m.bytes.begin(), m.bytes.end());
        bool complete = true;
        std::size_t at = 0;
        while (at < list.size()) {
            std::size_t end = list.find('\n', at);
            if (end == std::string::npos) end = list.size();
            const std::string name = list.substr(at, end - at);
            at = end + 1;
            // Only plain names of this folder: the mark is ours, but a damaged one must not reach elsewhere.
            if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") continue;
            const std::filesystem::path pending = folder / (name + ".pending");
            if (!std::filesystem::exists(std::filesystem::symlink_status(pending, ec))) continue;   // already in place
            if (renameInto(pending, folder / name, error)) {
                done.push_back("completed the interrupted save of " + name);
            } else {
                done.push_back("could not complete the interrupted save of " + name + ": " + error);
                complete = false;
            }
        }
        if (complete) {
            syncFolder(folder);
            std::filesystem::remove(mark, ec);
        }
    } else if (m.status == ReadStatus::Unavailable) {
        done.push_back("an interrupted save cannot be looked at now: " + m.error);
        return done;
    }
    // Pending files without a mark belong to a change that never counted.
    if (!std::filesystem::exists(std::filesystem::symlink_status(mark, ec))) {
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
            const std::string name = e.path().filename().string();
            if (name.size() > 8 && name.ends_with(".pending") && e.is_regular_file(ec)) {
                std::filesystem::remove(e.path(), ec);
                done.push_back("dropped the unfinished save " + name);
            }
        }
    }
    syncFolder(folder);
    return done;
}

std::vector<std::string> removeInterruptedTemporaries(const std::filesystem::path& folder) {
    std::vector<std::string> removed;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        const long pid = temporaryPid(name);
        if (pid <= 0 || processRuns(pid) || !e.is_regular_file(ec)) continue;
        if (std::filesystem::remove(e.path(), ec)) removed.push_back(name);
    }
    return removed;
}

void addNotice(std::string text) {
    // Every screen reads the account: a file that stays unreadable is told once, not once per screen.
    auto& list = noticeList();
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(std::move(text));
}

std::vector<std::string> takeNotices() {
    std::vector<std::string> out;
    out.swap(noticeList());
    return out;
}

}   // namespace platform::store
