// The object paths of automation scripts.
//
//     PATH  := HEAD STEP*
//     HEAD  := NAME                    the first active object with that name (or a "Root/Child" path)
//            | tag:TAG                 the first active object with that tag
//            | @Component.field        the object this field of the first active component of that
//            | @Component.field[i]     registered type refers to (element i of a list field)
//     STEP  := /NAME | /#N             an active child by name, or the N-th child (counting every child)
//
// Only active objects match; the first match in hierarchy order wins ("alertDialog(Clone)/#2/#0").
#pragma once

#include <string>

#include "platform/core/World.h"

namespace tollivex {

struct PathResult {
    platform::GameObject* object = nullptr;   // nullptr when nothing matches
    std::string problem;                      // why nothing matches, for the script's report
};

/// Resolves `path` in the world's loaded scene and kept objects.
PathResult resolveObjectPath(const platform::World& world, const std::string& path);

/// The first active component whose registered type name is `typeName`, in hierarchy order.
platform::Component* findActiveComponent(const platform::World& world, const std::string& typeName);

}   // namespace tollivex
