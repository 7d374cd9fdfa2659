// What must hold for any input to the save-file reader, shared by the libFuzzer target and the deterministic
// mutation test: reading never crashes, hangs or runs away (the sanitizers and the fuzzer's limits watch that),
// and whatever the reader accepts is a graph the writer, the JSON view and the records all handle: writing it
// reads back to the same JSON, the JSON loads back, and the game's own encoding of its records reads too.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "data/SaveFormat.h"
#include "platform/store/NrbfJson.h"

namespace fuzzcheck {

// Nothing when every property holds, else what broke (for one of the four kinds).
inline std::optional<std::string> checkInput(std::span<const std::uint8_t> bytes) {
    namespace nrbf = platform::nrbf;
    using namespace tollivex;
    const nrbf::Schema& schema = saveformat::schema();
    for (SaveKind kind : kAllSaveKinds) {
        const std::string root = saveformat::rootClass(kind);
        const auto read = nrbf::read(bytes, schema, root);
        const std::string name(saveKindName(kind));
        if (!read.ok()) {
            if (read.error.what.empty()) return name + ": refused without a message";
            if (read.error.offset > bytes.size())
                return name + ": error offset past the input: " + read.error.message();
            continue;
        }
        const std::string json = nrbf::toJson(*read.value, schema);
        const auto again = nrbf::read(nrbf::write(*read.value, schema), schema, root);
        if (!again.ok()) return name + ": our writer's copy does not read: " + again.error.message();
        if (nrbf::toJson(*again.value, schema) != json) return name + ": our writer's copy reads differently";
        const auto fromJson = nrbf::fromJson(json, schema, root);
        if (!fromJson.ok()) return name + ": its JSON does not load: " + fromJson.error.message();
        const auto canonical = nrbf::read(saveformat::canonicalBytes(kind, *read.value), schema, root);
        if (!canonical.ok()) return name + ": the records' encoding does not read: " + canonical.error.message();
    }
    return std::nullopt;
}

}   // namespace fuzzcheck
