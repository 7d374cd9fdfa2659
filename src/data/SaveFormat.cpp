// Index: 1. names and schema  2. records to graphs  3. graphs to records  4. whole files
#include "data/SaveFormat.h"

#include <unordered_map>

namespace tollivex {

using platform::nrbf::Graph;
using platform::nrbf::Kind;
using platform::nrbf::Member;
using platform::nrbf::Node;
using platform::nrbf::Result;
using platform::nrbf::Schema;
using platform::nrbf::Value;

// =============================================================================================================
// 1. Names and schema
// =============================================================================================================

namespace saveformat {
namespace {

// Element name of string lists. makeSchema() and classIndices() have to use the same one, or the
// lookup of the string list class would not match its entry.
constexpr std::string_view kString = platform::nrbf::kStringTypeName;

// Member order is the stored order: the .NET peer declares its fields in this order, and the files rely on it.
Schema makeSchema() {
    Schema s{std::string(kSaveLibraryName)};
    const std::string str(kString);
    // toGraph() and accountFromGraph() write and read these members by position, not by name. A
    // member added, removed or moved here must change in both functions too, and the same holds
    // for the other records below.
    s.addRecordClass("PlayerAccount", {{"totalCoinCount", Kind::Int32},
                                       {"totalDiamondCount", Kind::Int32},
                                       {"activePlayerBall", Kind::String},
                                       {"activeBallSpeed", Kind::Single},
                                       {"activeBallJump", Kind::Single},
                                       {"activeBallHealth", Kind::Single},
                                       {"activeBallRushPower", Kind::Single},
                                       {"activeBallRushDuration", Kind::Single},
                                       {"portableSmallHourglassCount", Kind::Int32},
                                       {"portableBigHourglassCount", Kind::Int32},
                                       {"portableNewHourglassCount", Kind::Int32},
                                       {"coinAttractorFruitCount", Kind::Int32},
                                       {"smallHealFruitCount", Kind::Int32},
                                       {"bigHealFruitCount", Kind::Int32},
                                       {"freshHealFruitCount", Kind::Int32},
                                       {"resurrectionFruitCount", Kind::Int32},
                                       {"ownBallList", Kind::List, str}});
    // The number after an array member equals the length of the std::array that holds it in the
    // record: 3 here, 5 for the arrays of BallProperties.
    s.addRecordClass("LevelDetails", {{"LevelNumber", Kind::Int32},
                                      {"xAxis", Kind::Int32},
                                      {"yAxis", Kind::Int32},
                                      {"isUnlocked", Kind::Boolean},
                                      {"scoreForEachStar", Kind::Int32Array, "", 3},
                                      {"completionScore", Kind::Int32},
                                      {"achievedStarCount", Kind::Int32}});
    s.addRecordClass("ChapterDetails", {{"ChapterNumber", Kind::Int32},
                                        {"ChapterName", Kind::String},
                                        {"xAxis", Kind::Int32},
                                        {"yAxis", Kind::Int32},
                                        {"isUnlocked", Kind::Boolean},
                                        {"levels", Kind::List, "LevelDetails"},
                                        {"totalStarCount", Kind::Int32},
                                        {"collectedStarCount", Kind::Int32}});
    s.addRecordClass("Achievement", {{"type", Kind::Int32},
                                     {"header", Kind::String},
                                     {"title", Kind::String},
                                     {"requiredCount", Kind::Int32},
                                     {"isCompleted", Kind::Boolean},
                                     {"reward", Kind::String},
                                     {"rewardType", Kind::String},
                                     {"rewardCount", Kind::Int32}});
    s.addRecordClass("Stats", {{"speed", Kind::Single},
                               {"jump", Kind::Single},
                               {"health", Kind::Single},
                               {"rushPower", Kind::Single},
                               {"rushDuration", Kind::Single}});
    // statValues and currentStatValues have the same class, so the compiler would not notice if
    // the writer or the reader swapped them; only this order tells them apart.
    s.addRecordClass("BallProperties", {{"name", Kind::String},
                                        {"maxUpgradeLevel", Kind::Int32},
                                        {"ultimateCost", Kind::Int32},
                                        {"statValues", Kind::Record, "Stats"},
                                        {"currentStatValues", Kind::Record, "Stats"},
                                        {"upgradeValues", Kind::SingleArray, "", 5},
                                        {"upgradeCosts", Kind::Int32Array, "", 5},
                                        {"currentLevels", Kind::Int32Array, "", 5},
                                        {"ultimatePower", Kind::SingleArray, "", 5},
                                        {"hasUltimatePower", Kind::Boolean}});
    // The three root lists of the other files.
    for (const char* element : {"ChapterDetails", "Achievement", "BallProperties"}) s.addListClass(element);
    return s;
}

}   // namespace

// Built on the first call and shared from then on, so the class indices taken from it stay valid
// for the whole run.
const Schema& schema() {
    static const Schema s = makeSchema();
    return s;
}

// The class that the root object of each file must have. The account file holds a single record,
// the other three hold a list, whose class name comes from the schema.
const std::string& rootClass(SaveKind kind) {
    static const std::string names[] = {"PlayerAccount", schema().listClassName("ChapterDetails"),
                                        schema().listClassName("Achievement"),
                                        schema().listClassName("BallProperties")};
    // The enum value is the array index, so a reordered SaveKind without a reordered table would
    // have files checked against the wrong root class.
    return names[static_cast<std::size_t>(kind)];   // in SaveKind order
}

// =============================================================================================================
// 2. Records to graphs
// =============================================================================================================
namespace {

// Mono's List<T> capacity after appending n elements one by one: 0, then 4, doubling.
std::size_t monoCapacity(std::size_t n) {
    if (n == 0) return 0;
    // For 24 levels c goes 4, 8, 16, 32, so the array gets 32 slots of which 8 are spare. Exactly
    // 4 elements stay at 4.
    std::size_t c = 4;
    while (c < n) c *= 2;
    return c;
}

// The schema's class indices, looked up once: saving runs often, in the middle of a frame.
struct ClassIndices {
    // classIndices() fills this struct by position, so the fields and the lookups there must keep
    // the same order. All are plain ints, and a mix-up would still compile.
    int account, level, chapter, achievement, stats, ball;
    int stringList, levelList, chapterList, achievementList, ballList;
};
const ClassIndices& classIndices() {
    static const ClassIndices c = [] {
        const Schema& s = schema();
        return ClassIndices{
            s.findRecordClass("PlayerAccount"), s.findRecordClass("LevelDetails"), s.findRecordClass("ChapterDetails"),
            s.findRecordClass("Achievement"),   s.findRecordClass("Stats"),        s.findRecordClass("BallProperties"),
            s.findListClass(kString),           s.findListClass("LevelDetails"),   s.findListClass("ChapterDetails"),
            s.findListClass("Achievement"),     s.findListClass("BallProperties")};
    }();
    return c;
}

// Assembles one Graph from the bottom up. Each building method appends the nodes it needs and
// returns a Value that refers to the result, so children exist before the parent that holds them.
// Strings are shared within one Builder, and finish() ends its use by moving the graph out.
class Builder {
public:
    // `expectedNodes` and `expectedStrings` size the tables; they grow past them when needed.
    Builder(std::size_t expectedNodes, std::size_t expectedStrings) {
        graph_.nodes.reserve(expectedNodes);
        // The bucket count stays a power of two, so that a bit mask can replace the modulo, and
        // starts at no less than twice the expected texts. 136 expected texts ask for 272 buckets
        // and get 512.
        std::size_t buckets = 16;
        while (buckets < 2 * expectedStrings) buckets *= 2;
        stringTable_.assign(buckets, kEmpty);
    }

