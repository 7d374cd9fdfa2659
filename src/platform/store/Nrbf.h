// MS-NRBF (the .NET binary object-graph format): a data-only reader and a writer that reproduces what Mono's and
// .NET's BinaryFormatter write, byte for byte.
//
// The codec knows no game type. A Schema names the record classes it may meet (their members, in order, with
// their kinds) and the library they live in; list classes (System.Collections.Generic.List`1 of an element) are
// derived from the members that hold lists. A Graph is the decoded file: strings, class objects and arrays as
// nodes, with references between them by node index, so shared strings, objects and arrays stay shared.
//
// The reader builds nothing but nodes of the schema's classes, checks every length, count, id and reference
// against the input and refuses anything else with an Error naming what and the byte offset. It never recurses
// more than kMaxInlineDepth deep and never allocates more than the limits below allow.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::nrbf {

// ---- schema ------------------------------------------------------------------------------------------------

// What a member holds. Record, List and the arrays are references to nodes of their own.
enum class Kind : std::uint8_t {
    Int32,
    Single,
    Boolean,   // primitive members, stored raw
    String,    // a string node (or null)
    Record,    // an object of the record class `typeName`
    List,      // a List`1 object of element `typeName` ("System.String" or a record class)
    Int32Array,
    SingleArray,
    StringArray,
    RecordArray   // arrays; RecordArray of the record class `typeName`
};

struct Member {
    Member(std::string name_, Kind kind_, std::string typeName_ = {}, int fixedLength_ = -1)
        : name(std::move(name_)), kind(kind_), typeName(std::move(typeName_)), fixedLength(fixedLength_) {}

    std::string name;
    Kind kind = Kind::Int32;
    std::string typeName;   // Record, List, RecordArray: the class (or element class) name; empty otherwise
    int fixedLength = -1;   // Int32Array / SingleArray: the only length the reader accepts; -1 for any
    int target = -1;        // filled by Schema: index of the class `typeName` names (Record, RecordArray: the
                            // record class; List: the list class); -1 for the other kinds
};

struct ClassDef {
    std::string name;              // the class name as written (lists: the full List`1[[...]] text)
    std::vector<Member> members;   // in stored order
    bool isList = false;
    std::string elementName;   // lists: "System.String" or the element record class
};

inline constexpr std::string_view kStringTypeName = "System.String";

// The classes of one family of files. Built once at start-up; read-only afterwards.
class Schema {
public:
    // `libraryName` is the text of the BinaryLibrary record the writer emits for every record class.
    explicit Schema(std::string libraryName);

    // Adds a record class; every List member also adds its list class. Record classes named by members must be
    // added too (in any order) before the schema is used. Asserts on a duplicate name.
    void addRecordClass(std::string name, std::vector<Member> members);
    // Adds the list class of `elementName` (kStringTypeName or a record class) if not there yet; for lists that
    // are only ever roots of a file.
    void addListClass(const std::string& elementName);

    const std::string& libraryName() const { return libraryName_; }
    const std::vector<ClassDef>& classes() const { return classes_; }
    const ClassDef& classAt(int index) const { return classes_[static_cast<std::size_t>(index)]; }
    // Index of the record class `name` (exact), or -1.
    int findRecordClass(std::string_view name) const;
    // Index of the list class of `elementName` (a record class or kStringTypeName), or -1.
    int findListClass(std::string_view elementName) const;
    // Index of the class a class record names: a record class by its exact name, a list by any List`1 text whose
    // element class name matches (the library part is ignored). -1 if none.
    int matchClassName(std::string_view writtenName) const;
    // The list class text this schema writes for `elementName`.
    std::string listClassName(std::string_view elementName) const;
    // Whether some class can hold an object of its own class, directly or through others. Only then can a
    // well-typed graph have a reference cycle, so only then does the reader walk the graph to look for one.
    bool classesCanNest() const { return classesCanNest_; }

private:
    void resolveNames();

    std::string libraryName_;
    std::vector<ClassDef> classes_;
    bool classesCanNest_ = false;
};

// ---- graph -------------------------------------------------------------------------------------------------

// A member or slot value: a primitive, null, or a node of the graph.
struct Value {
    enum class Type : std::uint8_t { Null, Int32, Single, Boolean, Node };
    Type type = Type::Null;
    std::uint32_t bits = 0;   // Int32: two's complement; Single: IEEE bits; Boolean: 0/1; Node: node index

    static Value null() { return {}; }
    static Value int32(std::int32_t v) { return {Type::Int32, static_cast<std::uint32_t>(v)}; }
    static Value single(float v);
    static Value boolean(bool v) { return {Type::Boolean, v ? 1u : 0u}; }
    static Value node(std::uint32_t index) { return {Type::Node, index}; }

    bool isNull() const { return type == Type::Null; }
    std::int32_t asInt32() const { return static_cast<std::int32_t>(bits); }
    float asSingle() const;
    bool asBoolean() const { return bits != 0; }
    std::uint32_t asNode() const { return bits; }
};

// The values of a node. Nearly every node of these graphs holds at most eight (a level has seven members, a
// threshold array three), so they live inline and a graph of a few hundred nodes costs no allocation per node;
// longer arrays spill to the heap. Otherwise it behaves as a vector.
class Slots {
public:
    static constexpr std::uint32_t kInline = 8;

