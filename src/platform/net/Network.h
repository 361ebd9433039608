// Network reachability: whether the device can reach the internet now (a menu asks before it
// offers a video or shows an advertisement).
// Depends on the standard library only; the machine is asked through its routing tables.
//
// Contract:
//  - internetReachable() answers on the main loop, without blocking and without sending
//    anything: true when the machine has a default route (IPv4 or IPv6) on an interface other
//    than the loopback, that is when some network (mobile data, Wi-Fi, a cable) leads beyond
//    this machine. It cannot see a captive portal or a dead upstream; neither can a phone's own
//    reachability flag.
//  - forceReachable(on) replaces the machine's answer for the rest of the run (the runner's
//    `--network on|off`; tests); forceReachable(std::nullopt) asks the machine again.
//  - On a platform whose routing tables cannot be read the answer is true (the advertising
//    SDKs then report their own failures).
//  - On Android, where apps may not read the routing tables, the answer is true for now; the
//    system's ConnectivityManager (through JNI) is the phone's source (docs/android.md).
// The forced answer is process-wide state, set before the first frame; one thread uses it.
#pragma once

#include <optional>
#include <string_view>

namespace engine::net {

bool internetReachable();
void forceReachable(std::optional<bool> answer);

// The routing-table rule behind the machine's answer, over the text of Linux's
// /proc/net/route and /proc/net/ipv6_route (either may be empty): whether one of them holds a
// default route that is up, on an interface other than "lo".
bool hasDefaultRoute(std::string_view ipv4Table, std::string_view ipv6Table);

}  // namespace engine::net
