// MS-NRBF codec. Index:
//   1. Constants of the format
//   2. Schema
//   3. Reader: primitives, class records, values and slots, arrays, resolution and checks
//   4. Writer
#include "platform/store/Nrbf.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace platform::nrbf {

// =============================================================================================================
// 1. Constants of the format
// =============================================================================================================
namespace {

// These values are the bytes of the stream itself: the reader compares them with the first byte of
// a record and the writer emits them as they stand, so none may be renumbered. Several are listed
// just so that parseObjectRecord can refuse them by name.
enum RecordType : std::uint8_t {
    kHeader = 0x00,
    kClassWithId = 0x01,
    kSystemClassWithMembers = 0x02,
    kClassWithMembers = 0x03,
    kSystemClassWithMembersAndTypes = 0x04,
    kClassWithMembersAndTypes = 0x05,
    kBinaryObjectString = 0x06,
    kBinaryArray = 0x07,
    kMemberPrimitiveTyped = 0x08,
    kMemberReference = 0x09,
    kObjectNull = 0x0A,
    kMessageEnd = 0x0B,
    kBinaryLibrary = 0x0C,
    kObjectNullMultiple256 = 0x0D,
    kObjectNullMultiple = 0x0E,
    kArraySinglePrimitive = 0x0F,
    kArraySingleObject = 0x10,
    kArraySingleString = 0x11,
    kMethodCall = 0x15,
    kMethodReturn = 0x16,
};

// How a class record declares the type of a member. readMemberTypes refuses a byte above
// kBtPrimitiveArray, so that one has to stay the highest value.
enum BinaryType : std::uint8_t {
    kBtPrimitive = 0,
    kBtString = 1,
    kBtObject = 2,
    kBtSystemClass = 3,
    kBtClass = 4,
    kBtObjectArray = 5,
    kBtStringArray = 6,
    kBtPrimitiveArray = 7,
};

// The three primitive types a member can be declared with here; arrays take Int32 and Single
// alone. Any other code is refused on reading.
enum PrimitiveType : std::uint8_t { kPtBoolean = 1, kPtInt32 = 8, kPtSingle = 11 };

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kListSuffix = "]]";
// Written out in full because the element of a string list lives in mscorlib, not in the schema's
// library. It matters for writing; on reading, matchClassName looks just at the element name, so
// another version text is accepted.
constexpr std::string_view kStringListName =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// Words for the error messages of readMemberTypes and checkFits.
const char* kindName(Kind k) {
    switch (k) {
        case Kind::Int32:
            return "Int32";
        case Kind::Single:
            return "Single";
        case Kind::Boolean:
            return "Boolean";
        case Kind::String:
            return "String";
        case Kind::Record:
            return "class";
        case Kind::List:
            return "list";
        case Kind::Int32Array:
            return "Int32 array";
        case Kind::SingleArray:
            return "Single array";
        case Kind::StringArray:
            return "String array";
        case Kind::RecordArray:
            return "class array";
    }
    // Reached just by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new Kind is not handled.
    return "?";
}

// Cuts spaces at both ends and no other white space. A text of spaces alone becomes an empty view;
// nothing is copied, so the result lives as long as the text behind it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}   // namespace

// The float is kept as its bit pattern, not converted, so -0.0 and NaN payloads come back from a
// read and a write bit for bit.
Value Value::single(float v) { return {Type::Single, std::bit_cast<std::uint32_t>(v)}; }
float Value::asSingle() const { return std::bit_cast<float>(bits); }

// An empty input, for example, gives "unexpected end of input in header at offset 0".
std::string Error::message() const { return what + " at offset " + std::to_string(offset); }

// =============================================================================================================
// 2. Schema
// =============================================================================================================

Schema::Schema(std::string libraryName) : libraryName_(std::move(libraryName)) {}

// Adds the list class of one element type, once: several members may hold lists of the same
// element, and later calls return early. The order _items, _size, _version is both the order in
// the stream and what checkInvariants counts on when it reads slots 0 and 1.
void Schema::addListClass(const std::string& elementName) {
    if (findListClass(elementName) >= 0) return;
    ClassDef list;
    list.name = listClassName(elementName);
    list.isList = true;
    list.elementName = elementName;
    const bool ofStrings = elementName == kStringTypeName;
    list.members = {{"_items", ofStrings ? Kind::StringArray : Kind::RecordArray, ofStrings ? "" : elementName},
                    {"_size", Kind::Int32, ""},
                    {"_version", Kind::Int32, ""}};
    classes_.push_back(std::move(list));
    resolveNames();
}

// Adds a class with its members in stream order, since readMemberTypes demands that very order and
// writeMemberTypes emits it. The list classes its members need are added on the way, so a caller
// declares record classes alone.
void Schema::addRecordClass(std::string name, std::vector<Member> members) {
    assert(findRecordClass(name) < 0 && "record class added twice");
    // This has to run before `members` is moved into the definition below.
    for (const Member& m : members)
        if (m.kind == Kind::List) addListClass(m.typeName);
    ClassDef def;
    def.name = std::move(name);
    def.members = std::move(members);
    classes_.push_back(std::move(def));
    resolveNames();
}

// Classes may be added in any order, so every addition resolves all names again (a handful, once).
void Schema::resolveNames() {
    // A name whose class has not been added yet gives -1 and is looked up again at the next
    // addition. Classes are only ever appended, so an index found once stays right.
    for (ClassDef& c : classes_) {
        for (Member& m : c.members) {
            if (m.kind == Kind::Record || m.kind == Kind::RecordArray) m.target = findRecordClass(m.typeName);
            if (m.kind == Kind::List) m.target = findListClass(m.typeName);
        }
    }
    // A cycle among the classes: depth-first over "member of class A holds a B" (a handful of classes).
    enum : std::uint8_t { kNew, kOpen, kDone };
    std::vector<std::uint8_t> state(classes_.size(), kNew);
    classesCanNest_ = false;
    // The lambda receives itself as `self` because a lambda cannot name itself. A member whose
    // target is still kOpen leads back to a class on the current path. With A holding a list of B
    // and B holding an A, the walk goes A, list of B, B, and finds A open, so classesCanNest_
    // becomes true.
    auto visit = [&](auto& self, int c) -> void {
        state[static_cast<std::size_t>(c)] = kOpen;
        for (const Member& m : classes_[static_cast<std::size_t>(c)].members) {
            // Primitives, strings and names not resolved yet have no class to follow.
            if (m.target < 0) continue;
            const std::uint8_t t = state[static_cast<std::size_t>(m.target)];
            if (t == kOpen) classesCanNest_ = true;
            if (t == kNew) self(self, m.target);
        }
        state[static_cast<std::size_t>(c)] = kDone;
    };
    for (std::size_t c = 0; c < classes_.size(); ++c)
        if (state[c] == kNew) visit(visit, static_cast<int>(c));
}

// Index of the record class with exactly this name, or -1. List classes are skipped, so a list is
// found through findListClass or matchClassName.
int Schema::findRecordClass(std::string_view name) const {
    for (std::size_t i = 0; i < classes_.size(); ++i)
        if (!classes_[i].isList && classes_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Takes the element's name, not the list's: "X" finds the list of X. Returns -1 when no member
// asked for such a list.
int Schema::findListClass(std::string_view elementName) const {
    for (std::size_t i = 0; i < classes_.size(); ++i)
        if (classes_[i].isList && classes_[i].elementName == elementName) return static_cast<int>(i);
    return -1;
}

// Maps a class name from the stream to its schema index, or -1. A record class must match letter
// for letter; a list matches by its element alone, whatever library, version or key text follows
// it.
int Schema::matchClassName(std::string_view writtenName) const {
    if (int i = findRecordClass(writtenName); i >= 0) return i;
    if (writtenName.size() < kListPrefix.size() + kListSuffix.size() || !writtenName.starts_with(kListPrefix) ||
        !writtenName.ends_with(kListSuffix))
        return -1;
    std::string_view inner =
        writtenName.substr(kListPrefix.size(), writtenName.size() - kListPrefix.size() - kListSuffix.size());
    // "[[X, Library, Version=...]]" or "[[X]]": the element is the text before the first comma.
    inner = trim(inner.substr(0, inner.find(',')));
    return findListClass(inner);
}

// The name as the writer puts it in the stream. For an element X and a library L it is
// "System.Collections.Generic.List`1[[X, L]]", which matchClassName maps back to the same class.
std::string Schema::listClassName(std::string_view elementName) const {
    if (elementName == kStringTypeName) return std::string(kStringListName);
    return std::string(kListPrefix) + std::string(elementName) + ", " + libraryName_ + std::string(kListSuffix);
}

// =============================================================================================================
// 3. Reader
// =============================================================================================================
namespace {

// Thrown by Reader::fail and caught in read(), so the parsing methods need no error returns. It
// must not leave this translation unit.
struct ReadFailure {
    Error error;
};

// What a reference must resolve to: the member kind, and for classes the schema class index.
struct Expect {
    // `target` is -1 for strings and primitive arrays; for a record array it is the class of the
    // elements.
    Kind kind;
    int target;
};

// Object and class-record ids. Mono's ids come from one counter, so they are small and dense: a vector indexed
// by id serves them, grown on demand but never past a bound set by the input's size (every id-defining record
// takes several bytes); other ids, from writers that number differently, go to a hash map.
class IdTable {
public:
    // Marks a free entry and a failed search. The values stored are node and class indexes, which
    // stay below it.
    static constexpr std::uint32_t kNone = UINT32_MAX;

    explicit IdTable(std::size_t denseLimit) : denseLimit_(denseLimit) {}
    // False when the id is taken already.
    bool insert(std::int32_t id, std::uint32_t value) {
        // A negative id turns into a huge index here, so it fails the bound below and goes to the
        // map instead of reaching the vector.
        const auto i = static_cast<std::size_t>(id);
        if (i < denseLimit_) {
            // Grows to at least i + 1 entries, doubling when that is more, and never past the
            // limit. With 100 entries, id 100 gives 200; id 500 gives 501. The new entries are
            // kNone, which is what makes the duplicate test below work.
            if (i >= dense_.size()) dense_.resize(std::min(denseLimit_, std::max(i + 1, dense_.size() * 2)), kNone);
            if (dense_[i] != kNone) return false;
            dense_[i] = value;
            return true;
        }
        return sparse_.emplace(id, value).second;
    }
    // Must choose between vector and map by the same bound as insert. An id under the bound but
    // past the vector's present size was never inserted.
    std::uint32_t find(std::int32_t id) const {
        const auto i = static_cast<std::size_t>(id);
        if (i < denseLimit_) return i < dense_.size() ? dense_[i] : kNone;
        const auto it = sparse_.find(id);
        return it == sparse_.end() ? kNone : it->second;
    }

private:
    std::size_t denseLimit_;
    std::vector<std::uint32_t> dense_;
    std::unordered_map<std::int32_t, std::uint32_t> sparse_;
};

// Parses one input in a single pass: records become nodes of graph_, references are noted in
// pending_, and run() links and checks them after the last record. An object serves for one run,
// because run() moves the graph out.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, const Schema& schema)
        : in_(bytes), schema_(schema), objects_(bytes.size() + 64), classRecords_(bytes.size() + 64) {
        // Roughly what the save files hold per byte; the vectors grow past it when a file is denser. The texts
        // cannot outgrow the input.
        graph_.nodes.reserve(bytes.size() / 24 + 16);
        graph_.texts.reserve(bytes.size());
        pending_.reserve(bytes.size() / 16 + 16);
    }

    Graph run(std::string_view rootClass);

private:
    // A reference still to be filled in. Owner and slot are indexes, not pointers, because
    // graph_.nodes reallocates as records are added. The offset is kept so that a bad reference is
    // reported where it stands.
    struct Pending {
        std::uint32_t owner, slot;
        std::int32_t id;
        std::size_t offset;
        Expect expect;
    };

    [[noreturn]] void fail(std::string what, std::size_t at) { throw ReadFailure{{std::move(what), at}}; }
    // Cannot wrap: pos_ moves forward only after a check against the size, so it never exceeds it.
    std::size_t left() const { return in_.size() - pos_; }
    // Compares with what is left instead of adding n to pos_, so a large n cannot overflow. Each
    // fixed-size read goes through here before touching the input.
    void need(std::size_t n, const char* what) {
        if (left() < n) fail(std::string("unexpected end of input in ") + what, pos_);
    }
    std::uint8_t u8(const char* what) {
        need(1, what);
        return in_[pos_++];
    }
    // Copied with memcpy since values in the stream have no alignment.
    std::int32_t i32(const char* what) {
        need(4, what);
        std::uint32_t v;
        std::memcpy(&v, in_.data() + pos_, 4);   // little-endian host (x86-64, arm64)
        pos_ += 4;
        return static_cast<std::int32_t>(v);
    }
    // Zero and negative ids are refused for libraries, strings, arrays, objects and references.
    // The error points at the id itself, so its offset is taken before the read.
    std::int32_t positiveId(const char* what) {
        const std::size_t at = pos_;
        const std::int32_t id = i32(what);
        if (id <= 0) fail(std::string(what) + " " + std::to_string(id) + " is not positive", at);
        return id;
    }
    std::string_view lpsView(const char* what);
    void checkUtf8(std::string_view s, std::size_t at);

    void parseLibrary();
    // In the parse methods below, `at` is the offset of the record's type byte, already consumed
    // when they are called; it is stored in the node and used in errors. They return the index of
    // the new node, never a reference, which a later record would invalidate.
    std::uint32_t parseObjectRecord(std::uint8_t type, std::size_t at, int depth);
    std::uint32_t parseClass(std::uint8_t type, std::size_t at, int depth);
    void readMemberTypes(const ClassDef& def, std::size_t at);
    Value readReference(std::uint32_t owner, std::uint32_t slot, Expect expect, int depth);
    std::uint32_t parseString(std::size_t at);
    std::uint32_t parsePrimitiveArray(std::size_t at);
    std::uint32_t parseStringArray(std::size_t at, int depth);
    std::uint32_t parseBinaryArray(std::size_t at, int depth);
    std::uint32_t newArray(std::size_t at, std::int32_t id, std::int32_t length, Kind element, int elementClass);
    void readRawSlots(std::uint32_t node, std::int32_t length, Kind element);
    void readRecordSlots(std::uint32_t node, std::int32_t length, Expect element, int depth);
    void defineObject(std::int32_t id, std::uint32_t node, std::size_t at);
    // A default node at the end of the graph, built in place; its index.
    std::uint32_t newNode() {
        graph_.nodes.emplace_back();
        return static_cast<std::uint32_t>(graph_.nodes.size() - 1);
    }
    void checkLibrary(std::int32_t id, std::size_t at);
    // `where` names the value in an error; with `id` >= 0 it is "object <id>".
    void checkFits(std::uint32_t node, Expect expect, std::size_t at, const char* where, std::int32_t id = -1);
    void resolve();
    void checkAcyclic();
    void checkInvariants();

    std::span<const std::uint8_t> in_;
    // Offset of the next byte to read; never more than in_.size().
    std::size_t pos_ = 0;
    const Schema& schema_;
    Graph graph_;
    IdTable objects_;        // object id -> node
    IdTable classRecords_;   // id of an object with class metadata -> its schema class
    std::unordered_set<std::int32_t> libraries_;
    // In stream order, filled by readReference and worked off by resolve().
    std::vector<Pending> pending_;
    // Slots of the arrays so far, summed over the whole input. A null run covers many slots with a
    // few bytes, so the input's size alone does not bound the memory; this sum, checked in
    // newArray, does.
    std::int64_t totalSlots_ = 0;
};

// A view into the input: names are only compared, and string values are copied into the graph's text buffer.
std::string_view Reader::lpsView(const char* what) {
    const std::size_t at = pos_;
    std::uint32_t length = 0;
    // The length comes in groups of seven bits, lowest first, with the high bit set while more
    // follow. The bytes 0xAC 0x02 give 0x2C + (2 << 7) = 44 + 256 = 300.
    for (int i = 0;; ++i) {
        const std::uint8_t b = u8(what);
        // Four bytes carry 28 bits, so the fifth may add three more. The test also refuses a
        // continuation bit in the fifth byte, which ends the loop here at the latest and keeps the
        // shift within 28.
        if (i == 4 && b > 0x07) fail(std::string("length prefix of ") + what + " exceeds 2^31-1", at);
        length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) break;
    }
    // Checked before the view is made, so a false length costs nothing: no memory is ever taken on
    // the strength of the prefix.
    if (length > left())
        fail(std::string(what) + " of " + std::to_string(length) + " bytes runs past the end of the input", at);
    const std::string_view s(reinterpret_cast<const char*>(in_.data() + pos_), length);
    checkUtf8(s, pos_);
    pos_ += length;
    return s;
}

// Refuses text that is not well-formed UTF-8; `at` is the input offset of the first byte of `s`,
// so errors name the exact position of the bad sequence.
void Reader::checkUtf8(std::string_view s, std::size_t at) {
    std::size_t i = 0;
    while (i < s.size()) {
        // Names and most texts are ASCII: eight bytes at a time while no high bit is set.
        std::uint64_t block;
        if (i + 8 <= s.size() && (std::memcpy(&block, s.data() + i, 8), (block & 0x8080808080808080ull) == 0)) {
            i += 8;
            continue;
        }
        const auto c = static_cast<std::uint8_t>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // A leading byte says how many bytes follow, and `min` is the smallest code point that
        // needs that length. For 0xC3 0xA9, cp starts as 3 and becomes (3 << 6) | 0x29 = 0xE9,
        // which is at least 0x80 and so accepted.
        int extra;
        std::uint32_t cp, min;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
            min = 0x10000;
        } else fail("invalid UTF-8 in string", at + i);
        // The last byte of the sequence sits at i + extra, which must be inside the text; the loop
        // below reads up to it without another check.
        if (i + static_cast<std::size_t>(extra) >= s.size()) fail("truncated UTF-8 sequence in string", at + i);
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<std::uint8_t>(s[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80) fail("invalid UTF-8 in string", at + i);
            cp = (cp << 6) | (d & 0x3F);
        }
        // Refuses overlong forms (0xC0 0x80 gives 0, below 0x80), values past the Unicode range
        // and the surrogates, which are not characters of their own.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) fail("invalid UTF-8 in string", at + i);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

// Reads the header, then records up to MessageEnd, then links and checks the graph. Errors leave
// as ReadFailure; a graph is returned only when every check has passed.
Graph Reader::run(std::string_view rootClass) {
    const int rootIndex = schema_.matchClassName(rootClass);
    // The class comes from the caller, not from the input, so a missing one is a programming
    // mistake and not a read error.
    assert(rootIndex >= 0 && "root class not in the schema");
    if (u8("header") != kHeader) fail("not an MS-NRBF stream (first record is not a SerializedStreamHeader)", 0);
    const std::int32_t rootId = i32("header");
    i32("header");   // HeaderId: -1 from every known writer, unused by readers
    const std::int32_t major = i32("header"), minor = i32("header");
    // The major version starts at offset 9: one type byte, then the root id and the header id of
    // four bytes each.
    if (major != 1 || minor != 0)
        fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor), 9);
    for (;;) {
        const std::size_t at = pos_;
        const std::uint8_t type = u8("record type (no MessageEnd)");
        if (type == kMessageEnd) break;
        if (type == kBinaryLibrary) {
            parseLibrary();
            continue;
        }
        // The index is dropped on purpose: a record at the top level is reached through its id, by
        // a reference or as the root.
        parseObjectRecord(type, at, 0);
    }
    if (left() != 0) fail("trailing bytes after MessageEnd", pos_);
    // The order from here on matters. Before resolve(), slots of references hold a placeholder, so
    // the cycle walk and the invariants, which both follow slots, would look at the wrong nodes.
    // The cycle walk also needs graph_.root.
    resolve();
    const std::uint32_t root = objects_.find(rootId);
    if (root == IdTable::kNone) fail("root object id " + std::to_string(rootId) + " is never defined", 1);
    const Node& r = graph_.nodes[root];
    // The class index means the class of the elements in an array node, so the node type has to be
    // tested as well.
    if (r.type != Node::Type::Object || r.classIndex != rootIndex)
        fail("root object is not a " + schema_.classAt(rootIndex).name, r.offset);
    graph_.root = root;
    // Every reference has been checked against its member's class, so a cycle needs classes that can nest.
    if (schema_.classesCanNest()) checkAcyclic();
    checkInvariants();
    // The move is spelled out because a member, unlike a local variable, is not moved by a plain
    // return.
    return std::move(graph_);
}

void Reader::parseLibrary() {
    const std::size_t at = pos_;
    // Library ids are kept apart from object ids, so a library and an object may bear the same
    // number. The name is read and checked as text but not compared with the schema's library.
    const std::int32_t id = positiveId("library id");
    if (!libraries_.insert(id).second) fail("library id " + std::to_string(id) + " defined twice", at);
    lpsView("library name");
}

void Reader::checkLibrary(std::int32_t id, std::size_t at) {
    // A library has to come earlier in the stream than the record that names it; the writer keeps
    // to this through ensureLibrary.
    if (!libraries_.contains(id))
        fail("library id " + std::to_string(id) + " names no earlier BinaryLibrary record", at);
}

// Objects, strings and arrays share one set of ids, so a repeat between any two of them is refused
// here.
void Reader::defineObject(std::int32_t id, std::uint32_t node, std::size_t at) {
    if (!objects_.insert(id, node)) fail("object id " + std::to_string(id) + " defined twice", at);
}

// Dispatches on a type byte already consumed. Called from run() for records at the top level and
// from readReference for inline ones, which come one level deeper each time.
std::uint32_t Reader::parseObjectRecord(std::uint8_t type, std::size_t at, int depth) {
    // Inline records recurse through parseClass or the array readers and readReference, so without
    // this bound a long nested input would exhaust the call stack.
    if (depth > kMaxInlineDepth) fail("records nested deeper than " + std::to_string(kMaxInlineDepth), at);
    switch (type) {
        case kClassWithId:
        case kSystemClassWithMembersAndTypes:
        case kClassWithMembersAndTypes:
            return parseClass(type, at, depth);
        case kBinaryObjectString:
            return parseString(at);
        case kArraySinglePrimitive:
            return parsePrimitiveArray(at);
        case kArraySingleString:
            return parseStringArray(at, depth);
        case kBinaryArray:
            return parseBinaryArray(at, depth);
        // Without declared types the members could not be checked against the schema before their
        // values are read.
        case kClassWithMembers:
        case kSystemClassWithMembers:
            fail("class record without member types is not supported", at);
        case kMemberPrimitiveTyped:
            fail("MemberPrimitiveTyped record where no Object member exists", at);
        case kArraySingleObject:
            fail("ArraySingleObject record (object[]) is not used by these files", at);
        case kMethodCall:
        case kMethodReturn:
            fail("remoting record (MethodCall/MethodReturn) is not allowed", at);
        // readReference handles these itself before calling here, so they arrive only at the top
        // level, where there is no slot to put them in.
        case kMemberReference:
        case kObjectNull:
        case kObjectNullMultiple256:
        case kObjectNullMultiple:
            fail("reference or null record outside a member or array slot", at);
        case kHeader:
            fail("second SerializedStreamHeader", at);
        default: {
            static const char* hex = "0123456789abcdef";
            fail(std::string("unknown record type 0x") + hex[type >> 4] + hex[type & 15], at);
        }
    }
}

// ---- class records ------------------------------------------------------------------------------------------

std::uint32_t Reader::parseClass(std::uint8_t type, std::size_t at, int depth) {
    const std::int32_t id = positiveId("object id");
    int ci;
    if (type == kClassWithId) {
        const std::size_t metaAt = pos_;
        const std::int32_t metadataId = i32("ClassWithId");
        const std::uint32_t meta = classRecords_.find(metadataId);
        // The id may be that of any earlier object, even one that was itself written as
        // ClassWithId, since each object is registered below. The id of a string or an array is
        // not found and fails.
        if (meta == IdTable::kNone)
            fail("ClassWithId names metadata id " + std::to_string(metadataId) + " of no earlier class record", metaAt);
        ci = static_cast<int>(meta);
    } else {
        const std::size_t nameAt = pos_;
        const std::string_view name = lpsView("class name");
        ci = schema_.matchClassName(name);
        if (ci < 0) fail("unknown class '" + std::string(name) + "'", nameAt);
        readMemberTypes(schema_.classAt(ci), nameAt);
        if (type == kClassWithMembersAndTypes) {
            const std::size_t libAt = pos_;
            checkLibrary(i32("library id"), libAt);
        }
    }
    // Registered before the members are read, so an inline record among them can already name this
    // object's metadata.
    classRecords_.insert(id, static_cast<std::uint32_t>(ci));   // a duplicate id fails in defineObject below
    const std::uint32_t index = newNode();
    // This reference is good only until the next node is added. The loop below may parse inline
    // records, which grow the vector.
    Node& node = graph_.nodes[index];
    node.type = Node::Type::Object;
    node.classIndex = ci;
    node.offset = at;
    const ClassDef& def = schema_.classAt(ci);
    node.slots.resize(def.members.size());
    defineObject(id, index, at);
    for (std::size_t k = 0; k < def.members.size(); ++k) {
        const Member& m = def.members[k];
        Value v;
        switch (m.kind) {
            case Kind::Int32:
                v = Value::int32(i32("Int32 member"));
                break;
            case Kind::Single:
                // Built from the raw bits, with no float in between, so the exact pattern is kept.
                v = Value{Value::Type::Single, static_cast<std::uint32_t>(i32("Single member"))};
                break;
            case Kind::Boolean:
                // Any byte but 0 counts as true; the writer puts out 1 for it.
                v = Value::boolean(u8("Boolean member") != 0);
                break;
            default: {
                const std::size_t valueAt = pos_;
                v = readReference(index, static_cast<std::uint32_t>(k), {m.kind, m.target}, depth);
                // A string member may be null; lists, arrays and records may not. A reference
                // passes this test because its placeholder is not null, and resolve() later makes
                // sure that it leads to an object. checkInvariants can therefore follow these
                // members without a null test.
                if (v.isNull() && m.kind != Kind::String)
                    fail("null value for member '" + m.name + "' of class '" + def.name + "'", valueAt);
            }
        }
        // Looked up again by index, because reading the value may have moved the nodes.
        graph_.nodes[index].slots[k] = v;
    }
    return index;
}

// Member names and types must be exactly those of the schema; anything else is refused.
void Reader::readMemberTypes(const ClassDef& def, std::size_t at) {
    const std::size_t countAt = pos_;
    const std::int32_t count = i32("member count");
    // Once the count equals the schema's, the loops and the vector below are sized by the schema
    // and not by the input.
    if (count != static_cast<std::int32_t>(def.members.size()))
        fail("class '" + def.name + "' has " + std::to_string(count) + " members, expected " +
                 std::to_string(def.members.size()),
             countAt);
    for (const Member& m : def.members) {
        const std::size_t nameAt = pos_;
        const std::string_view name = lpsView("member name");
        if (name != m.name)
            fail("member of class '" + def.name + "' is '" + std::string(name) + "', expected '" + m.name + "'",
                 nameAt);
    }
    // The kind bytes of all members come first and the extra type details after them, so the kinds
    // have to be kept until the second loop.
    std::vector<std::uint8_t> kinds(def.members.size());
    for (std::uint8_t& k : kinds) {
        const std::size_t kindAt = pos_;
        k = u8("member type kinds");
        if (k > kBtPrimitiveArray) fail("unknown member type kind " + std::to_string(k), kindAt);
    }
    for (std::size_t i = 0; i < def.members.size(); ++i) {
        const Member& m = def.members[i];
        const std::size_t infoAt = pos_;
        const std::uint8_t bt = kinds[i];
        std::uint8_t prim = 0;
        std::string_view typeName;
        // How many bytes follow depends on the kind: one for a primitive or its array, a name for
        // a class, a name and a library id for a class of a library, nothing for the rest. They
        // are consumed before the comparison.
        if (bt == kBtPrimitive || bt == kBtPrimitiveArray) prim = u8("member type info");
        if (bt == kBtSystemClass || bt == kBtClass) typeName = lpsView("member class name");
        if (bt == kBtClass) checkLibrary(i32("member library id"), pos_ - 4);
        bool fits = false;
        switch (m.kind) {
            case Kind::Int32:
                fits = bt == kBtPrimitive && prim == kPtInt32;
                break;
            case Kind::Single:
                fits = bt == kBtPrimitive && prim == kPtSingle;
                break;
            case Kind::Boolean:
                fits = bt == kBtPrimitive && prim == kPtBoolean;
                break;
            case Kind::String:
                fits = bt == kBtString;
                break;
            case Kind::Record:
                fits = bt == kBtClass && typeName == m.typeName;
                break;
            case Kind::List:
                // Lists are compared by schema index, not by text, so a name with other version
                // details still fits. The class must be the one resolved for this member.
                fits = (bt == kBtSystemClass || bt == kBtClass) && schema_.matchClassName(typeName) == m.target;
                break;
            case Kind::Int32Array:
                fits = bt == kBtPrimitiveArray && prim == kPtInt32;
                break;
            case Kind::SingleArray:
                fits = bt == kBtPrimitiveArray && prim == kPtSingle;
                break;
            case Kind::StringArray:
                fits = bt == kBtStringArray;
                break;
            case Kind::RecordArray:
                // An array of X is declared as "X[]": exactly two characters longer, starting with
                // the element's name and ending in the brackets.
                fits = bt == kBtClass && typeName.size() == m.typeName.size() + 2 && typeName.starts_with(m.typeName) &&
                       typeName.ends_with("[]");
                break;
        }
        if (!fits)
            fail("member '" + m.name + "' of class '" + def.name + "' is not declared as " + kindName(m.kind) +
                     (m.typeName.empty() ? "" : " of " + m.typeName),
                 infoAt);
    }
    (void)at;
}

// ---- values and slots ---------------------------------------------------------------------------------------

// One record standing for a reference-typed member or array slot: null, a reference (resolved after
// MessageEnd, since Mono refers forward), or a record written inline where it is first met.
Value Reader::readReference(std::uint32_t owner, std::uint32_t slot, Expect expect, int depth) {
    for (;;) {
        const std::size_t at = pos_;
        const std::uint8_t type = u8("member value");
        switch (type) {
            case kObjectNull:
                return Value::null();
            case kMemberReference: {
                const std::int32_t id = positiveId("referenced id");
                // Even a reference to an object already read waits for resolve(), so backward and
                // forward references take the same path and the same check.
                pending_.push_back({owner, slot, id, at, expect});
                // A placeholder, index 0, overwritten by resolve(). What it must be is not null,
                // for the test in parseClass.
                return Value::node(0);
            }
            case kBinaryLibrary:
                parseLibrary();
                continue;   // a library may precede the inline record needing it
            case kObjectNullMultiple256:
            case kObjectNullMultiple:
                fail("null run outside an array", at);
            default: {
                const std::uint32_t node = parseObjectRecord(type, at, depth + 1);
                // An inline record can be checked at once because its node exists; a reference
                // gets the same check in resolve().
                checkFits(node, expect, at, "inline record");
                return Value::node(node);
            }
        }
    }
}

// Refuses a node that does not match what the member or slot is declared to hold. For classes and
// record arrays the schema index must be the same.
void Reader::checkFits(std::uint32_t index, Expect expect, std::size_t at, const char* where, std::int32_t id) {
    const Node& n = graph_.nodes[index];
    bool fits = false;
    switch (expect.kind) {
        case Kind::String:
            fits = n.type == Node::Type::String;
            break;
        case Kind::Record:
        case Kind::List:
            fits = n.type == Node::Type::Object && n.classIndex == expect.target;
            break;
        case Kind::Int32Array:
            fits = n.type == Node::Type::Array && n.elementKind == Kind::Int32;
            break;
        case Kind::SingleArray:
            fits = n.type == Node::Type::Array && n.elementKind == Kind::Single;
            break;
        case Kind::StringArray:
            fits = n.type == Node::Type::Array && n.elementKind == Kind::String;
            break;
        case Kind::RecordArray:
            fits = n.type == Node::Type::Array && n.elementKind == Kind::Record && n.classIndex == expect.target;
            break;
        // The primitive kinds are never held through a node, so nothing fits them.
        default:
            break;
    }
    if (fits) return;
    std::string expected = kindName(expect.kind);
    if (expect.target >= 0) expected += " " + schema_.classAt(expect.target).name;
    std::string found = n.type == Node::Type::String  ? "a string"
                        : n.type == Node::Type::Array ? "an array"
                                                      : "an object of class " + schema_.classAt(n.classIndex).name;
    fail((id >= 0 ? "object " + std::to_string(id) : std::string(where)) + " is " + found + " where a " + expected +
             " is expected",
         at);
}

std::uint32_t Reader::parseString(std::size_t at) {
    const std::int32_t id = positiveId("string id");
    const std::string_view text = lpsView("string value");
    // The text is copied into the graph here, so the finished graph does not depend on the input
    // bytes.
    const std::uint32_t index = graph_.addString(text);
    graph_.nodes[index].offset = at;
    defineObject(id, index, at);
    return index;
}

// ---- arrays -------------------------------------------------------------------------------------------------

std::uint32_t Reader::newArray(std::size_t at, std::int32_t id, std::int32_t length, Kind element, int elementClass) {
    if (length < 0) fail("negative array length " + std::to_string(length), at);
    if (length > kMaxArrayLength)
        fail("array length " + std::to_string(length) + " exceeds the limit of " + std::to_string(kMaxArrayLength), at);
    // A raw slot takes 4 bytes; any other slot at least one byte unless a null run covers it, which the total
    // budget bounds.
    if ((element == Kind::Int32 || element == Kind::Single) && static_cast<std::size_t>(length) * 4 > left())
        fail("array of " + std::to_string(length) + " values runs past the end of the input", at);
    // Summed in 64 bits and tested before the slots are allocated.
    totalSlots_ += length;
    if (totalSlots_ > kMaxTotalSlots) fail("arrays hold more than " + std::to_string(kMaxTotalSlots) + " slots", at);
    const std::uint32_t index = newNode();
    Node& node = graph_.nodes[index];
    node.type = Node::Type::Array;
    node.elementKind = element;
    node.classIndex = elementClass;
    node.offset = at;
    node.slots.resize(static_cast<std::size_t>(length));
    defineObject(id, index, at);
    return index;
}

// Precondition: newArray has found length * 4 bytes left and made `length` slots, so nothing is
// checked here. Holding a reference to the slots is fine because no node is added meanwhile.
void Reader::readRawSlots(std::uint32_t node, std::int32_t length, Kind element) {
    const Value::Type type = element == Kind::Int32 ? Value::Type::Int32 : Value::Type::Single;
    Slots& slots = graph_.nodes[node].slots;
    const std::uint8_t* p = in_.data() + pos_;
    for (std::int32_t i = 0; i < length; ++i, p += 4) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        slots[static_cast<std::size_t>(i)] = Value{type, v};
    }
    pos_ += static_cast<std::size_t>(length) * 4;
}

