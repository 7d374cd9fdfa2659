// Network reachability: how the device could reach the internet, as the advert wrappers ask every frame.
// No network traffic: on Linux the answer comes from the interfaces that are up (getifaddrs).
#pragma once

#include <optional>
#include <string_view>

namespace platform {

/// The numeric values are the ones the game's design uses (0 none, 1 carrier, 2 local network).
enum class Reachability { None = 0, Carrier = 1, LocalNetwork = 2 };

class Network {
public:
    /// The value set for tests and scripts, else the device's (probed at most once a second).
    static Reachability reachability();
    /// Fixes the value until useDeviceReachability() (tests, `net none|carrier|lan`).
    static void setReachability(Reachability value);
    /// Back to the device's own reachability.
    static void useDeviceReachability();
    static bool isOverridden();
    /// Probes the device now: LocalNetwork when a non-loopback interface other than a mobile-data one is up
    /// with an IPv4 or global IPv6 address, Carrier when only mobile-data interfaces (wwan*, rmnet*, ppp*,
    /// wwp*) are, else None.
    static Reachability probeDevice();
};

/// "none", "carrier" or "lan" (the words automation scripts use).
const char* toString(Reachability value);
/// The inverse of toString; nothing for another word.
std::optional<Reachability> parseReachability(std::string_view word);

}   // namespace platform
