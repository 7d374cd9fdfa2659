#include "platform/store/BackgroundWriter.h"

#include <cstdint>

#include "platform/store/Files.h"

namespace platform::store {

BackgroundWriter& BackgroundWriter::instance() {
    static BackgroundWriter writer;
    return writer;
}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();   // the thread writes what is queued before it ends
}

void BackgroundWriter::replace(std::filesystem::path file, std::filesystem::path backup, std::string bytes) {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        if (!jobs_.empty() && jobs_.back().file == file) {
            jobs_.back().bytes = std::move(bytes);   // not started yet: the newer text goes in its place
        } else {
            jobs_.push_back({std::move(file), std::move(backup), std::move(bytes)});
        }
    }
    wake_.notify_one();
}

void BackgroundWriter::drain() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

BackgroundWriter::Outcome BackgroundWriter::takeOutcome(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    auto it = outcomes_.find(file);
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
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        Outcome outcome;
        std::error_code ec;
        // The file there is one the store wrote or read whole: it becomes the last good copy.
        if (!job.backup.empty() && std::filesystem::is_regular_file(job.file, ec) &&
            !keepCopy(job.file, job.backup, outcome.warning)) {
            outcome.warning = "no copy kept: " + outcome.warning;
        } else {
            outcome.warning.clear();
        }
        if (writeFileAtomically(job.file, {reinterpret_cast<const std::uint8_t*>(job.bytes.data()), job.bytes.size()},
                                outcome.error)) {
            outcome.error.clear();
        }
        lock.lock();
        busy_ = false;
        Outcome& told = outcomes_[job.file];
        told.error = outcome.error;   // the last write decides whether the file is behind
        if (!outcome.warning.empty()) told.warning = outcome.warning;
        if (told.error.empty() && told.warning.empty()) outcomes_.erase(job.file);
        if (jobs_.empty()) done_.notify_all();
    }
}

}   // namespace platform::store