    // One string node per distinct text, found through an open-addressing table of node indices (saves run
    // often; a node-based map would allocate for every text).
    Value string(const std::string& text) {
        // Growing before the probe keeps the table at most half full, which guarantees a free
        // bucket; in a full table the loop below would never end for a new text. With 16 buckets,
        // the first call after eight distinct texts grows it to 32, even if its own text is
        // already stored.
        if (2 * (stringCount_ + 1) > stringTable_.size()) rehash(stringTable_.size() * 2);
        std::size_t i = std::hash<std::string_view>{}(text) & (stringTable_.size() - 1);
        while (stringTable_[i] != kEmpty) {
            // The texts are compared because different ones can land in the same bucket. On a
            // match the existing node is reused, so the ball name in activePlayerBall and the same
            // name in ownBallList share one node.
            if (graph_.text(graph_.nodes[stringTable_[i]]) == text) return Value::node(stringTable_[i]);
            i = (i + 1) & (stringTable_.size() - 1);
        }
        // The table keeps node indices, not pointers, so its entries stay right when graph_.nodes
        // grows and moves its contents.
        stringTable_[i] = graph_.addString(text);
        ++stringCount_;
        return Value::node(stringTable_[i]);
    }

    // The slots must already follow the member order of the class at classIndex; nothing is
    // checked or rearranged here.
    Value object(int classIndex, platform::nrbf::Slots slots) {
        Node n;
        n.type = Node::Type::Object;
        n.classIndex = classIndex;
        n.slots = std::move(slots);
        return Value::node(graph_.add(std::move(n)));
    }