// Fills slots that hold strings or records. One record usually fills one slot, but a null run
// fills several, so i follows the slots and not the records.
void Reader::readRecordSlots(std::uint32_t node, std::int32_t length, Expect element, int depth) {
    std::int32_t i = 0;
    while (i < length) {
        const std::size_t at = pos_;
        need(1, "array slots");
        // Only looked at, not consumed: unless it starts a null run, readReference needs to read
        // this byte itself.
        const std::uint8_t type = in_[pos_];
        if (type == kObjectNullMultiple256 || type == kObjectNullMultiple) {
            ++pos_;
            const std::int32_t count =
                type == kObjectNullMultiple256 ? static_cast<std::int32_t>(u8("null run")) : i32("null run");
            // A run of 0 would leave i where it is, and a negative one would move it back.
            if (count < 1) fail("null run of " + std::to_string(count) + " slots", at);
            // Written as a subtraction because i + count could overflow. With 10 slots and i = 7,
            // a run of 3 just fits and a run of 4 is refused.
            if (count > length - i)
                fail("null run of " + std::to_string(count) + " passes the end of the array (" +
                         std::to_string(length - i) + " slots left)",
                     at);
            i += count;   // the slots are null already
            continue;
        }
        const Value v = readReference(node, static_cast<std::uint32_t>(i), element, depth);
        // Indexed anew each time, since an inline element may have added nodes and moved this one.
        graph_.nodes[node].slots[static_cast<std::size_t>(i)] = v;
        ++i;
    }
}

