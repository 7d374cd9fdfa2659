// The four save graphs in MS-NRBF: the schema of the record classes and the mapping
// between the records and the codec's graphs.
//
// Writing follows Mono's BinaryFormatter for the same C# graph: one string object per distinct text (C# literals
// are interned), lists with Mono's capacity growth (0, 4, 8, 16, ...) and `_version` equal to the element count
// (a list built by appending), and one shared empty array for the lists of an element type that never held an
// element. The default content therefore comes out byte for byte as the .NET side writes it.
//
// Reading maps a null string to the empty text; every other null is refused by the reader.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/Achievement.h"
#include "data/BallProperties.h"
#include "data/ChapterDetails.h"
#include "data/PlayerAccount.h"
#include "data/SaveKind.h"
#include "platform/store/Nrbf.h"

namespace tollivex {

// The library name stored with every record class: the assembly of the .NET peer that declares the same
// classes (tests/interop), so the standard serialiser binds them.
inline constexpr std::string_view kSaveLibraryName = "SavePeer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

namespace saveformat {

// The schema of the six record classes and their five list classes.
const platform::nrbf::Schema& schema();
// The class name of the root record of a file of this kind ("PlayerAccount" or a List`1 text).
const std::string& rootClass(SaveKind kind);

platform::nrbf::Graph toGraph(const PlayerAccount& account);
platform::nrbf::Graph toGraph(const std::vector<ChapterDetails>& chapters);
platform::nrbf::Graph toGraph(const std::vector<Achievement>& achievements);
platform::nrbf::Graph toGraph(const std::vector<BallProperties>& balls);

// From a graph that read() or the JSON reader returned for the matching kind (its shape is already checked).
PlayerAccount accountFromGraph(const platform::nrbf::Graph& graph);
std::vector<ChapterDetails> chaptersFromGraph(const platform::nrbf::Graph& graph);
std::vector<Achievement> achievementsFromGraph(const platform::nrbf::Graph& graph);
std::vector<BallProperties> ballsFromGraph(const platform::nrbf::Graph& graph);

// Whole files.
template <class T>
std::vector<std::uint8_t> encode(const T& records) {
    return platform::nrbf::write(toGraph(records), schema());
}
platform::nrbf::Result<PlayerAccount> decodeAccount(std::span<const std::uint8_t> bytes);
platform::nrbf::Result<std::vector<ChapterDetails>> decodeChapters(std::span<const std::uint8_t> bytes);
platform::nrbf::Result<std::vector<Achievement>> decodeAchievements(std::span<const std::uint8_t> bytes);
platform::nrbf::Result<std::vector<BallProperties>> decodeBalls(std::span<const std::uint8_t> bytes);

// Re-encodes a graph of `kind` in the canonical form above (through the records): what the game would write.
std::vector<std::uint8_t> canonicalBytes(SaveKind kind, const platform::nrbf::Graph& graph);

}   // namespace saveformat
}   // namespace tollivex
