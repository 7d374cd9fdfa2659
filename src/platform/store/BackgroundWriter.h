// Replacing files away from the frame: saves and the settings file are written on a thread of their own, so
// that a frame that saved does not wait for the disk.
//
// The main thread hands over a job with the bytes it snapshots at that moment; the writer runs the jobs one at
// a time in the order they were handed over, each the same atomic, flushed replacement as on the main thread
// (a temporary file flushed to disk and renamed over the old one, or several files of one change through a
// commit mark). A crash therefore leaves on disk what was last written whole, never a part of it, and a job
// is only reported done once its bytes are flushed: nothing reported saved is lost. A newer job for the same
// files, handed over before the older one started, takes its place (its bytes are newer; both askers hear the
// one outcome), and still runs after everything handed over before it.
//
// Outcomes come back to the main thread: deliver() runs, in order, the callbacks of the jobs finished since
// the last call. The writer thread itself never logs and never calls game code. Readers of a file wait for
// its pending writes (waitFor); the process's end writes everything that was handed over.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform::store {

class BackgroundWriter {
public:
    /// The one writer of the process. Its thread starts with the first job and ends, after the last write,
    /// when the process ends.
    static BackgroundWriter& instance();
    ~BackgroundWriter();

    /// What a job tells: the error that stopped it (empty when it was done) and warnings on the way.
    struct Result {
        std::string error;
        std::vector<std::string> warnings;
        bool ok() const { return error.empty(); }
    };
    using Work = std::function<Result()>;
    using Done = std::function<void(const Result&)>;

    /// Queues `work`, which replaces `files` and nothing else, on the writer's thread; `done` (may be empty)
    /// is run by deliver() on the main thread once it ran. Returns the job's number, for waitFor().
    std::uint64_t submit(std::vector<std::filesystem::path> files, Work work, Done done);
    /// Queues `bytes` to replace `file`, keeping what is there now as `backup` first when it is a regular
    /// file (no copy when `backup` is empty); its outcome is kept for takeOutcome.
    void replace(std::filesystem::path file, std::filesystem::path backup, std::string bytes);

    /// Returns once everything queued so far is written (or has failed). Callbacks are left for deliver().
    void drain();
    /// Returns once no job that is queued or running names `file`.
    void waitFor(const std::filesystem::path& file);
    /// Returns once job `job` ran.
    void waitForJob(std::uint64_t job);
    /// Main thread: runs the callbacks of the jobs finished so far, in the order they were queued. A callback
    /// may queue further jobs. Returns how many were run.
    std::size_t deliver();
    /// Whether a job is queued, running, or finished with its callback not run yet.
    bool busy();

    /// What went wrong with the replace() writes of `file` since the last call: the error of a write that
    /// failed (empty when the last one succeeded) and a warning about the copy. Taken, so each is told once.
    struct Outcome {
        std::string error;
        std::string warning;
    };
    Outcome takeOutcome(const std::filesystem::path& file);

private:
    BackgroundWriter() = default;
    struct Job {
        std::uint64_t id = 0;
        std::vector<std::filesystem::path> files;
        Work work;
        std::vector<Done> done;
    };
    struct Finished {
        Result result;
        std::vector<Done> done;
    };
    void run();
    bool names(const Job& job, const std::filesystem::path& file) const;

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    std::optional<Job> running_;
    std::deque<Finished> finished_;
    std::uint64_t nextId_ = 1;
    std::uint64_t lastFinished_ = 0;   // jobs finish in the order of their numbers
    bool stopping_ = false;
    std::map<std::filesystem::path, Outcome> outcomes_;
    std::thread thread_;
};

}   // namespace platform::store