std::uint32_t Reader::parsePrimitiveArray(std::size_t at) {
    const std::int32_t id = positiveId("array id");
    const std::int32_t length = i32("array length");
    const std::size_t primAt = pos_;
    const std::uint8_t prim = u8("array element type");
    if (prim != kPtInt32 && prim != kPtSingle)
        fail("primitive array of type " + std::to_string(prim) + " (only Int32 and Single are used)", primAt);
    // No other element type gets this far, so what is not Int32 is Single.
    const Kind element = prim == kPtInt32 ? Kind::Int32 : Kind::Single;
    const std::uint32_t node = newArray(at, id, length, element, -1);
    readRawSlots(node, length, element);
    return node;
}

std::uint32_t Reader::parseStringArray(std::size_t at, int depth) {
    const std::int32_t id = positiveId("array id");
    const std::int32_t length = i32("array length");
    const std::uint32_t node = newArray(at, id, length, Kind::String, -1);
    readRecordSlots(node, length, {Kind::String, -1}, depth);
    return node;
}

// The general array record. Three element kinds are taken: primitives and strings, which give the
// same nodes as the dedicated array records, and classes, the form the writer uses for arrays of
// records.
std::uint32_t Reader::parseBinaryArray(std::size_t at, int depth) {
    const std::int32_t id = positiveId("array id");
    const std::size_t typeAt = pos_;
    const std::uint8_t arrayType = u8("array type");
    if (arrayType != 0) fail("BinaryArray of type " + std::to_string(arrayType) + " (only single arrays)", typeAt);
    const std::size_t rankAt = pos_;
    const std::int32_t rank = i32("array rank");
    if (rank != 1) fail("BinaryArray of rank " + std::to_string(rank) + " (only rank 1)", rankAt);
    const std::int32_t length = i32("array length");
    const std::size_t elemAt = pos_;
    const std::uint8_t bt = u8("array element kind");
    if (bt == kBtPrimitive) {
        const std::uint8_t prim = u8("array element type");
        if (prim != kPtInt32 && prim != kPtSingle)
            fail("primitive array of type " + std::to_string(prim) + " (only Int32 and Single are used)", elemAt);
        const Kind element = prim == kPtInt32 ? Kind::Int32 : Kind::Single;
        const std::uint32_t node = newArray(at, id, length, element, -1);
        readRawSlots(node, length, element);
        return node;
    }
    if (bt == kBtString) {
        const std::uint32_t node = newArray(at, id, length, Kind::String, -1);
        readRecordSlots(node, length, {Kind::String, -1}, depth);
        return node;
    }
    if (bt == kBtClass) {
        const std::size_t nameAt = pos_;
        const std::string_view name = lpsView("array element class");
        checkLibrary(i32("array element library id"), pos_ - 4);
        // An element must be a record class; a list class is not found here and is refused as
        // unknown.
        const int ci = schema_.findRecordClass(name);
        if (ci < 0) fail("array of unknown class '" + std::string(name) + "'", nameAt);
        const std::uint32_t node = newArray(at, id, length, Kind::Record, ci);
        readRecordSlots(node, length, {Kind::Record, ci}, depth);
        return node;
    }
    fail("BinaryArray of element kind " + std::to_string(bt) + " is not used by these files", elemAt);
}

