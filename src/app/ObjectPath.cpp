/*
 * Turns a script's object path into a game object, or into a sentence saying what stopped it.
 * resolveObjectPath cuts the path at the first '/': the head gives the starting objects, by field
 * reference, tag or name, and resolveSteps walks the remaining steps from child to child. A name
 * or tag may give several starts, tried in order until one carries all the steps; a field gives a
 * single one. Nothing is remembered between calls, so each answer reflects the world as it stands.
 */
#include "app/ObjectPath.h"

#include <charconv>

#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

namespace tollivex {

using platform::Component;
using platform::GameObject;
using platform::World;

namespace {

// Accepts digits that fill the whole text: "2x" stops early, "-1" parses but fails the sign test,
// and a number too big for int sets ec. After a failure out may already be changed ("2x" leaves
// 2), so it counts only when the result is true.
bool parseIndex(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// Splits "a/b/#2" into its steps; a '/' inside the head's brackets ("@X.list[1]") is never a separator,
// but names themselves may hold no '/'.
std::vector<std::string> splitSteps(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '/') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last part is added even when empty, so "a/" gives "a" and "", and the empty step is then
    // looked up as a child's name.
    parts.push_back(cur);
    return parts;
}

// Checks run from the spelling to the registered type, then to the live component and its target,
// so a misspelt type is reported differently from one that merely has no active component.
PathResult resolveFieldHead(const World& world, const std::string& head) {
    // "@Type.field" or "@Type.field[i]"
    std::string body = head.substr(1);
    auto dot = body.find('.');
    if (dot == std::string::npos || dot == 0) return {nullptr, "\"" + head + "\" is not @Component.field"};
    std::string typeName = body.substr(0, dot);
    std::string field = body.substr(dot + 1);
    int index = -1;
    // An index of -1 means no brackets: element 0 is taken, and messages leave the index out. For
    // "points[2]" the bracket is at 6 and the size is 9, so 9 - 6 - 2 = 1 character, "2", is
    // parsed; "points[]" leaves none and is refused.
    if (auto open = field.find('['); open != std::string::npos) {
        if (field.back() != ']' ||
            !parseIndex(std::string_view(field).substr(open + 1, field.size() - open - 2), index))
            return {nullptr, "\"" + head + "\" has a bad index"};
        field = field.substr(0, open);
    }
    const platform::ComponentType* type = platform::ComponentRegistry::instance().find(typeName);
    if (!type) return {nullptr, "no component type \"" + typeName + "\""};
    const platform::FieldDecl* decl = type->field(field);
    if (!decl) return {nullptr, "\"" + typeName + "\" has no field \"" + field + "\""};
    if (!decl->objects) return {nullptr, "field \"" + typeName + "." + field + "\" holds no reference"};
    // Just the first active component is asked. If its field is empty, a later component of the
    // same type is not tried.
    Component* c = findActiveComponent(world, typeName);
    if (!c) return {nullptr, "no active " + typeName};
    std::vector<GameObject*> targets = decl->objects(*c);
    std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index);
    if (i >= targets.size())
        return {nullptr, typeName + "." + field + " has " + std::to_string(targets.size()) + " element(s)"};
    GameObject* g = targets[i];
    if (!g)
        return {nullptr, typeName + "." + field + (index >= 0 ? "[" + std::to_string(index) + "]" : "") + " is empty"};
    if (!g->activeInHierarchy())
        return {nullptr, typeName + "." + field + " refers to the inactive \"" + g->path() + "\""};
    return {g, {}};
}

}   // namespace

Component* findActiveComponent(const World& world, const std::string& typeName) {
    Component* found = nullptr;
    world.forEachObject([&](GameObject& g) {
        // The walk may go on after a hit; this check keeps later objects from replacing the first
        // match.
        if (found) return;
        for (const auto& c : g.components()) {
            if (c->isActiveAndEnabled() && c->typeName() == typeName) {
                found = c.get();
                return;
            }
        }
    });
    return found;
}

namespace {

// Needs a non-null start, which is itself the result when there are no steps. The walk stops at
// the first step that fails, and the problem names the object reached so far.
PathResult resolveSteps(GameObject* from, const std::vector<std::string>& steps) {
    PathResult at{from, {}};
    for (const std::string& step : steps) {
        platform::Transform& t = at.object->transform();
        GameObject* next = nullptr;
        // A leading '#' always means a position, so a child whose own name starts with '#' is
        // reached by number. Inactive children are counted, which keeps the numbers steady as
        // siblings are switched on and off: with A inactive and B active, "#1" is B and "#0" is a
        // problem.
        if (!step.empty() && step[0] == '#') {
            int n = 0;
            if (!parseIndex(std::string_view(step).substr(1), n)) return {nullptr, "bad child step \"" + step + "\""};
            if (n >= t.childCount())
                return {nullptr, "\"" + at.object->path() + "\" has " + std::to_string(t.childCount()) + " child(ren)"};
            next = &t.child(n).gameObject();
            if (!next->activeInHierarchy()) return {nullptr, "\"" + next->path() + "\" is inactive"};
        } else {
            // Inactive children of the same name are passed over. The first active one is final:
            // if a later step fails below it, its namesakes are not tried.
            for (int i = 0; i < t.childCount() && !next; ++i) {
                GameObject& c = t.child(i).gameObject();
                if (c.name == step && c.activeInHierarchy()) next = &c;
            }
            if (!next) return {nullptr, "\"" + at.object->path() + "\" has no active child \"" + step + "\""};
        }
        at.object = next;
    }
    return at;
}

// The first candidate from which the steps lead somewhere; else the first candidate's problem.
PathResult firstThatResolves(const std::vector<GameObject*>& candidates, const std::vector<std::string>& steps,
                             std::string noneProblem) {
    PathResult first{nullptr, std::move(noneProblem)};
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        PathResult r = resolveSteps(candidates[i], steps);
        if (r.object) return r;
        // The first candidate's problem replaces the "none" text, which therefore remains only for
        // an empty list. With two objects "Panel" of which only the second has a child "OK",
        // "Panel/OK" finds the second one's child.
        if (i == 0) first = r;
    }
    return first;
}

}   // namespace

PathResult resolveObjectPath(const World& world, const std::string& path) {
    if (path.empty()) return {nullptr, "empty path"};
    // Without a '/' the position is npos, so the head is the whole path and the steps stay empty.
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    std::vector<std::string> steps;
    if (slash != std::string::npos) steps = splitSteps(path.substr(slash + 1));
    if (head.empty()) return {nullptr, "\"" + path + "\" starts with '/'"};
    if (head[0] == '@') {
        PathResult r = resolveFieldHead(world, head);
        return r.object ? resolveSteps(r.object, steps) : r;
    }
    // Tests the start of the head only. The '@' and "tag:" forms are recognised before names, so
    // an object named that way cannot be a head by its name.
    if (head.rfind("tag:", 0) == 0) {
        std::string tag = head.substr(4);
        return firstThatResolves(world.findGameObjectsWithTag(tag), steps, "no active object tagged \"" + tag + "\"");
    }
    std::vector<GameObject*> named;
    world.forEachObject([&](GameObject& g) {
        if (g.name == head) named.push_back(&g);
    });
    return firstThatResolves(named, steps, "no active object \"" + head + "\"");
}

}   // namespace tollivex
