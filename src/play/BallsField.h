// How scenes set the seven ball templates of the level controller:
//     "gameBalls": {"simpleWhiteBall": {"prefab": "Simple White Ball"}, "redMetallicBall": ..., ...}
// Members left out stay empty; an unknown member name is an error, so a typo never goes unnoticed.
#pragma once

#include <array>
#include <string>

#include "data/Balls.h"
#include "platform/core/Reflection.h"

namespace tollivex::balls {

using Member = platform::Handle<platform::GameObject> Balls::*;

struct NamedMember {
    const char* name;
    Member member;
};

inline constexpr std::array<NamedMember, 7> kMembers{{
    {"simpleWhiteBall", &Balls::simpleWhiteBall},
    {"redMetallicBall", &Balls::redMetallicBall},
    {"blueMatteBall", &Balls::blueMatteBall},
    {"golfBall", &Balls::golfBall},
    {"shinyBall", &Balls::shinyBall},
    {"woodenBall", &Balls::woodenBall},
    {"brickBall", &Balls::brickBall},
}};

}   // namespace tollivex::balls

template <>
struct platform::FieldTraits<tollivex::Balls> {
    using Traits = FieldTraits<Handle<GameObject>>;
    static void read(const Json& j, tollivex::Balls& v, FieldContext& ctx) {
        if (!j.is_object()) detail::badValue("an object of ball templates", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const auto& m : tollivex::balls::kMembers) {
                if (it.key() != m.name) continue;
                known = true;
                try {
                    Traits::read(it.value(), v.*m.member, ctx);
                } catch (const FieldError& e) { throw FieldError(std::string(m.name) + ": " + e.what()); }
            }
            if (!known) throw FieldError("unknown ball template member \"" + it.key() + "\"");
        }
    }
    static Json write(const tollivex::Balls& v) {
        Json out = Json::object();
        for (const auto& m : tollivex::balls::kMembers) out[m.name] = Traits::write(v.*m.member);
        return out;
    }
    static void remap(tollivex::Balls& v, const Remapper& r) {
        for (const auto& m : tollivex::balls::kMembers) Traits::remap(v.*m.member, r);
    }
};
