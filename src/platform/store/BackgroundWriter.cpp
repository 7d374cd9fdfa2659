/*
 * Runs file-writing jobs in queue order on one worker thread, which the first submit starts. A job
 * moves from jobs_ to running_, is executed without the lock, and leaves its result in finished_
 * if someone asked for a callback; deliver then runs those callbacks on its caller's thread. Jobs
 * made by replace record problems in outcomes_ instead, where takeOutcome collects them. mutex_
 * guards all this shared state, wake_ tells the worker of new jobs or the end, and done_ tells
 * waiting callers that a job has ended.
 */
#include "platform/store/BackgroundWriter.h"

#include <algorithm>

#include "platform/store/Files.h"

namespace platform::store {

BackgroundWriter& BackgroundWriter::instance() {
    static BackgroundWriter writer;
    return writer;
}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();   // the thread writes what is queued before it ends
}

std::uint64_t BackgroundWriter::submit(std::vector<std::filesystem::path> files, Work work, Done done) {
    // Sorting makes {b, a} and {a, b} compare equal below and lets names use a binary search.
    std::sort(files.begin(), files.end());
    std::uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        // Only the last queued job may be replaced. With A and B queued, a new A goes in as a
        // third job; putting it in the first one's place would run it ahead of B.
        if (!jobs_.empty() && jobs_.back().files == files) {
            // Not started yet: the newer bytes go in its place, and its asker hears this job's outcome.
            Job& last = jobs_.back();
            last.work = std::move(work);
            if (done) last.done.push_back(std::move(done));
            id = last.id;
        } else {
            Job job{nextId_++, std::move(files), std::move(work), {}};
            if (done) job.done.push_back(std::move(done));
            id = job.id;
            jobs_.push_back(std::move(job));
        }
    }
    wake_.notify_one();
    return id;
}

void BackgroundWriter::replace(std::filesystem::path file, std::filesystem::path backup, std::string bytes) {
    // The closure owns its copies of the paths and bytes, since it runs after this call has
    // returned.
    Work work = [this, file, backup = std::move(backup), bytes = std::move(bytes)] {
        Result result;
        std::string warning;
        std::error_code ec;
        // The file there is one the store wrote or read whole: it becomes the last good copy.
        if (!backup.empty() && std::filesystem::is_regular_file(file, ec) && !keepCopy(file, backup, warning))
            result.warnings.push_back("no copy kept: " + warning);
        writeFileAtomically(file, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, result.error);
        // Taking the mutex here does not deadlock, because run releases it before calling the
        // work.
        std::lock_guard lock(mutex_);
        Outcome& told = outcomes_[file];
        told.error = result.error;   // the last write decides whether the file is behind
        // Unlike the error, a warning outlives later clean writes until takeOutcome collects it.
        if (!result.warnings.empty()) told.warning = result.warnings.front();
        if (told.error.empty() && told.warning.empty()) outcomes_.erase(file);
        return Result{};   // told through takeOutcome, not through a callback
    };
    submit({std::move(file)}, std::move(work), nullptr);
}

bool BackgroundWriter::names(const Job& job, const std::filesystem::path& file) const {
    return std::binary_search(job.files.begin(), job.files.end(), file);
}

void BackgroundWriter::drain() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: run takes a job out of jobs_ before executing it.
    done_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void BackgroundWriter::waitFor(const std::filesystem::path& file) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] {
        if (running_ && names(*running_, file)) return false;
        return std::none_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return names(j, file); });
    });
}

void BackgroundWriter::waitForJob(std::uint64_t job) {
    std::unique_lock lock(mutex_);
    // Numbers rise in queue order, so a wait for job 3 also ends when lastFinished_ is already 5.
    done_.wait(lock, [&] { return lastFinished_ >= job; });
}

std::size_t BackgroundWriter::deliver() {
    std::size_t told = 0;
    for (;;) {
        Finished next;
        {
            std::lock_guard lock(mutex_);
            if (finished_.empty()) return told;
            // Taken one at a time, so jobs that finish during a callback are delivered in this
            // same call.
            next = std::move(finished_.front());
            finished_.pop_front();
        }
        // Outside the lock: a callback may save again.
        for (const Done& d : next.done) d(next.result);
        ++told;
    }
}

bool BackgroundWriter::busy() {
    std::lock_guard lock(mutex_);
    return !jobs_.empty() || running_ || !finished_.empty();
}

BackgroundWriter::Outcome BackgroundWriter::takeOutcome(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    auto it = outcomes_.find(file);
    // Also empty while a write is still pending; waitFor first gives the final answer.
    if (it == outcomes_.end()) return {};
    Outcome told = std::move(it->second);
    outcomes_.erase(it);
    return told;
}

void BackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;   // stopping, and nothing left to write
        running_ = std::move(jobs_.front());
        jobs_.pop_front();
        Work work = running_->work;
        lock.unlock();
        Result result = work();
        lock.lock();
        lastFinished_ = running_->id;
        if (!running_->done.empty()) finished_.push_back({std::move(result), std::move(running_->done)});
        running_.reset();
        // Waiters test different conditions, so waking just one could wake the wrong one.
        done_.notify_all();
    }
}

}   // namespace platform::store
