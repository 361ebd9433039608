// Network reachability from the machine's routing tables (see Network.h).
#include "platform/net/Network.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace engine::net {

namespace {

std::optional<bool>& forced() {
  static std::optional<bool> answer;
  return answer;
}

#if !defined(__ANDROID__)
std::optional<std::string> readFile(const char* path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
#endif

constexpr unsigned kRouteUp = 0x1;  // RTF_UP

// IPv4 table: "Iface Destination Gateway Flags ..." with hexadecimal fields, one header line.
bool ipv4Default(std::string_view table) {
  std::istringstream lines{std::string(table)};
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags;
    if (!(fields >> iface >> destination >> gateway >> flags)) continue;
    const unsigned bits = static_cast<unsigned>(std::strtoul(flags.c_str(), nullptr, 16));
    if (iface != "lo" && destination == "00000000" && (bits & kRouteUp)) return true;
  }
  return false;
}

// IPv6 table: "destination prefix-length source source-prefix next-hop metric refcount use
// flags interface", no header.
bool ipv6Default(std::string_view table) {
  std::istringstream lines{std::string(table)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, flags, iface;
    if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refs >> use >> flags >> iface)) {
      continue;
    }
    const unsigned bits = static_cast<unsigned>(std::strtoul(flags.c_str(), nullptr, 16));
    if (iface != "lo" && prefix == "00" && destination == std::string(32, '0') && (bits & kRouteUp)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool hasDefaultRoute(std::string_view ipv4Table, std::string_view ipv6Table) {
  return ipv4Default(ipv4Table) || ipv6Default(ipv6Table);
}

bool internetReachable() {
  if (forced()) return *forced();
#if defined(__ANDROID__)
  // Apps may not read /proc/net on Android (10 and later refuse it); the answer there belongs
  // to the system's ConnectivityManager, asked through JNI (docs/android.md). Until then the
  // rule for a platform without routing tables holds.
  return true;
#else
  const auto v4 = readFile("/proc/net/route");
  const auto v6 = readFile("/proc/net/ipv6_route");
  if (!v4 && !v6) return true;  // no routing tables to read on this platform
  return hasDefaultRoute(v4.value_or(""), v6.value_or(""));
#endif
}

void forceReachable(std::optional<bool> answer) { forced() = answer; }

}  // namespace engine::net
