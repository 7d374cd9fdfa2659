#include <gtest/gtest.h>

#include <filesystem>

#include "platform/content/ContentFolder.h"
#include "support/HeadlessWorld.h"

using platform::ContentSearch;
using platform::resolveContentFolder;
namespace fs = std::filesystem;

// The three sources in their order, on a fixture tree: an installed prefix with and without its content, a
// build tree, and a program far from both.
TEST(ContentFolderTest, InstalledContentBuildTreeAndOverrideInTheirOrder) {
    testsupport::TempDir dir;
    const fs::path root = dir.path();
    fs::create_directories(root / "usr/share/games/tollivex/content");
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "empty/bin");
    fs::create_directories(root / "src/content");
    fs::create_directories(root / "src/build/sub");
    const fs::path installed = root / "usr/share/games/tollivex/content";
    const fs::path source = root / "src/content";

    struct Row {
        const char* why;
        std::string environment;
        fs::path executable;
        fs::path wanted;
    };
    const Row rows[] = {
        {"the override wins over an installed game", "/elsewhere", root / "usr/bin/tollivex", "/elsewhere"},
        {"an installed game reads its own content", "", root / "usr/bin/tollivex", installed},
        {"a program of the build tree reads the source tree", "", root / "src/build/tollivex", source},
        {"also from a folder inside the build tree", "", root / "src/build/sub/tool", source},
        // The faults this guards against: a copy without content silently reading a stale build tree.
        {"a copy without content names its own missing folder", "", root / "empty/bin/tollivex",
         root / "empty/share/games/tollivex/content"},
        {"a sibling whose name starts like the build tree is not inside it", "", root / "src/build-old/tollivex",
         root / "src/share/games/tollivex/content"},
        {"an unknown program falls back on the build tree", "", "", source},
    };
    for (const Row& r : rows) {
        ContentSearch search{r.environment, r.executable, source, root / "src/build"};
        EXPECT_EQ(resolveContentFolder(search), r.wanted) << r.why;
    }
    // A build without a source tree's content has nothing to fall back on but the installed place.
    EXPECT_EQ(resolveContentFolder({"", root / "empty/bin/tollivex", "", ""}),
              root / "empty/share/games/tollivex/content");
}
