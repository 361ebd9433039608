// Animated GIFs with giflib (see GifWriter.h).
#include "platform/present/GifWriter.h"

#include <system_error>

#if FOOTBALL_HAVE_GIFLIB
#include <gif_lib.h>
#endif

namespace engine {

#if FOOTBALL_HAVE_GIFLIB
namespace {

constexpr int kReds = 6, kGreens = 7, kBlues = 6;

int level(uint8_t value, int levels) { return (value * (levels - 1) + 127) / 255; }

}  // namespace
#endif

std::optional<std::string> writeGif(const GifFrames& frames, const std::filesystem::path& file, std::uintmax_t maxBytes) {
  if (frames.rgba.empty() || frames.width <= 0 || frames.height <= 0) return "no frames to write";
  const size_t bytes = static_cast<size_t>(frames.width) * static_cast<size_t>(frames.height) * 4;
  for (const auto& f : frames.rgba) {
    if (f.size() != bytes) return "a frame of the wrong size";
  }
#if FOOTBALL_HAVE_GIFLIB
  GifColorType colours[256] = {};
  for (int r = 0; r < kReds; ++r)
    for (int g = 0; g < kGreens; ++g)
      for (int b = 0; b < kBlues; ++b) {
        GifColorType& c = colours[(r * kGreens + g) * kBlues + b];
        c.Red = static_cast<GifByteType>(r * 255 / (kReds - 1));
        c.Green = static_cast<GifByteType>(g * 255 / (kGreens - 1));
        c.Blue = static_cast<GifByteType>(b * 255 / (kBlues - 1));
      }
  int err = 0;
  GifFileType* gif = EGifOpenFileName(file.string().c_str(), false, &err);
  if (!gif) return "cannot write " + file.string() + ": " + GifErrorString(err);
  ColorMapObject* map = GifMakeMapObject(256, colours);
  EGifSetGifVersion(gif, true);
  bool ok = map && EGifPutScreenDesc(gif, frames.width, frames.height, 8, 0, map) == GIF_OK;
  // Loop for ever (the application extension browsers read).
  static const GifByteType kLoopName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kLoopForever[] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(gif, sizeof kLoopName, kLoopName) == GIF_OK &&
       EGifPutExtensionBlock(gif, sizeof kLoopForever, kLoopForever) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
  std::vector<GifPixelType> line(static_cast<size_t>(frames.width));
  for (const auto& f : frames.rgba) {
    if (!ok) break;
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, frames.delayCentiseconds, NO_TRANSPARENT_COLOR};
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
         EGifPutImageDesc(gif, 0, 0, frames.width, frames.height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < frames.height; ++y) {
      const uint8_t* p = f.data() + static_cast<size_t>(y) * static_cast<size_t>(frames.width) * 4;
      for (int x = 0; x < frames.width; ++x, p += 4) {
        line[static_cast<size_t>(x)] =
            static_cast<GifPixelType>((level(p[0], kReds) * kGreens + level(p[1], kGreens)) * kBlues + level(p[2], kBlues));
      }
      ok = EGifPutLine(gif, line.data(), frames.width) == GIF_OK;
    }
  }
  const int closed = EGifCloseFile(gif, &err);
  if (map) GifFreeMapObject(map);
  std::error_code ec;
  if (!ok || closed != GIF_OK) {
    std::filesystem::remove(file, ec);
    return "cannot write " + file.string();
  }
  // giflib makes the file for its owner alone; a picture to share is for anyone to read.
  using std::filesystem::perms;
  std::filesystem::permissions(file, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read, ec);
  if (std::filesystem::file_size(file, ec) > maxBytes) {
    std::filesystem::remove(file, ec);
    return "the picture came out larger than " + std::to_string(maxBytes / 1024) + " KiB";
  }
  return std::nullopt;
#else
  (void)file;
  (void)maxBytes;
  return std::string("this build writes no GIF pictures");
#endif
}

}  // namespace engine
