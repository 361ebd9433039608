// Network reachability: the routing-table rule over the texts Linux gives, and the forced
// answer of the runner's --network flag.
#include <gtest/gtest.h>

#include "platform/net/Network.h"

namespace {

// Feeds pairs of IPv4 and IPv6 routing-table texts to hasDefaultRoute and compares its verdict
// with the expected one, then checks that an answer set through forceReachable is what
// internetReachable returns. The table cases are plain strings, so they do not depend on the
// routes of the machine that runs them.
const char* kV4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// Destination and prefix length are both zero, so the route matches every address: that makes it a
// default route.
const std::string kV6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n";
// The prefix length is hex 40, so this route covers only addresses that share its first 64 bits.
const std::string kV6Local =
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000002 00000000 00000001     eth0\n";

TEST(NetworkReachability, ADefaultRouteThatIsUpOnARealInterfaceMeansReachable) {
  struct Case {
    std::string v4, v6;
    bool reachable;
    const char* why;
  };
  const std::string v4 = kV4Header;
  // The first and third rows differ only in the flags, 0003 against 0002: without the lowest bit
  // the route does not count.
  const Case cases[] = {
      {v4 + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", "", true, "IPv4 default via a gateway"},
      {v4 + "wlan0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", "", false, "only the local subnet"},
      {v4 + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", "", false, "a default route that is down"},
      {v4 + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", "", false, "the loopback leads nowhere"},
      {v4, kV6Default, true, "IPv6 default only"},
      {v4, kV6Local, false, "IPv6 link-local only"},
      {"", "", false, "no routes at all"},
      {"garbage", "more garbage\n", false, "unreadable tables"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::net::hasDefaultRoute(c.v4, c.v6), c.reachable) << c.why;
}

TEST(NetworkReachability, AForcedAnswerHoldsUntilItIsLifted) {
  engine::net::forceReachable(false);
  EXPECT_FALSE(engine::net::internetReachable());
  engine::net::forceReachable(true);
  EXPECT_TRUE(engine::net::internetReachable());
  // The forced answer belongs to no object of this test, so it has to be lifted here or it would
  // still hold afterwards.
  engine::net::forceReachable(std::nullopt);
}

}  // namespace
