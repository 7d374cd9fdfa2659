// The save store's speed: save + load of each of the four default files, by us and by the .NET serialiser.
//
//   StoreCodec/<file>   encode the records and decode them back, in memory (the codec alone)
//   StoreDisk/<file>    StorageHandler::SaveData + LoadData on a temporary folder (atomic save with fsync)
//   StoreVsDotNet       the same four codec round trips timed here and inside the Mono peer
//                       (tests/interop/SavePeer.cs "bench": BinaryFormatter on a MemoryStream, timed with a
//                       Stopwatch after warm-up, so the runtime's start-up is excluded; both sides take the
//                       best of three rounds of 2000 round trips). Counters per file:
//                       ours_us, dotnet_us and ratio (dotnet / ours). Skipped when mono or the peer is absent.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "data/DefaultContent.h"
#include "data/SaveFormat.h"
#include "data/StorageHandler.h"

using namespace tollivex;
namespace fs = std::filesystem;

namespace {

fs::path scratchFolder() {
    static const fs::path dir = fs::temp_directory_path() / ("tollivex-bench-store-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// One save + load of the default content of `kind` in memory; returns a byte count to keep the work alive.
std::size_t codecRoundTrip(SaveKind kind) {
    static const PlayerAccount account = makeDefaultAccount();
    static const auto levels = makeDefaultLevels();
    static const auto achievements = makeDefaultAchievements();
    static const auto balls = makeDefaultBalls();
    switch (kind) {
        case SaveKind::Painfo: {
            const auto bytes = saveformat::encode(account);
            return bytes.size() + saveformat::decodeAccount(bytes).value->ownBallList.size();
        }
        case SaveKind::Levels: {
            const auto bytes = saveformat::encode(levels);
            return bytes.size() + saveformat::decodeChapters(bytes).value->size();
        }
        case SaveKind::Achievements: {
            const auto bytes = saveformat::encode(achievements);
            return bytes.size() + saveformat::decodeAchievements(bytes).value->size();
        }
        case SaveKind::UpgBallStats: {
            const auto bytes = saveformat::encode(balls);
            return bytes.size() + saveformat::decodeBalls(bytes).value->size();
        }
    }
    return 0;
}

void StoreCodec(benchmark::State& state) {
    const auto kind = static_cast<SaveKind>(state.range(0));
    state.SetLabel(std::string(saveKindName(kind)));
    for (auto _ : state) benchmark::DoNotOptimize(codecRoundTrip(kind));
}

void StoreDisk(benchmark::State& state) {
    const auto kind = static_cast<SaveKind>(state.range(0));
    const std::string name(saveKindName(kind));
    state.SetLabel(name);
    StorageHandler::setDataFolder(scratchFolder());
    const PlayerAccount account = makeDefaultAccount();
    const auto levels = makeDefaultLevels();
    const auto achievements = makeDefaultAchievements();
    const auto balls = makeDefaultBalls();
    for (auto _ : state) {
        switch (kind) {
            case SaveKind::Painfo:
                StorageHandler::SaveData(account, name);
                benchmark::DoNotOptimize(StorageHandler::LoadData<PlayerAccount>(name));
                break;
            case SaveKind::Levels:
                StorageHandler::SaveData(levels, name);
                benchmark::DoNotOptimize(StorageHandler::LoadData<std::vector<ChapterDetails>>(name));
                break;
            case SaveKind::Achievements:
                StorageHandler::SaveData(achievements, name);
                benchmark::DoNotOptimize(StorageHandler::LoadData<std::vector<Achievement>>(name));
                break;
            case SaveKind::UpgBallStats:
                StorageHandler::SaveData(balls, name);
                benchmark::DoNotOptimize(StorageHandler::LoadData<std::vector<BallProperties>>(name));
                break;
        }
    }
}

// Microseconds per codec round trip of `kind`: the best of three rounds of `iterations` after a warm-up, as the
// peer measures (the machine may be busy with other work).
double ourMicroseconds(SaveKind kind, int iterations) {
    for (int i = 0; i < 50; ++i) benchmark::DoNotOptimize(codecRoundTrip(kind));
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < iterations; ++i) benchmark::DoNotOptimize(codecRoundTrip(kind));
        const std::chrono::duration<double, std::micro> d = std::chrono::steady_clock::now() - t0;
        best = std::min(best, d.count() / iterations);
    }
    return best;
}

void StoreVsDotNet(benchmark::State& state) {
    const std::string mono = TOLLIVEX_MONO, peer = TOLLIVEX_SAVE_PEER;
    if (mono.empty() || peer.empty() || !fs::exists(mono) || !fs::exists(peer)) {
        state.SkipWithError("mono or the .NET peer (mcs) is not installed; no comparison");
        for (auto _ : state) {}
        return;
    }
    constexpr int kIterations = 2000;
    const fs::path dir = scratchFolder() / "peer";
    fs::create_directories(dir);
    StorageHandler::setDataFolder(dir);
    StorageHandler::SaveData(makeDefaultAccount(), "Painfo");
    StorageHandler::SaveData(makeDefaultLevels(), "Levels");
    StorageHandler::SaveData(makeDefaultAchievements(), "Achievements");
    StorageHandler::SaveData(makeDefaultBalls(), "UpgBallStats");
    std::string output;
    for (auto _ : state) {
        output.clear();
        const std::string cmd =
            "'" + mono + "' '" + peer + "' bench '" + dir.string() + "' " + std::to_string(kIterations);
        FILE* p = ::popen(cmd.c_str(), "r");
        std::array<char, 4096> buf;
        std::size_t n;
        while (p && (n = std::fread(buf.data(), 1, buf.size(), p)) > 0) output.append(buf.data(), n);
        if (!p || ::pclose(p) != 0) {
            state.SkipWithError(("the .NET peer failed: " + output).c_str());
            return;
        }
    }
    // "<Kind> <memory ns> <disk ns>" per line.
    std::istringstream lines(output);
    std::string kindName;
    double dotnetNs = 0, dotnetDiskNs = 0, oursTotal = 0, dotnetTotal = 0;
    while (lines >> kindName >> dotnetNs >> dotnetDiskNs) {
        const auto kind = saveKindFromName(kindName);
        if (!kind) continue;
        const double ours = ourMicroseconds(*kind, kIterations);
        const double dotnet = dotnetNs / 1000.0;
        state.counters[kindName + "_ours_us"] = ours;
        state.counters[kindName + "_dotnet_us"] = dotnet;
        state.counters[kindName + "_ratio"] = dotnet / ours;
        state.counters[kindName + "_dotnet_file_us"] = dotnetDiskNs / 1000.0;
        oursTotal += ours;
        dotnetTotal += dotnet;
    }
    if (oursTotal > 0) state.counters["all_ratio"] = dotnetTotal / oursTotal;
}

}   // namespace

BENCHMARK(StoreCodec)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreDisk)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreVsDotNet)->Iterations(1)->Unit(benchmark::kMillisecond);