// ---- resolution and checks ----------------------------------------------------------------------------------

void Reader::resolve() {
    for (const Pending& p : pending_) {
        const std::uint32_t node = objects_.find(p.id);
        if (node == IdTable::kNone)
            fail("reference to object id " + std::to_string(p.id) + ", never defined", p.offset);
        checkFits(node, p.expect, p.offset, "object", p.id);
        graph_.nodes[p.owner].slots[p.slot] = Value::node(node);
    }
}

// No class of these files contains itself, so a graph that leads back into a node still being walked is refused.
// An explicit stack keeps the walk iterative whatever the depth.
void Reader::checkAcyclic() {
    // kOpen marks the nodes on the path now being walked, kDone those finished. Meeting a kDone
    // node again is sharing, which is allowed; meeting a kOpen one is a cycle. For A to B, A to C,
    // B to D and C to D, the second visit finds D done and passes on.
    enum : std::uint8_t { kNew, kOpen, kDone };
    std::vector<std::uint8_t> state(graph_.nodes.size(), kNew);
    std::vector<std::pair<std::uint32_t, std::size_t>> stack{{graph_.root, 0}};
    state[graph_.root] = kOpen;
    while (!stack.empty()) {
        // Both names refer into the stack's top entry. pop_back and emplace_back invalidate them,
        // so neither is used after those calls.
        auto& [node, next] = stack.back();
        const Slots& slots = graph_.nodes[node].slots;
        if (next == slots.size() || graph_.nodes[node].type == Node::Type::String) {
            state[node] = kDone;
            stack.pop_back();
            continue;
        }
        // Advanced before the child is pushed, so the walk goes on with the following slot when it
        // comes back to this node.
        const Value v = slots[next++];
        if (v.type != Value::Type::Node) continue;
        const std::uint32_t child = v.asNode();
        if (state[child] == kOpen) fail("reference cycle through the record", graph_.nodes[child].offset);
        if (state[child] == kNew) {
            state[child] = kOpen;
            stack.emplace_back(child, 0);
        }
    }
}

