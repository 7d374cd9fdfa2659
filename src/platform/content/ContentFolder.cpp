#include "platform/content/ContentFolder.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool isInside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    fs::path f = fs::weakly_canonical(file, ec), d = fs::weakly_canonical(folder, ec);
    if (ec || d.empty()) return false;
    auto [dEnd, fEnd] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
    // A trailing separator leaves an empty last element in `d`.
    return dEnd == d.end() || (std::next(dEnd) == d.end() && dEnd->empty());
}

fs::path runningExecutable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

}   // namespace

fs::path resolveContentFolder(const ContentSearch& search) {
    if (!search.environment.empty()) return search.environment;
    fs::path installed;
    if (!search.executable.empty()) {
        installed = (search.executable.parent_path() / kInstalledContent).lexically_normal();
        std::error_code ec;
        if (fs::is_directory(installed, ec)) return installed;
    }
    // An unknown executable cannot be told apart from one in the build tree: the build tree is the better guess.
    bool inBuildTree = search.executable.empty() || isInside(search.executable, search.buildDir);
    if (!search.buildContent.empty() && inBuildTree) return search.buildContent;
    return installed.empty() ? fs::path("content") : installed;
}

fs::path contentFolder() {
    // The executable and the build tree never change while the program runs; the environment may (tests set it).
    static const ContentSearch fixed = [] {
        ContentSearch s;
        s.executable = runningExecutable();
#ifdef TOLLIVEX_CONTENT_DIR
        s.buildContent = TOLLIVEX_CONTENT_DIR;
#endif
#ifdef TOLLIVEX_BUILD_DIR
        s.buildDir = TOLLIVEX_BUILD_DIR;
#endif
        return s;
    }();
    ContentSearch search = fixed;
    if (const char* env = std::getenv("TOLLIVEX_CONTENT_DIR"); env) search.environment = env;
    return resolveContentFolder(search);
}

}   // namespace platform
