// The canonical JSON view of an MS-NRBF graph: what `tollivex-save dump`
// prints and `load` reads, and what the tests compare with the fixtures' JSON.
//
// Objects list their members in stored order; a list is a JSON array of its first `_size` elements; arrays of
// scalars sit on one line; a Single is the shortest decimal that reads back to the same single-precision value,
// laid out by ECMAScript's number-to-text rule ("NaN", "Infinity", "-Infinity" as strings).
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/store/Nrbf.h"

namespace platform::nrbf {

// The graph as canonical JSON text, with a final newline.
std::string toJson(const Graph& graph, const Schema& schema);

// A graph from JSON of that layout whose root is of class `rootClass`. Members may come in any order but must all
// be there, with nothing else; numbers must fit their member's type; fixed-length arrays must have their length.
// Lists get Mono's capacity (0, 4, 8, ...) and `_version` = element count. Errors name the JSON path; their offset
// is 0.
Result<Graph> fromJson(std::string_view text, const Schema& schema, std::string_view rootClass);

// Parses JSON keeping every fractional number as the double of the single-precision value nearest to its
// decimal text (so casting it to float is exact, with no double rounding). False for invalid JSON.
bool parseJsonKeepingSingles(std::string_view text, nlohmann::json& out);

// A Single as canonical JSON: shortest round-trip digits, ECMAScript layout; NaN and infinities as JSON strings.
std::string formatSingle(float value);

}   // namespace platform::nrbf