// Checks what single records cannot show: a list's size against its array, and arrays that must
// have a set length. Needs resolve() to have run, since the array may have been defined anywhere
// in the stream.
void Reader::checkInvariants() {
    for (const Node& n : graph_.nodes) {
        if (n.type != Node::Type::Object) continue;
        const ClassDef& def = schema_.classAt(n.classIndex);
        if (def.isList) {
            // Neither member can be null or of another type: parseClass and checkFits have seen to
            // that. Slots 0 and 1 are _items and _size, as addListClass orders them.
            const Node& items = graph_.at(n.slots[0]);
            const std::int32_t size = n.slots[1].asInt32();
            if (size < 0 || static_cast<std::size_t>(size) > items.slots.size())
                fail("list _size " + std::to_string(size) + " outside its _items length " +
                         std::to_string(items.slots.size()),
                     n.offset);
            // With 4 slots and _size 2, slots 0 and 1 are elements and slots 2 and 3 must be null.
            // A null element is refused in a list of records but allowed in a list of strings.
            for (std::size_t i = 0; i < items.slots.size(); ++i) {
                const bool used = i < static_cast<std::size_t>(size);
                if (!used && !items.slots[i].isNull())
                    fail("list slot " + std::to_string(i) + " past _size is not null", n.offset);
                if (used && items.elementKind == Kind::Record && items.slots[i].isNull())
                    fail("null element " + std::to_string(i) + " in a list of " + def.elementName, n.offset);
            }
            continue;
        }
        for (std::size_t k = 0; k < def.members.size(); ++k) {
            const Member& m = def.members[k];
            // A negative fixedLength means that any length will do.
            if (m.fixedLength < 0) continue;
            const std::size_t length = graph_.at(n.slots[k]).slots.size();
            if (length != static_cast<std::size_t>(m.fixedLength))
                fail("member '" + m.name + "' of class '" + def.name + "' holds " + std::to_string(length) +
                         " values, expected " + std::to_string(m.fixedLength),
                     n.offset);
        }
    }
}

}   // namespace

