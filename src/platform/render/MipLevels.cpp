// Mip levels on the CPU as llvmpipe's glGenerateMipmap makes them (see MipLevels.h).
//
// The driver draws each level with a bilinear blit: the texel x of a level w' wide samples the
// level above (w wide) at u = (x + 0.5) / w', which the sampler turns into the fixed-point
// position s = round(u * w * 256) - 128: texels s >> 8 and the next one (clamped to the edge),
// weight s & 255; each interpolation, along x first, then between the two rows along y, is
// rounded to the nearest (x86-64) or down (arm64), see LerpRounding.
#include "platform/render/MipLevels.h"

#include <algorithm>
#include <cstdlib>

namespace engine::render {

namespace {

struct Tap {
  int first = 0, second = 0;  // texels of the larger level
  int weight = 0;             // of `second`, in 1/256
};

// The driver computes u in single precision; its relative error stays within a few units in
// the last place. A sample whose exact position (in 1/256 of a texel) lies nearer to a half step
// than this share of its size could round either way.
constexpr double kUnsureShare = 1.0 / (1 << 21);

// The taps of each texel of a level `to` wide made from one `from` wide; false when a tap is
// unsure (see kUnsureShare).
bool taps(int from, int to, std::vector<Tap>& out) {
  out.resize(static_cast<size_t>(to));
  for (int x = 0; x < to; ++x) {
    // The position times 256, as the exact fraction num / to.
    const long long num = static_cast<long long>(2 * x + 1) * from * 128;
    const long long whole = num / to, rest = num % to;
    if (rest != 0) {
      const double fromHalf = std::abs(static_cast<double>(rest) / to - 0.5);
      if (fromHalf < static_cast<double>(num) / to * kUnsureShare) return false;
    }
    const long long s = whole + (2 * rest >= to ? 1 : 0) - 128;
    const int i = static_cast<int>(s >> 8);
    out[static_cast<size_t>(x)] = {std::clamp(i, 0, from - 1), std::clamp(i + 1, 0, from - 1), static_cast<int>(s & 255)};
  }
  return true;
}

int lerpNearest(int a, int b, int w) { return (a * (256 - w) + b * w + 128) >> 8; }
int lerpDown(int a, int b, int w) { return a + (((b - a) * w) >> 8); }

}  // namespace

std::optional<LerpRounding> llvmpipeRounding() {
#if defined(__x86_64__)
  return LerpRounding::Nearest;
#elif defined(__aarch64__)
  return LerpRounding::Down;
#else
  return std::nullopt;
#endif
}

std::optional<std::vector<MipLevel>> mipLevels(int width, int height, const uint8_t* rgba, LerpRounding rounding) {
  if (width < 1 || height < 1 || !rgba) return std::nullopt;
  std::vector<MipLevel> levels;
  const auto lerp = rounding == LerpRounding::Nearest ? lerpNearest : lerpDown;
  std::vector<Tap> tx, ty;
  const uint8_t* src = rgba;
  int w = width, h = height;
  while (w > 1 || h > 1) {
    MipLevel next;
    next.width = std::max(w / 2, 1);
    next.height = std::max(h / 2, 1);
    if (!taps(w, next.width, tx) || !taps(h, next.height, ty)) return std::nullopt;
    next.rgba.resize(static_cast<size_t>(next.width) * static_cast<size_t>(next.height) * 4);
    const auto texel = [&](int x, int y) {
      return src + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    };
    uint8_t* out = next.rgba.data();
    for (const Tap& row : ty) {
      for (const Tap& col : tx) {
        const uint8_t* a = texel(col.first, row.first);
        const uint8_t* b = texel(col.second, row.first);
        const uint8_t* c = texel(col.first, row.second);
        const uint8_t* d = texel(col.second, row.second);
        for (int ch = 0; ch < 4; ++ch) {
          const int lower = lerp(a[ch], b[ch], col.weight), upper = lerp(c[ch], d[ch], col.weight);
          *out++ = static_cast<uint8_t>(lerp(lower, upper, row.weight));
        }
      }
    }
    levels.push_back(std::move(next));
    src = levels.back().rgba.data();
    w = levels.back().width;
    h = levels.back().height;
  }
  return levels;
}

}  // namespace engine::render
