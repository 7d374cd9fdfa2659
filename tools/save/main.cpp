// tollivex-save: reads, writes and checks the game's save files from the command line.
//
//   dump FILE                    the file as canonical JSON on stdout
//   load KIND JSON_FILE OUT_FILE  a save file of KIND from such JSON
//   check DIR                    each of the four files of a data folder: fine, missing, broken or unreadable now
//
// Every error is one line on stderr naming what and where, with status 1; `load` writes nothing unless the whole
// input is valid, and then replaces OUT_FILE atomically. `check` only reads: a broken file stays where it is.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/SaveFormat.h"
#include "platform/store/Files.h"
#include "platform/store/NrbfJson.h"

namespace fs = std::filesystem;
namespace nrbf = platform::nrbf;
using namespace tollivex;

namespace {

constexpr const char* kUsage =
    "usage: tollivex-save COMMAND ...\n"
    "\n"
    "Reads, writes and checks the save files of Tollivex World (MS-NRBF, as the .NET serialiser writes them).\n"
    "\n"
    "  dump FILE                      print FILE as JSON: members in stored order, lists as arrays of their\n"
    "                                 elements, floats as the shortest text that reads back to the same value.\n"
    "                                 The kind comes from the file name (Painfo.bin, ...) or from the content.\n"
    "  load KIND JSON_FILE OUT_FILE   write a save file of KIND from JSON in the layout dump prints. KIND is\n"
    "                                 Painfo, Levels, Achievements or UpgBallStats. Nothing is written unless\n"
    "                                 the whole input is valid; OUT_FILE is then replaced atomically.\n"
    "  check DIR                      read Painfo.bin, Levels.bin, Achievements.bin and UpgBallStats.bin in the\n"
    "                                 data folder DIR and report each as fine, missing, broken or unreadable\n"
    "                                 now (with the reader's error), as the game reads them: regular files of\n"
    "                                 at most 1 MiB. Reads only; status 0 when all four are fine.\n"
    "  --help                         show this text\n"
    "\n"
    "Exit status: 0 on success, 1 on any error (the message says what and where), 2 when stopped by an\n"
    "unexpected error.\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "tollivex-save: %s\n", message.c_str());
    return 1;
}

std::optional<SaveKind> kindFromFileName(const fs::path& file) {
    return file.extension() == ".bin" ? saveKindFromName(file.stem().string()) : std::nullopt;
}

// The graph of a file of a known kind, or the reader's error.
nrbf::Result<nrbf::Graph> readAs(const std::vector<std::uint8_t>& bytes, SaveKind kind) {
    return nrbf::read(bytes, saveformat::schema(), saveformat::rootClass(kind));
}

int dump(const fs::path& file) {
    std::string error;
    const auto bytes = platform::store::readWholeFile(file, error);
    if (!bytes) return fail(error);
    std::optional<SaveKind> kind = kindFromFileName(file);
    nrbf::Result<nrbf::Graph> graph;
    if (kind) {
        graph = readAs(*bytes, *kind);
    } else {
        // No telling name: the root record decides. Every kind is tried; the errors of all are reported.
        std::string errors;
        for (SaveKind k : kAllSaveKinds) {
            graph = readAs(*bytes, k);
            if (graph.ok()) {
                kind = k;
                break;
            }
            errors +=
                std::string(errors.empty() ? "" : "; ") + std::string(saveKindName(k)) + ": " + graph.error.message();
        }
        if (!kind) return fail(file.string() + " is no save file of any kind (" + errors + ")");
    }
    if (!graph.ok()) return fail(file.string() + ": " + graph.error.message());
    const std::string json = nrbf::toJson(*graph.value, saveformat::schema());
    std::fwrite(json.data(), 1, json.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : fail("cannot write to standard output");
}

int load(const std::string& kindName, const fs::path& jsonFile, const fs::path& outFile) {
    const auto kind = saveKindFromName(kindName);
    if (!kind) return fail("unknown KIND '" + kindName + "' (Painfo, Levels, Achievements or UpgBallStats)");
    std::string error;
    const auto text = platform::store::readWholeFile(jsonFile, error);
    if (!text) return fail(error);
    const auto graph = nrbf::fromJson(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()),
                                      saveformat::schema(), saveformat::rootClass(*kind));
    // The JSON errors name their place themselves: a JSON path, or nlohmann's line and column.
    if (!graph.ok()) return fail(jsonFile.string() + ": " + graph.error.what);
    // Through the records, so the file is exactly what the game itself would save for these values.
    const std::vector<std::uint8_t> bytes = saveformat::canonicalBytes(*kind, *graph.value);
    if (!platform::store::writeFileAtomically(outFile, bytes, error)) return fail(error);
    return 0;
}

int check(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return fail(dir.string() + " is not a folder");
    bool allFine = true;
    for (SaveKind kind : kAllSaveKinds) {
        const std::string name = std::string(saveKindName(kind)) + ".bin";
        const fs::path file = dir / name;
        // The game's own reader: what it calls missing, damaged or unreadable for now, this calls the same.
        std::string status;
        const platform::store::FileRead read = platform::store::readStoreFile(file);
        switch (read.status) {
            case platform::store::ReadStatus::Missing:
                status = "missing";
                break;
            case platform::store::ReadStatus::Unavailable:
                status = "unreadable now: " + read.error;
                break;
            case platform::store::ReadStatus::Damaged:
                status = "broken: " + read.error;
                break;
            case platform::store::ReadStatus::Ok:
                if (const auto graph = readAs(read.bytes, kind); !graph.ok())
                    status = "broken: " + graph.error.message();
                else status = "fine";
                break;
        }
        allFine &= status == "fine";
        std::printf("%s: %s\n", name.c_str(), status.c_str());
    }
    return allFine ? 0 : 1;
}

}   // namespace

static int run(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return fail("no command given; see tollivex-save --help");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    auto wantArgs = [&](std::size_t n, const char* form) -> bool {
        if (args.size() == n + 1) return true;
        fail(command + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") + ": tollivex-save " + form);
        return false;
    };
    if (command == "dump") return wantArgs(1, "dump FILE") ? dump(args[1]) : 1;
    if (command == "load") return wantArgs(3, "load KIND JSON_FILE OUT_FILE") ? load(args[1], args[2], args[3]) : 1;
    if (command == "check") return wantArgs(1, "check DIR") ? check(args[1]) : 1;
    return fail("unknown command '" + command + "'; see tollivex-save --help");
}

// No input file ends the tool with an exception: one line, exit 2.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) { std::fprintf(stderr, "tollivex-save: %s\n", e.what()); } catch (...) {
        std::fprintf(stderr, "tollivex-save: stopped by an unexpected error\n");
    }
    return 2;
}