// Turns the reader's two expected exceptions into an error result, with `value` left as it was
// constructed. A root class that is not in the schema is the caller's mistake and asserts.
Result<Graph> read(std::span<const std::uint8_t> bytes, const Schema& schema, std::string_view rootClass) {
    Result<Graph> result;
    try {
        Reader reader(bytes, schema);
        result.value = reader.run(rootClass);
    } catch (ReadFailure& f) { result.error = std::move(f.error); } catch (const std::bad_alloc&) {
        result.error = {"out of memory", 0};
    }
    return result;
}

// =============================================================================================================
// 4. Writer
// =============================================================================================================
namespace {

// Writes the graph breadth first from its root. Strings go out in place at their first visit,
// objects and arrays are queued and referred to by id, and the ids follow the order of visits, so
// the order of each step below shapes the bytes. A writer is good for one run.
class Writer {
public:
    Writer(const Graph& graph, const Schema& schema)
        : graph_(graph), schema_(schema), ids_(graph.nodes.size(), 0), classFirstId_(schema.classes().size(), 0) {}

    std::vector<std::uint8_t> run();

private:
    // The output grows by doubling and is cut to its length at the end; appends are plain stores.
    std::uint8_t* room(std::size_t n) {
        // Growing may move the buffer, so the pointer returned is good only until the next call.
        // Doubling works because run() starts with a buffer that is not empty.
        if (len_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, len_ + n));
        std::uint8_t* p = out_.data() + len_;
        len_ += n;
        return p;
    }
    void u8(std::uint8_t v) { *room(1) = v; }
    void i32(std::int32_t v) { std::memcpy(room(4), &v, 4); }   // little-endian host (x86-64, arm64)
    // The counterpart of lpsView: 300 goes out as 0xAC, the low seven bits with the high bit set,
    // and then 0x02. An empty text is the single byte 0.
    void lps(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            u8(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        u8(static_cast<std::uint8_t>(n));
        if (!s.empty()) std::memcpy(room(s.size()), s.data(), s.size());
    }
    void ensureLibrary();
    void writeObject(std::uint32_t node);
    void writeMemberTypes(const ClassDef& def);
    void writeArray(std::uint32_t node);
    void writeSlots(const Slots& slots);
    void visit(Value v);

    const Graph& graph_;
    const Schema& schema_;
    std::vector<std::int32_t> ids_;   // 0 until the node's first visit
    std::int32_t counter_ = 1;
    // Wider than a node index so that -1 can stand for "none yet" without matching any node.
    std::int64_t lastVisited_ = -1;
    std::int32_t libraryId_ = 0;
    std::vector<std::int32_t> classFirstId_;   // by schema class: id of its first instance, 0 before it
    std::vector<std::uint32_t> queue_;         // breadth-first order; queueHead_ is the next to write
    std::size_t queueHead_ = 0;
    std::vector<std::uint8_t> out_;
    std::size_t len_ = 0;
};

std::vector<std::uint8_t> Writer::run() {
    out_.resize(graph_.nodes.size() * 24 + 256);
    // The root takes id 1 without a visit. The header below writes that 1 as the root id, so no
    // other id may be handed out first.
    ids_[graph_.root] = counter_++;
    u8(kHeader);
    i32(1);
    i32(-1);
    i32(1);
    i32(0);
    queue_.reserve(graph_.nodes.size());
    queue_.push_back(graph_.root);
    // The queue grows while it is worked off. A node is queued at its first visit alone, so shared
    // nodes are written once and the loop ends. Strings are never queued, which leaves arrays for
    // the second branch; the root must not be a string.
    while (queueHead_ < queue_.size()) {
        const std::uint32_t node = queue_[queueHead_++];
        if (graph_.nodes[node].type == Node::Type::Object) writeObject(node);
        else writeArray(node);
    }
    u8(kMessageEnd);
    out_.resize(len_);
    return std::move(out_);
}

// Mono takes the library id from the object counter when a record first needs it and writes the library right
// before that record.
void Writer::ensureLibrary() {
    // Library ids start at 1 as well, so 0 can mean "not written yet". The id comes from the
    // object counter, and the ids after it move up by one.
    if (libraryId_ != 0) return;
    libraryId_ = counter_++;
    u8(kBinaryLibrary);
    i32(libraryId_);
    lps(schema_.libraryName());
}

// Writes names and types with the first instance of a class; later instances name that instance's
// id instead. If the first list of X has id 4, the next one, with id 9, starts as ClassWithId, 9,
// 4.
void Writer::writeObject(std::uint32_t node) {
    const Node& n = graph_.nodes[node];
    const ClassDef& def = schema_.classAt(n.classIndex);
    assert(n.slots.size() == def.members.size());
    std::int32_t& first = classFirstId_[static_cast<std::size_t>(n.classIndex)];
    if (first != 0) {
        u8(kClassWithId);
        i32(ids_[node]);
        i32(first);
    } else {
        bool needsLibrary = !def.isList;
        // A list of records is a system class, yet its _items member names a class of the library,
        // so it needs the library too. A list of strings does not.
        for (const Member& m : def.members) needsLibrary |= m.kind == Kind::Record || m.kind == Kind::RecordArray;
        // Has to come before the type byte below, because the library is a record of its own and
        // would otherwise land inside this one.
        if (needsLibrary) ensureLibrary();
        first = ids_[node];
        u8(def.isList ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
        i32(ids_[node]);
        lps(def.name);
        writeMemberTypes(def);
        if (!def.isList) i32(libraryId_);
    }
    for (std::size_t k = 0; k < def.members.size(); ++k) {
        const Value v = n.slots[k];
        // Members go out in schema order without tags, as parseClass reads them. Int32 and Single
        // are both plain four-byte patterns.
        switch (def.members[k].kind) {
            case Kind::Int32:
            case Kind::Single:
                i32(static_cast<std::int32_t>(v.bits));
                break;
            case Kind::Boolean:
                u8(v.bits ? 1 : 0);
                break;
            default:
                if (v.isNull()) u8(kObjectNull);
                else visit(v);
        }
    }
}

// Three passes, as the format groups them: all names, then all kind bytes, then the details of
// those kinds that have some. Each switch must agree with what readMemberTypes accepts.
void Writer::writeMemberTypes(const ClassDef& def) {
    i32(static_cast<std::int32_t>(def.members.size()));
    for (const Member& m : def.members) lps(m.name);
    for (const Member& m : def.members) {
        switch (m.kind) {
            case Kind::Int32:
            case Kind::Single:
            case Kind::Boolean:
                u8(kBtPrimitive);
                break;
            case Kind::String:
                u8(kBtString);
                break;
            case Kind::Record:
            case Kind::RecordArray:
                u8(kBtClass);
                break;
            case Kind::List:
                u8(kBtSystemClass);
                break;
            case Kind::Int32Array:
            case Kind::SingleArray:
                u8(kBtPrimitiveArray);
                break;
            case Kind::StringArray:
                u8(kBtStringArray);
                break;
        }
    }
    for (const Member& m : def.members) {
        switch (m.kind) {
            case Kind::Int32:
            case Kind::Int32Array:
                u8(kPtInt32);
                break;
            case Kind::Single:
            case Kind::SingleArray:
                u8(kPtSingle);
                break;
            case Kind::Boolean:
                u8(kPtBoolean);
                break;
            case Kind::Record:
                lps(m.typeName);
                // writeObject has made sure of the library before this, as it looks for exactly
                // these two member kinds.
                i32(libraryId_);
                break;
            case Kind::RecordArray:
                lps(m.typeName + "[]");
                i32(libraryId_);
                break;
            case Kind::List:
                lps(schema_.classAt(m.target).name);
                break;
            // These two kinds are complete with their kind byte; an extra byte here would shift
            // the rest of the record.
            case Kind::String:
            case Kind::StringArray:
                break;
        }
    }
}

void Writer::writeArray(std::uint32_t node) {
    const Node& n = graph_.nodes[node];
    const auto length = static_cast<std::int32_t>(n.slots.size());
    switch (n.elementKind) {
        case Kind::Int32:
        case Kind::Single:
            u8(kArraySinglePrimitive);
            i32(ids_[node]);
            i32(length);
            u8(n.elementKind == Kind::Int32 ? kPtInt32 : kPtSingle);
            for (const Value& v : n.slots) i32(static_cast<std::int32_t>(v.bits));
            return;
        case Kind::String:
            u8(kArraySingleString);
            i32(ids_[node]);
            i32(length);
            writeSlots(n.slots);
            return;
        case Kind::Record:
            // As for classes, the library record must precede the type byte of the array that
            // names it.
            ensureLibrary();
            u8(kBinaryArray);
            i32(ids_[node]);
            u8(0);    // single
            i32(1);   // rank
            i32(length);
            u8(kBtClass);
            lps(schema_.classAt(n.classIndex).name);
            i32(libraryId_);
            writeSlots(n.slots);
            return;
        default:
            assert(false && "array of an unsupported element kind");
    }
}

// Writes nulls in the shortest of three forms: one byte for a single null, two bytes for 2 to 255,
// five bytes for 256 and more. A list array of 4 slots with 2 elements ends in one run of 2.
void Writer::writeSlots(const Slots& slots) {
    std::size_t i = 0;
    while (i < slots.size()) {
        if (!slots[i].isNull()) {
            visit(slots[i++]);
            continue;
        }
        std::size_t run = 1;
        while (i + run < slots.size() && slots[i + run].isNull()) ++run;
        if (run == 1) u8(kObjectNull);
        else if (run < 256) {
            u8(kObjectNullMultiple256);
            u8(static_cast<std::uint8_t>(run));
        } else {
            u8(kObjectNullMultiple);
            i32(static_cast<std::int32_t>(run));
        }
        i += run;
    }
}

// Every visit of a string, object or array takes the next id value, except a visit of the node visited just
// before, as Mono's writer counts; a new string is written in place, a new object or array is queued.
void Writer::visit(Value v) {
    assert(v.type == Value::Type::Node);
    const std::uint32_t node = v.asNode();
    bool isNew = false;
    // A node visited just before surely has its id, so skipping the whole block loses nothing.
    if (static_cast<std::int64_t>(node) != lastVisited_) {
        const std::int32_t value = counter_++;
        if (ids_[node] == 0) {
            ids_[node] = value;
            isNew = true;
        }
    }
    lastVisited_ = node;
    const Node& n = graph_.nodes[node];
    if (n.type == Node::Type::String && isNew) {
        u8(kBinaryObjectString);
        i32(ids_[node]);
        lps(graph_.text(n));
        return;
    }
    // Queued and referred to in the same step: the reference goes out before the object does,
    // which is why the reader resolves references at the end.
    if (isNew) queue_.push_back(node);
    u8(kMemberReference);
    i32(ids_[node]);
}

}   // namespace

std::vector<std::uint8_t> write(const Graph& graph, const Schema& schema) { return Writer(graph, schema).run(); }

}   // namespace platform::nrbf
