// Index: 1. numbers and strings  2. graph to JSON  3. JSON to graph
#include "platform/store/NrbfJson.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace platform::nrbf {

// =============================================================================================================
// 1. Numbers and strings
// =============================================================================================================

std::string formatSingle(float value) {
    // JSON has no literal for NaN or the infinities, so they leave here with their quotes already
    // on; GraphBuilder::single turns the same three strings back into values.
    if (std::isnan(value)) return "\"NaN\"";
    if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    // Negative zero equals 0, so only signbit can tell it apart. Zero is settled here because its
    // scientific text, 0e+00, needs none of the digit layout below.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));   // "-d.ddde+XX", shortest digits
    std::string out;
    std::size_t i = 0;
    if (sci[0] == '-') {
        out += '-';
        i = 1;
    }
    const std::size_t e = sci.find('e');
    std::string digits;
    for (std::size_t k = i; k < e; ++k)
        if (sci[k] != '.') digits += sci[k];
    int exponent = 0;
    // from_chars accepts a minus but no leading plus, so a plus is stepped over.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
    // ECMAScript Number::toString: k digits, decimal point after n digits.
    const int k = static_cast<int>(digits.size());
    // The exponent counts from after the first digit, n from before it. 1234.5 is 1.2345e+03, so k
    // is 5 and n is 4, and the second branch puts the point after 1234.
    const int n = exponent + 1;
    // A whole number. 1e20 has the digit 1 and n 21, so 20 zeros follow; 1e21 gives n 22 and goes
    // to the exponent form at the end.
    if (k <= n && n <= 21) {
        out += digits + std::string(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        // For 0.00025 the digits are 25 and n is -3, which puts three zeros between the point and
        // the digits. The smallest power of ten written this way is 0.000001, with n at -5; 1e-7
        // has n -6 and takes the exponent form.
        out += "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    } else {
        out += digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        out += (n - 1 >= 0 ? "e+" : "e-") + std::to_string(std::abs(n - 1));
    }
    return out;
}

namespace {

// Writes s as a quoted JSON string. Bytes from 0x80 up are copied unchanged, so UTF-8 text stays
// as it is and is not checked.
void appendString(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (char ch : s) {
        // Unsigned, because where char is signed a byte of 0x80 or more would be negative and be
        // escaped as a control character.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// =============================================================================================================
// 2. Graph to JSON
// =============================================================================================================

class JsonWriter {
public:
    // Both references are kept, so graph and schema must outlive the writer. toJson ensures this
    // by building, running and dropping it in one expression.
    JsonWriter(const Graph& g, const Schema& s) : g_(g), s_(s) {}

    std::string run() {
        object(g_.root, 0);
        out_ += '\n';
        return std::move(out_);
    }

private:
    void indent(int n) { out_.append(static_cast<std::size_t>(n), ' '); }

    // The type stored in the value picks the text: a null string comes out as null, and a Node is
    // looked up in the graph as a string.
    void scalar(Value v, Kind kind) {
        switch (v.type) {
            case Value::Type::Null:
                out_ += "null";
                return;
            case Value::Type::Int32:
                out_ += std::to_string(v.asInt32());
                return;
            case Value::Type::Single:
                out_ += formatSingle(v.asSingle());
                return;
            case Value::Type::Boolean:
                out_ += v.asBoolean() ? "true" : "false";
                return;
            case Value::Type::Node:
                appendString(out_, g_.text(v));
                return;
        }
        (void)kind;
    }

    // A list object or a root list is written as the array of its used elements.
    void object(std::uint32_t node, int depth) {
        // The caller has already written the indent or the key, so the opening bracket goes
        // straight out; depth is the indent of the closing one.
        const Node& n = g_.nodes[node];
        const ClassDef& def = s_.classAt(n.classIndex);
        // A list object holds its backing array in slot 0 and its used length in slot 1. The array
        // may have spare slots behind that length, which must not be printed.
        if (def.isList) {
            const Node& items = g_.at(n.slots[0]);
            const auto size = static_cast<std::size_t>(n.slots[1].asInt32());
            elements(items, size, depth);
            return;
        }
        out_ += "{\n";
        for (std::size_t k = 0; k < def.members.size(); ++k) {
            const Member& m = def.members[k];
            indent(depth + 2);
            appendString(out_, m.name);
            out_ += ": ";
            // Slots run parallel to def.members, and GraphBuilder fills them in the same order.
            const Value v = n.slots[k];
            switch (m.kind) {
                case Kind::Record:
                case Kind::List:
                    object(v.asNode(), depth + 2);
                    break;
                case Kind::Int32Array:
                case Kind::SingleArray:
                case Kind::StringArray:
                case Kind::RecordArray: {
                    const Node& a = g_.at(v);
                    // Unlike a list, a plain array has no separate length, so all its slots are
                    // written.
                    elements(a, a.slots.size(), depth + 2);
                    break;
                }
                default:
                    scalar(v, m.kind);
            }
            out_ += k + 1 < def.members.size() ? ",\n" : "\n";
        }
        indent(depth);
        out_ += '}';
    }

    void elements(const Node& array, std::size_t count, int depth) {
        if (count == 0) {
            out_ += "[]";
            return;
        }
        if (array.elementKind != Kind::Record) {
            out_ += '[';
            for (std::size_t i = 0; i < count; ++i) {
                if (i) out_ += ", ";
                scalar(array.slots[i], array.elementKind);
            }
            out_ += ']';
            return;
        }
        out_ += "[\n";
        for (std::size_t i = 0; i < count; ++i) {
            indent(depth + 2);
            if (array.slots[i].isNull()) out_ += "null";
            else object(array.slots[i].asNode(), depth + 2);
            out_ += i + 1 < count ? ",\n" : "\n";
        }
        indent(depth);
        out_ += ']';
    }

    const Graph& g_;
    const Schema& s_;
    std::string out_;
};

}   // namespace

std::string toJson(const Graph& graph, const Schema& schema) { return JsonWriter(graph, schema).run(); }

// =============================================================================================================
// 3. JSON to graph
// =============================================================================================================
namespace {

using Json = nlohmann::json;

// Keeps each fractional number as the double of the nearest single to its decimal text, so "5.4" becomes
// exactly 5.4f later (decimal -> double -> single could round twice).
class SinglePreservingSax : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using json_sax_dom_parser::json_sax_dom_parser;
    // sax_parse is a template over the handler's type, so this method is chosen although it only
    // hides the base one. For text a float cannot hold, such as 1e40, from_chars reports an error
    // and the parser's own double is kept.
    bool number_float(double value, const std::string& text) {
        float f = 0;
        const auto res = std::from_chars(text.data(), text.data() + text.size(), f);
        const double kept = res.ec == std::errc() ? static_cast<double>(f) : value;
        return json_sax_dom_parser::number_float(kept, text);
    }
};

// Thrown by GraphBuilder::fail at whatever depth of the recursion, and turned into an error result
// by fromJson.
struct JsonFailure {
    std::string what;
};

// Starts at 4 and doubles: 1 to 4 elements give 4, 5 give 8, 9 give 16.
std::size_t monoCapacity(std::size_t n) {
    if (n == 0) return 0;
    std::size_t c = 4;
    while (c < n) c *= 2;
    return c;
}

// Turns parsed JSON into nodes depth first: each object or array joins the graph only once its
// contents have, so the root comes last. path grows with the descent, as in $.a[2].b, and serves
// the error messages.
class GraphBuilder {
public:
    explicit GraphBuilder(const Schema& s) : s_(s) {}

    Graph run(const Json& j, int rootClass) {
        g_.root = objectOrList(j, rootClass, "$");
        return std::move(g_);
    }

private:
    [[noreturn]] void fail(const std::string& path, const std::string& what) { throw JsonFailure{path + ": " + what}; }

    std::int32_t int32(const Json& j, const std::string& path) {
        if (j.is_number_float() && j.get<double>() == 0) return 0;   // "-0"
        if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            // This test must come before the signed one: 18446744073709551615 read as int64 is -1
            // and would pass it.
            if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
                fail(path, "integer outside the Int32 range");
            if (v < INT32_MIN || v > INT32_MAX) fail(path, "integer outside the Int32 range");
            return static_cast<std::int32_t>(v);
        }
        fail(path, "expected an integer");
    }

    float single(const Json& j, const std::string& path) {
        if (j.is_number_float()) return static_cast<float>(j.get<double>());
        // Unsigned is asked first because is_number_integer is true for it too, and a value from
        // 2^63 up would wrap as int64.
        if (j.is_number_unsigned()) return static_cast<float>(j.get<std::uint64_t>());
        if (j.is_number_integer()) return static_cast<float>(j.get<std::int64_t>());
        if (j.is_string()) {
            const auto& s = j.get_ref<const std::string&>();
            if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
            if (s == "Infinity") return std::numeric_limits<float>::infinity();
            if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
        }
        fail(path, "expected a number");
    }

    Value string(const Json& j, const std::string& path) {
        if (j.is_null()) return Value::null();
        if (!j.is_string()) fail(path, "expected a string");
        return Value::node(g_.addString(j.get_ref<const std::string&>()));
    }

    Value primitiveArray(const Json& j, const Member& m, const std::string& path) {
        if (!j.is_array()) fail(path, "expected an array");
        // A negative fixedLength means that the length is free.
        if (m.fixedLength >= 0 && j.size() != static_cast<std::size_t>(m.fixedLength))
            fail(path, "expected " + std::to_string(m.fixedLength) + " values, found " + std::to_string(j.size()));
        Node n;
        n.type = Node::Type::Array;
        n.elementKind = m.kind == Kind::Int32Array ? Kind::Int32 : Kind::Single;
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string p = path + "[" + std::to_string(i) + "]";
            n.slots.push_back(n.elementKind == Kind::Int32 ? Value::int32(int32(j[i], p))
                                                           : Value::single(single(j[i], p)));
        }
        return Value::node(g_.add(std::move(n)));
    }

    std::uint32_t objectOrList(const Json& j, int classIndex, const std::string& path) {
        const ClassDef& def = s_.classAt(classIndex);
        if (def.isList) return list(j, def, classIndex, path);
        if (!j.is_object()) fail(path, "expected an object of class " + def.name);
        // This loop refuses keys the class lacks and the next one refuses gaps, so together they
        // force an exact match. A key written twice was already merged by the parser, which keeps
        // the last value.
        for (const auto& [key, _] : j.items()) {
            bool known = false;
            for (const Member& m : def.members) known |= m.name == key;
            if (!known) fail(path, "unknown member '" + key + "' of class " + def.name);
        }
        Node n;
        n.type = Node::Type::Object;
        n.classIndex = classIndex;
        // Walks the class, not the JSON, so that slot k belongs to member k whatever the order in
        // the text.
        for (const Member& m : def.members) {
            const std::string p = path + "." + m.name;
            if (!j.contains(m.name)) fail(path, "missing member '" + m.name + "'");
            const Json& v = j.at(m.name);
            switch (m.kind) {
                case Kind::Int32:
                    n.slots.push_back(Value::int32(int32(v, p)));
                    break;
                case Kind::Single:
                    n.slots.push_back(Value::single(single(v, p)));
                    break;
                case Kind::Boolean:
                    if (!v.is_boolean()) fail(p, "expected true or false");
                    n.slots.push_back(Value::boolean(v.get<bool>()));
                    break;
                case Kind::String:
                    n.slots.push_back(string(v, p));
                    break;
                case Kind::Record:
                case Kind::List:
                    n.slots.push_back(Value::node(objectOrList(v, m.target, p)));
                    break;
                case Kind::Int32Array:
                case Kind::SingleArray:
                    n.slots.push_back(primitiveArray(v, m, p));
                    break;
                default:
                    fail(p, "member kind not supported in JSON");
            }
        }
        return g_.add(std::move(n));
    }

    std::uint32_t list(const Json& j, const ClassDef& def, int classIndex, const std::string& path) {
        if (!j.is_array()) fail(path, "expected an array (a list of " + def.elementName + ")");
        if (j.size() > static_cast<std::size_t>(kMaxArrayLength)) fail(path, "list too long");
        Node items;
        items.type = Node::Type::Array;
        const bool ofStrings = def.elementName == kStringTypeName;
        items.elementKind = ofStrings ? Kind::String : Kind::Record;
        items.classIndex = ofStrings ? -1 : s_.findRecordClass(def.elementName);
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string p = path + "[" + std::to_string(i) + "]";
            if (ofStrings) items.slots.push_back(string(j[i], p));
            else items.slots.push_back(Value::node(objectOrList(j[i], items.classIndex, p)));
        }
        // Taken before resize, which pads the slots to capacity. Five elements give size 5 and 8
        // slots.
        const auto size = static_cast<std::int32_t>(items.slots.size());
        items.slots.resize(monoCapacity(items.slots.size()));
        const std::uint32_t itemsNode = g_.add(std::move(items));
        Node n;
        n.type = Node::Type::Object;
        n.classIndex = classIndex;
        // The order must match what JsonWriter::object reads: backing array, then size. The third
        // slot is the version.
        n.slots = {Value::node(itemsNode), Value::int32(size), Value::int32(size)};
        return g_.add(std::move(n));
    }

    const Schema& s_;
    Graph g_;
};

}   // namespace

