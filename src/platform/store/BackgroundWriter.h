// Replacing files away from the frame: the settings file is written on a thread of its own, so that a frame
// that changed a setting does not wait for the disk.
//
// Writes happen in the order they were asked for, each the same atomic replacement as on the main thread
// (write a temporary file, flush it to disk, rename it over the old one, after keeping the old one as a
// copy). A crash therefore leaves on disk the last text that was written whole, never a part of one: what
// is lost is at most the change of the frame that had not been handed over yet, exactly as when the write
// ran at the end of the frame itself. Readers of a file drain the writer first; so does the process's end.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace platform::store {

class BackgroundWriter {
public:
    /// The one writer of the process. Its thread starts with the first job and ends, after the last write,
    /// when the process ends.
    static BackgroundWriter& instance();
    ~BackgroundWriter();

    /// Queues `bytes` to replace `file`, keeping what is there now as `backup` first when it is a regular
    /// file (no copy when `backup` is empty). A newer text for the same file, asked for before the older
    /// one was started, takes its place: only the newest is written, and still after everything asked
    /// for before it.
    void replace(std::filesystem::path file, std::filesystem::path backup, std::string bytes);
    /// Returns once everything queued so far is written (or has failed).
    void drain();
    /// What went wrong with the writes of `file` since the last call: the error of a write that failed
    /// (empty when the last one succeeded) and a warning about the copy. Taken, so each is told once.
    struct Outcome {
        std::string error;
        std::string warning;
    };
    Outcome takeOutcome(const std::filesystem::path& file);

private:
    BackgroundWriter() = default;
    struct Job {
        std::filesystem::path file, backup;
        std::string bytes;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::map<std::filesystem::path, Outcome> outcomes_;
    std::thread thread_;
};

}   // namespace platform::store
