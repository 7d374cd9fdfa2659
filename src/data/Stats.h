// The five statistics of a ball, in stored order.
#pragma once

namespace tollivex {

struct Stats {
    float speed = 0, jump = 0, health = 0, rushPower = 0, rushDuration = 0;

    Stats() = default;
    Stats(float speed_, float jump_, float health_, float rushPower_, float rushDuration_)
        : speed(speed_), jump(jump_), health(health_), rushPower(rushPower_), rushDuration(rushDuration_) {}
    bool operator==(const Stats&) const = default;
};

}   // namespace tollivex
