/*
 * Answers reachability from three sources in order: a fixed value if one is set, the last probe
 * while it is under a second old, else a new walk over the network interfaces. All of it lives in
 * one NetworkState, which the setters change and reachability() reads and refreshes. probeDevice()
 * itself neither reads nor writes that state.
 */
#include "platform/ads/Reachability.h"

#include <chrono>
#include <optional>
#include <string_view>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace platform {

namespace {

// The wrappers ask every frame; interfaces change on a human time scale.
constexpr auto kProbeInterval = std::chrono::seconds(1);

struct NetworkState {
    std::optional<Reachability> fixed;
    Reachability probed = Reachability::None;
    std::optional<std::chrono::steady_clock::time_point> probedAt;
};
NetworkState& state() {
    static NetworkState s;   // main thread only
    return s;
}

// Matches by prefix, so "wwan0" and "ppp0" count as mobile data; a shorter or empty name matches
// nothing and is taken as local.
bool isMobileData(std::string_view name) {
    for (std::string_view prefix : {"wwan", "wwp", "rmnet", "ppp"}) {
        if (name.substr(0, prefix.size()) == prefix) return true;
    }
    return false;
}

// An address that can carry traffic beyond this host: IPv4, or IPv6 that is not link-local (every interface
// that is merely up has one of those).
bool isRoutableAddress(const sockaddr* a) {
    if (!a) return false;
    if (a->sa_family == AF_INET) return true;
    if (a->sa_family != AF_INET6) return false;
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a);
    return !IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr);
}

}   // namespace

Reachability Network::probeDevice() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::None;
    bool local = false, carrier = false;
    // The list has an entry per address, so one interface can appear several times. The two flags
    // are only ever set, which makes the order of entries irrelevant.
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        unsigned flags = i->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        if (!isRoutableAddress(i->ifa_addr)) continue;
        (isMobileData(i->ifa_name ? i->ifa_name : "") ? carrier : local) = true;
    }
    freeifaddrs(list);
    // Local wins when both kinds are up: a wired link beside "wwan0" gives LocalNetwork.
    return local ? Reachability::LocalNetwork : carrier ? Reachability::Carrier : Reachability::None;
}

Reachability Network::reachability() {
    NetworkState& s = state();
    if (s.fixed) return *s.fixed;
    auto now = std::chrono::steady_clock::now();
    // The steady clock keeps the interval right when the wall clock is changed. A failed probe is
    // stored as None and also held for the interval.
    if (!s.probedAt || now - *s.probedAt >= kProbeInterval) {
        s.probed = probeDevice();
        s.probedAt = now;
    }
    return s.probed;
}

void Network::setReachability(Reachability value) { state().fixed = value; }

// Clearing probedAt as well makes the next reachability() probe at once instead of returning a
// result from before the override.
void Network::useDeviceReachability() {
    state().fixed.reset();
    state().probedAt.reset();
}

bool Network::isOverridden() { return state().fixed.has_value(); }

const char* toString(Reachability value) {
    switch (value) {
        case Reachability::None:
            return "none";
        case Reachability::Carrier:
            return "carrier";
        case Reachability::LocalNetwork:
            return "lan";
    }
    return "?";
}

// Compares against toString(), so the two stay in step. The match is exact: "lan" is found, "LAN"
// is not.
std::optional<Reachability> parseReachability(std::string_view word) {
    for (Reachability r : {Reachability::None, Reachability::Carrier, Reachability::LocalNetwork}) {
        if (word == toString(r)) return r;
    }
    return std::nullopt;
}

}   // namespace platform