// nlohmann reads "-0" as the integer 0 and drops the sign, yet "-0" is how negative zero is written (ECMAScript
// layout). Outside strings such a token is rewritten as "-0.0" before parsing, so it arrives as a float.
static std::string keepNegativeZero(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        out += c;
        if (inString) {
            // The character after a backslash is copied along with it, so an escaped quote does
            // not end the string.
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' || i + 1 >= text.size() || text[i + 1] != '0') continue;
        const char after = i + 2 < text.size() ? text[i + 2] : ' ';
        // Longer numbers such as -0.5 and -0e1 keep their own text, and -01 is left for the parser
        // to refuse.
        if ((after >= '0' && after <= '9') || after == '.' || after == 'e' || after == 'E') continue;
        // The minus is already in out, so only the zero is replaced, and ++i skips the original
        // one.
        out += "0.0";
        ++i;
    }
    return out;
}

bool parseJsonKeepingSingles(std::string_view text, nlohmann::json& out) {
    out = Json();
    // The false turns exceptions off: bad input makes sax_parse return false.
    SinglePreservingSax sax(out, false);
    const bool mayHoldNegativeZero = text.find("-0") != std::string_view::npos;
    // The rewritten text must live in a named variable, since the view passed to sax_parse points
    // into it. Text without -0 is parsed without a copy.
    const std::string rewritten = mayHoldNegativeZero ? keepNegativeZero(text) : std::string();
    return Json::sax_parse(mayHoldNegativeZero ? std::string_view(rewritten) : text, &sax) && !out.is_discarded();
}

Result<Graph> fromJson(std::string_view text, const Schema& schema, std::string_view rootClass) {
    Result<Graph> out;
    Json j;
    if (!parseJsonKeepingSingles(text, j)) {
        // Parse again with exceptions only to get nlohmann's position and reason.
        try {
            // Uses the caller's text, not the rewritten one, so the byte position fits what the
            // caller has.
            const Json again = Json::parse(text);
            (void)again;
            out.error = {"not valid JSON", 0};
        } catch (const Json::parse_error& e) { out.error = {std::string("not valid JSON: ") + e.what(), e.byte}; }
        return out;
    }
    const int root = schema.matchClassName(rootClass);
    try {
        // A failure leaves here before the assignment, so no half-built graph reaches the caller.
        out.value = GraphBuilder(schema).run(j, root);
    } catch (const JsonFailure& f) { out.error = {f.what, 0}; }
    return out;
}

}   // namespace platform::nrbf