    Slots() = default;
    Slots(std::initializer_list<Value> values) { append(values.begin(), values.size()); }
    Slots(const std::vector<Value>& values) { append(values.data(), values.size()); }
    Slots(const Slots& other) { append(other.data(), other.size()); }
    Slots(Slots&& other) noexcept { take(other); }
    Slots& operator=(const Slots& other) {
        if (this != &other) {
            size_ = 0;
            append(other.data(), other.size());
        }
        return *this;
    }
    Slots& operator=(Slots&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    ~Slots() { release(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Value* data() { return heap_ ? heap_ : inline_.values; }
    const Value* data() const { return heap_ ? heap_ : inline_.values; }
    Value& operator[](std::size_t i) { return data()[i]; }
    const Value& operator[](std::size_t i) const { return data()[i]; }
    Value* begin() { return data(); }
    Value* end() { return data() + size_; }
    const Value* begin() const { return data(); }
    const Value* end() const { return data() + size_; }

    void reserve(std::size_t n) {
        if (n > capacity_) grow(n);
    }
    // New slots are null.
    void resize(std::size_t n) {
        reserve(n);
        for (std::size_t i = size_; i < n; ++i) data()[i] = Value{};
        size_ = static_cast<std::uint32_t>(n);
    }
    void push_back(Value v) {
        if (size_ == capacity_) grow(std::size_t{capacity_} * 2);
        data()[size_++] = v;
    }

private:
    void append(const Value* values, std::size_t n) {
        reserve(size_ + n);
        std::copy(values, values + n, data() + size_);
        size_ += static_cast<std::uint32_t>(n);
    }
    void grow(std::size_t n) {
        Value* bigger = new Value[n];
        std::copy(data(), data() + size_, bigger);
        delete[] heap_;
        heap_ = bigger;
        capacity_ = static_cast<std::uint32_t>(n);
    }
    void take(Slots& other) {
        size_ = other.size_;
        if (other.heap_) {
            heap_ = other.heap_;
            capacity_ = other.capacity_;
            other.heap_ = nullptr;
            other.capacity_ = kInline;
        } else {
            std::copy(other.inline_.values, other.inline_.values + other.size_, inline_.values);
        }
        other.size_ = 0;
    }
    void release() {
        delete[] heap_;
        heap_ = nullptr;
        capacity_ = kInline;
        size_ = 0;
    }

    Value* heap_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInline;
    // Left uninitialised: only the first size_ values are ever read, and a node is built for every record read.
    union Inline {
        Inline() {}
        Value values[kInline];
    } inline_;
};

struct Node {
    enum class Type : std::uint8_t { String, Object, Array };
    // User-provided, so that building a node in place does not first zero all of it (the inline slots).
    Node() {}
    Type type = Type::String;
    int classIndex = -1;              // Object: the schema class; Array of records: the element class
    Kind elementKind = Kind::Int32;   // Array: Int32, Single, String or Record
    std::uint32_t textBegin = 0;      // String: its UTF-8 bytes are Graph::texts[textBegin, textBegin + textSize)
    std::uint32_t textSize = 0;
    Slots slots;              // Object: one per member, in schema order; Array: the elements
    std::size_t offset = 0;   // reader: where the node's record starts in the input
};

struct Graph {
    std::vector<Node> nodes;
    std::string texts;   // the bytes of every string node, back to back: one buffer instead of one per string
    std::uint32_t root = 0;

    std::string_view text(const Node& n) const { return {texts.data() + n.textBegin, n.textSize}; }
    std::string_view text(Value v) const { return text(at(v)); }
    // A new string node holding `s`; its index.
    std::uint32_t addString(std::string_view s) {
        Node n;
        n.type = Node::Type::String;
        n.textBegin = static_cast<std::uint32_t>(texts.size());
        n.textSize = static_cast<std::uint32_t>(s.size());
        texts.append(s);
        return add(std::move(n));
    }

    const Node& at(Value v) const { return nodes[v.asNode()]; }
    std::uint32_t add(Node n) {
        nodes.push_back(std::move(n));
        return static_cast<std::uint32_t>(nodes.size() - 1);
    }
};

// ---- reading and writing -----------------------------------------------------------------------------------

struct Error {
    std::string what;
    std::size_t offset = 0;
    std::string message() const;   // "<what> at offset <n>"
};

template <class T>
struct Result {
    std::optional<T> value;
    Error error;
    bool ok() const { return value.has_value(); }
};

// Limits of the reader; a file past them is refused, so no input allocates more than roughly
// kMaxTotalSlots × 8 bytes plus a small multiple of its own size.
inline constexpr std::int32_t kMaxArrayLength = 1 << 20;
inline constexpr std::int64_t kMaxTotalSlots = 1 << 22;
inline constexpr int kMaxInlineDepth = 64;

// Decodes a whole file. The root must be an object of the class `rootClass` (a name matchClassName accepts,
// e.g. "PlayerAccount" or schema.listClassName("ChapterDetails")).
Result<Graph> read(std::span<const std::uint8_t> bytes, const Schema& schema, std::string_view rootClass);

// Encodes `graph` as Mono's writer would: breadth-first, metadata once per class, null runs, ids from one
// counter. The graph must fit the schema (asserted): every object's slots match its class,
// every reference member and list element that is not a string is non-null, arrays hold their element kind.
std::vector<std::uint8_t> write(const Graph& graph, const Schema& schema);

}   // namespace platform::nrbf
