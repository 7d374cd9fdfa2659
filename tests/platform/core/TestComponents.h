// Small components for the engine's own tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace coretest {

/// Appends "<label>.<hook>" to a shared journal for every lifecycle call.
class Recorder : public platform::Component {
public:
    // A static inside an inline member function is one object for the whole program, so recorders
    // in different test files write to the same list, and hooks of different components can be
    // compared in order.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    // Read when a hook runs, not when the component is added, so a "?" in the journal means the
    // hook ran before the label was set.
    std::string label = "?";
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    // The template tests count on a copy carrying its original's label, so that a copy of "t" also
    // answers as "t".
    static void declareFields(platform::Fields<Recorder>& f) { f.field("label", &Recorder::label); }

private:
    void note(const char* hook) { journal().push_back(label + "." + hook); }
};

/// Holds references of every kind the content and copies must handle.
class Linker : public platform::Component {
public:
    platform::Handle<platform::GameObject> target;
    platform::Handle<Recorder> recorder;
    std::vector<platform::Handle<platform::GameObject>> targets;
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    platform::Vec3 offset;
    platform::Color tint;
    std::vector<int> numbers;
    static void declareFields(platform::Fields<Linker>& f) {
        // A member added above needs an entry here as well, because this list is how the class
        // describes its fields to the reflection.
        f.field("target", &Linker::target)
            .field("recorder", &Linker::recorder)
            .field("targets", &Linker::targets)
            .field("count", &Linker::count)
            .field("speed", &Linker::speed)
            .field("flag", &Linker::flag)
            .field("text", &Linker::text)
            .field("offset", &Linker::offset)
            .field("tint", &Linker::tint)
            .field("numbers", &Linker::numbers);
    }
};

// Fixtures call this before each test on the same registry instance, so adding a type again under
// its name has to remain acceptable.
inline void registerTestComponents() {
    platform::ComponentRegistry::instance().add<Recorder>("TestRecorder");
    platform::ComponentRegistry::instance().add<Linker>("TestLinker");
}

}   // namespace coretest