    template <class T, std::size_t N>
    Value primitiveArray(const std::array<T, N>& values) {
        Node n;
        n.type = Node::Type::Array;
        // Everything but float is stored as Int32, so the template fits only those two element
        // types. Unlike strings, equal arrays are not shared: each call adds a node of its own.
        n.elementKind = std::is_same_v<T, float> ? Kind::Single : Kind::Int32;
        n.slots.reserve(N);
        for (T v : values)
            n.slots.push_back(std::is_same_v<T, float> ? Value::single(static_cast<float>(v))
                                                       : Value::int32(static_cast<int>(v)));
        return Value::node(graph_.add(std::move(n)));
    }

    // A list of `elements` (already built values): list class `listClass`, element record class `elementClass`
    // (-1 for strings).
    Value list(int listClass, int elementClass, std::vector<Value> elements) {
        // Taken first because elements is moved away below, while the list object still needs the
        // count.
        const std::size_t size = elements.size();
        Value items;
        // Empty lists of one class share a single zero-length array node, as .NET lists made by
        // the default constructor share one static empty array per element type.
        if (size == 0 && emptyArrays_.contains(listClass)) {
            items = Value::node(emptyArrays_.at(listClass));
        } else {
            Node a;
            a.type = Node::Type::Array;
            // For strings the element class stays -1 in the node, and the kind alone says what the
            // array holds.
            a.elementKind = elementClass < 0 ? Kind::String : Kind::Record;
            a.classIndex = elementClass;
            a.slots = std::move(elements);
            // Pads the array from the element count to the list's capacity: seven balls get 8
            // slots. The extra slot holds a default Value, and listElements() leaves it out by
            // going by the size.
            a.slots.resize(monoCapacity(size));
            items = Value::node(graph_.add(std::move(a)));
            if (size == 0) emptyArrays_.emplace(listClass, items.asNode());
        }
        Node n;
        n.type = Node::Type::Object;
        n.classIndex = listClass;
        // These are the fields of a .NET List<T> in order: the item array, the size and the
        // version counter. Each Add raises the version by one, so a list filled by n calls has n
        // in both numbers.
        n.slots = {items, Value::int32(static_cast<int>(size)), Value::int32(static_cast<int>(size))};
        return Value::node(graph_.add(std::move(n)));
    }

    Graph finish(Value root) {
        graph_.root = root.asNode();
        // The explicit move is needed because graph_ is a member; returning it by name would copy
        // the whole graph. The builder must not be used afterwards.
        return std::move(graph_);
    }

private:
    Graph graph_;
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    // Rebuilds the table with `buckets` entries, which must be a power of two. The graph and
    // stringCount_ stay as they are, since no text is added.
    void rehash(std::size_t buckets) {
        std::vector<std::uint32_t> old = std::move(stringTable_);
        stringTable_.assign(buckets, kEmpty);
        for (std::uint32_t node : old) {
            if (node == kEmpty) continue;
            // Hash and mask must match those in string(), or a later lookup would miss the text
            // and add a second node for it. Stored texts are distinct, so finding a free bucket
            // needs no comparison.
            std::size_t i = std::hash<std::string_view>{}(graph_.text(graph_.nodes[node])) & (buckets - 1);
            while (stringTable_[i] != kEmpty) i = (i + 1) & (buckets - 1);
            stringTable_[i] = node;
        }
    }

