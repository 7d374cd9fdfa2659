// Helpers of the store and data tests: golden files, temporary data folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace storetest {

inline std::filesystem::path goldenDir() {
    return std::filesystem::path(TOLLIVEX_SOURCE_DIR) / "tests/platform/store/nrbf";
}

// The stream buffer iterators read raw bytes and skip no whitespace. A file that can't be opened
// gives an empty vector rather than an error, so a wrong path shows up only in the caller's
// comparison.
inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh, empty folder under the build tree, removed when the object goes.
class TempDir {
public:
    explicit TempDir(const std::string& name) {
        std::random_device rd;
        // The random number keeps two runs with the same `name` apart. Should it repeat, the next
        // line clears what an earlier folder left behind.
        path_ = std::filesystem::path(TOLLIVEX_BINARY_DIR) / "test-tmp" / (name + "-" + std::to_string(rd()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The `error_code` overload reports a failed removal here instead of throwing, since an
        // exception leaving a destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the first object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}   // namespace storetest