    std::vector<std::uint32_t> stringTable_;   // node indices of the string nodes, kEmpty where free
    std::size_t stringCount_ = 0;
    // List class index to the node of its shared empty array, filled by list() at the first empty
    // list of that class.
    std::unordered_map<int, std::uint32_t> emptyArrays_;
};

// Adds a Stats object and returns the reference to it; each call makes a new node, so a ball's two
// sets stay separate objects even when their values are equal.
Value stats(Builder& b, const Stats& s) {
    return b.object(classIndices().stats, {Value::single(s.speed), Value::single(s.jump), Value::single(s.health),
                                           Value::single(s.rushPower), Value::single(s.rushDuration)});
}

Value level(Builder& b, const LevelDetails& l) {
    return b.object(classIndices().level, {Value::int32(l.LevelNumber), Value::int32(l.xAxis), Value::int32(l.yAxis),
                                           Value::boolean(l.isUnlocked), b.primitiveArray(l.scoreForEachStar),
                                           Value::int32(l.completionScore), Value::int32(l.achievedStarCount)});
}

}   // namespace

// Values are built in member order: string ids in the file follow the visit order anyway, not this one.
Graph toGraph(const PlayerAccount& a) {
    const ClassIndices& ci = classIndices();
    // Upper bounds: one node per owned name, plus the active name, the item array, the list and
    // the account itself. The active ball is normally also owned and then needs no string node of
    // its own.
    Builder b(a.ownBallList.size() + 4, a.ownBallList.size() + 1);
    std::vector<Value> owned;
    owned.reserve(a.ownBallList.size());
    // The owned names become nodes before the account's slots are built, so
    // b.string(a.activePlayerBall) below finds its node already there when the ball is owned.
    for (const std::string& name : a.ownBallList) owned.push_back(b.string(name));
    const Value root = b.object(
        ci.account,
        {Value::int32(a.totalCoinCount), Value::int32(a.totalDiamondCount), b.string(a.activePlayerBall),
         Value::single(a.activeBallSpeed), Value::single(a.activeBallJump), Value::single(a.activeBallHealth),
         Value::single(a.activeBallRushPower), Value::single(a.activeBallRushDuration),
         Value::int32(a.portableSmallHourglassCount), Value::int32(a.portableBigHourglassCount),
         Value::int32(a.portableNewHourglassCount), Value::int32(a.coinAttractorFruitCount),
         Value::int32(a.smallHealFruitCount), Value::int32(a.bigHealFruitCount), Value::int32(a.freshHealFruitCount),
         Value::int32(a.resurrectionFruitCount), b.list(ci.stringList, -1, std::move(owned))});
    return b.finish(root);
}

Graph toGraph(const std::vector<ChapterDetails>& chapters) {
    const ClassIndices& ci = classIndices();
    std::size_t levelCount = 0;
    for (const ChapterDetails& c : chapters) levelCount += c.levels.size();
    // Each level takes two nodes, the object and its threshold array. Each chapter takes four:
    // object, name, list and item array. The root list and its array add two. The default content
    // has 149 levels in 7 chapters, which gives 298 + 28 + 2 = 328.
    Builder b(2 * levelCount + 4 * chapters.size() + 2, chapters.size());
    std::vector<Value> elements;
    elements.reserve(chapters.size());
    for (const ChapterDetails& c : chapters) {
        std::vector<Value> levels;
        levels.reserve(c.levels.size());
        for (const LevelDetails& l : c.levels) levels.push_back(level(b, l));
        elements.push_back(b.object(
            ci.chapter,
            {Value::int32(c.ChapterNumber), b.string(c.ChapterName), Value::int32(c.xAxis), Value::int32(c.yAxis),
             Value::boolean(c.isUnlocked), b.list(ci.levelList, ci.level, std::move(levels)),
             Value::int32(c.totalStarCount), Value::int32(c.collectedStarCount)}));
    }
    return b.finish(b.list(ci.chapterList, ci.chapter, std::move(elements)));
}

Graph toGraph(const std::vector<Achievement>& achievements) {
    const ClassIndices& ci = classIndices();
    // One object and four strings for each achievement, plus the root list and its array. This is
    // an upper bound, because repeated texts such as the reward code "coin" share a node.
    Builder b(5 * achievements.size() + 2, 4 * achievements.size());
    std::vector<Value> elements;
    elements.reserve(achievements.size());
    for (const Achievement& a : achievements)
        elements.push_back(b.object(
            ci.achievement,
            {Value::int32(a.type), b.string(a.header), b.string(a.title), Value::int32(a.requiredCount),
             Value::boolean(a.isCompleted), b.string(a.reward), b.string(a.rewardType), Value::int32(a.rewardCount)}));
    return b.finish(b.list(ci.achievementList, ci.achievement, std::move(elements)));
}

Graph toGraph(const std::vector<BallProperties>& balls) {
    const ClassIndices& ci = classIndices();
    // Eight nodes for each ball: the object, its name, two Stats objects and four arrays. With the
    // root list and its array, the seven default balls need 58.
    Builder b(8 * balls.size() + 2, balls.size());
    std::vector<Value> elements;
    elements.reserve(balls.size());
    for (const BallProperties& p : balls)
        elements.push_back(
            b.object(ci.ball, {b.string(p.name), Value::int32(p.maxUpgradeLevel), Value::int32(p.ultimateCost),
                               stats(b, p.statValues), stats(b, p.currentStatValues), b.primitiveArray(p.upgradeValues),
                               b.primitiveArray(p.upgradeCosts), b.primitiveArray(p.currentLevels),
                               b.primitiveArray(p.ultimatePower), Value::boolean(p.hasUltimatePower)}));
    return b.finish(b.list(ci.ballList, ci.ball, std::move(elements)));
}

// =============================================================================================================
// 3. Graphs to records
// =============================================================================================================
namespace {

// A reader over one object node; members are taken in schema order.
class Fields {
public:
    // Keeps references into the graph, so the graph must outlive the reader and stay unchanged
    // while it is in use.
    Fields(const Graph& g, Value object) : g_(g), slots_(g.at(object).slots) {}
    // Each getter takes the next slot and moves on, so the order of the calls alone decides which
    // member is read. One call left out or swapped shifts what the later ones see. The object must
    // have a slot for every call.
    int int32() { return slots_[next_++].asInt32(); }
    float single() { return slots_[next_++].asSingle(); }
    bool boolean() { return slots_[next_++].asBoolean(); }
    std::string string() {
        const Value v = slots_[next_++];
        // A null string becomes an empty one. The records have no null, so a text that was null is
        // an empty string when the record is turned into a graph again.
        return v.isNull() ? std::string() : std::string(g_.text(v));
    }
    Value reference() { return slots_[next_++]; }
    template <class T, std::size_t N>
    std::array<T, N> array() {
        const platform::nrbf::Slots& a = g_.at(slots_[next_++]).slots;
        std::array<T, N> out{};
        // Copies at most N values: a shorter stored array leaves zeros at the end, and extra
        // values of a longer one are dropped.
        for (std::size_t i = 0; i < N && i < a.size(); ++i) {
            if constexpr (std::is_same_v<T, float>) out[i] = a[i].asSingle();
            else out[i] = a[i].asInt32();
        }
        return out;
    }

private:
    const Graph& g_;
    const platform::nrbf::Slots& slots_;
    std::size_t next_ = 0;
};

// The first _size slots of a list object.
std::span<const Value> listElements(const Graph& g, Value list) {
    const Node& n = g.at(list);
    const platform::nrbf::Slots& items = g.at(n.slots[0]).slots;
    // Slot 1 is the size, which cuts off the spare capacity: of the 32 slots behind 24 levels only
    // the first 24 are returned. The size has to lie between 0 and the array's length. The span
    // points into the graph and is valid only as long as the graph is.
    return {items.data(), static_cast<std::size_t>(n.slots[1].asInt32())};
}

Stats statsFrom(const Graph& g, Value v) {
    Fields f(g, v);
    Stats s;
    // One statement per member fixes the order of the reads. As arguments of an ordinary function
    // call they could be evaluated in any order, and the values would end up in the wrong members.
    s.speed = f.single();
    s.jump = f.single();
    s.health = f.single();
    s.rushPower = f.single();
    s.rushDuration = f.single();
    return s;
}

LevelDetails levelFrom(const Graph& g, Value v) {
    Fields f(g, v);
    LevelDetails l;
    l.LevelNumber = f.int32();
    l.xAxis = f.int32();
    l.yAxis = f.int32();
    l.isUnlocked = f.boolean();
    // The template arguments must agree with the schema entry, Int32Array of length 3; the element
    // type decides whether slots are read as Int32 or as Single.
    l.scoreForEachStar = f.array<int, 3>();
    l.completionScore = f.int32();
    l.achievedStarCount = f.int32();
    return l;
}

}   // namespace

PlayerAccount accountFromGraph(const Graph& g) {
    // The root node is the account object itself here; in the other three files it is a list
    // object.
    Fields f(g, Value::node(g.root));
    PlayerAccount a;
    a.totalCoinCount = f.int32();
    a.totalDiamondCount = f.int32();
    a.activePlayerBall = f.string();
    a.activeBallSpeed = f.single();
    a.activeBallJump = f.single();
    a.activeBallHealth = f.single();
    a.activeBallRushPower = f.single();
    a.activeBallRushDuration = f.single();
    a.portableSmallHourglassCount = f.int32();
    a.portableBigHourglassCount = f.int32();
    a.portableNewHourglassCount = f.int32();
    a.coinAttractorFruitCount = f.int32();
    a.smallHealFruitCount = f.int32();
    a.bigHealFruitCount = f.int32();
    a.freshHealFruitCount = f.int32();
    a.resurrectionFruitCount = f.int32();
    // A new PlayerAccount already owns the "Simple White Ball". Without the clear, a stored list
    // of that ball and the Golf Ball would load as three entries, with the first one doubled.
    a.ownBallList.clear();
    // A null name is kept as an empty entry, so the loaded list has as many entries as the stored
    // one.
    for (Value v : listElements(g, f.reference()))
        a.ownBallList.push_back(v.isNull() ? std::string() : std::string(g.text(v)));
    return a;
}

std::vector<ChapterDetails> chaptersFromGraph(const Graph& g) {
    std::vector<ChapterDetails> out;
    out.reserve(listElements(g, Value::node(g.root)).size());
    for (Value cv : listElements(g, Value::node(g.root))) {
        // A fresh reader for each chapter, so that reading starts again at its first member.
        Fields f(g, cv);
        ChapterDetails c;
        c.ChapterNumber = f.int32();
        c.ChapterName = f.string();
        c.xAxis = f.int32();
        c.yAxis = f.int32();
        c.isUnlocked = f.boolean();
        // The list reference has to be taken here, between isUnlocked and totalStarCount.
        // levelFrom() uses readers of its own, so walking the levels does not move this one.
        const auto levels = listElements(g, f.reference());
        c.levels.reserve(levels.size());
        for (Value lv : levels) c.levels.push_back(levelFrom(g, lv));
        c.totalStarCount = f.int32();
        c.collectedStarCount = f.int32();
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<Achievement> achievementsFromGraph(const Graph& g) {
    std::vector<Achievement> out;
    out.reserve(listElements(g, Value::node(g.root)).size());
    for (Value av : listElements(g, Value::node(g.root))) {
        // The members are read in the order in which toGraph() wrote them. Four of them are
        // strings, so two swapped lines would compile and exchange their texts.
        Fields f(g, av);
        Achievement a;
        a.type = f.int32();
        a.header = f.string();
        a.title = f.string();
        a.requiredCount = f.int32();
        a.isCompleted = f.boolean();
        a.reward = f.string();
        a.rewardType = f.string();
        a.rewardCount = f.int32();
        out.push_back(std::move(a));
    }
    return out;
}

std::vector<BallProperties> ballsFromGraph(const Graph& g) {
    std::vector<BallProperties> out;
    out.reserve(listElements(g, Value::node(g.root)).size());
    for (Value bv : listElements(g, Value::node(g.root))) {
        Fields f(g, bv);
        BallProperties p;
        p.name = f.string();
        p.maxUpgradeLevel = f.int32();
        p.ultimateCost = f.int32();
        // Each reference() uses up one slot of the ball, while statsFrom() reads the five values
        // through a separate reader on the Stats object.
        p.statValues = statsFrom(g, f.reference());
        p.currentStatValues = statsFrom(g, f.reference());
        p.upgradeValues = f.array<float, 5>();
        p.upgradeCosts = f.array<int, 5>();
        p.currentLevels = f.array<int, 5>();
        p.ultimatePower = f.array<float, 5>();
        p.hasUltimatePower = f.boolean();
        out.push_back(std::move(p));
    }
    return out;
}

// =============================================================================================================
// 4. Whole files
// =============================================================================================================
namespace {

// Shared path of the four decoders: bytes to a graph, then the graph to records. `fromGraph` runs
// only on a graph that read() accepted for this schema and root class, which is why the converters
// above can read slots by position without checks of their own.
template <class T, class F>
Result<T> decodeAs(std::span<const std::uint8_t> bytes, SaveKind kind, F fromGraph) {
    Result<T> out;
    auto graph = platform::nrbf::read(bytes, schema(), rootClass(kind));
    if (!graph.ok()) {
        // On failure only the error is passed on; out.value is left as constructed and no partly
        // filled record is returned.
        out.error = std::move(graph.error);
        return out;
    }
    // The converters copy every text and number into the records, so nothing in the result refers
    // to the graph, which is destroyed on return.
    out.value = fromGraph(*graph.value);
    return out;
}

}   // namespace

// In each of these decoders the record type, the SaveKind and the converter must belong to the
// same file: the kind picks the root class that read() expects, and the converter relies on that
// layout.
Result<PlayerAccount> decodeAccount(std::span<const std::uint8_t> bytes) {
    return decodeAs<PlayerAccount>(bytes, SaveKind::Painfo, accountFromGraph);
}
Result<std::vector<ChapterDetails>> decodeChapters(std::span<const std::uint8_t> bytes) {
    return decodeAs<std::vector<ChapterDetails>>(bytes, SaveKind::Levels, chaptersFromGraph);
}
Result<std::vector<Achievement>> decodeAchievements(std::span<const std::uint8_t> bytes) {
    return decodeAs<std::vector<Achievement>>(bytes, SaveKind::Achievements, achievementsFromGraph);
}
Result<std::vector<BallProperties>> decodeBalls(std::span<const std::uint8_t> bytes) {
    return decodeAs<std::vector<BallProperties>>(bytes, SaveKind::UpgBallStats, ballsFromGraph);
}

// Takes the graph through the records and encodes those, so details the records do not hold cannot
// reach the output: spare array slots, the version number of a list, the difference between a null
// and an empty string. `graph` must have the layout of `kind`, as no check is made here.
std::vector<std::uint8_t> canonicalBytes(SaveKind kind, const Graph& graph) {
    switch (kind) {
        case SaveKind::Painfo:
            return encode(accountFromGraph(graph));
        case SaveKind::Levels:
            return encode(chaptersFromGraph(graph));
        case SaveKind::Achievements:
            return encode(achievementsFromGraph(graph));
        case SaveKind::UpgBallStats:
            return encode(ballsFromGraph(graph));
    }
    // Reached only when `kind` matches none of the cases; the caller then gets no bytes at all.
    return {};
}

}   // namespace saveformat
}   // namespace tollivex
