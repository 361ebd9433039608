// Animated GIFs with giflib (see GifWriter.h).
#include "platform/present/GifWriter.h"

#include <fstream>
#include <system_error>

#if FOOTBALL_HAVE_GIFLIB
#include <gif_lib.h>
#endif

namespace engine {

#if FOOTBALL_HAVE_GIFLIB
namespace {

constexpr int kReds = 6, kGreens = 7, kBlues = 6;

int level(uint8_t value, int levels) { return (value * (levels - 1) + 127) / 255; }

// giflib's output: appended to the vector that UserData names.
int appendBytes(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + length);
  return length;
}

}  // namespace
#endif

std::optional<std::string> encodeGif(const GifFrames& frames, std::uintmax_t maxBytes, std::vector<uint8_t>& out) {
  out.clear();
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
  GifFileType* gif = EGifOpen(&out, appendBytes, &err);
  if (!gif) return std::string("giflib cannot start: ") + GifErrorString(err);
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
  if (!ok || closed != GIF_OK) {
    out.clear();
    return "giflib could not encode the frames";
  }
  if (out.size() > maxBytes) {
    out.clear();
    return "the picture came out larger than " + std::to_string(maxBytes / 1024) + " KiB";
  }
  return std::nullopt;
#else
  (void)maxBytes;
  return std::string("this build writes no GIF pictures");
#endif
}

std::optional<std::string> writePictureFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(file, ec);
      return "cannot write " + file.string();
    }
  }
  // A picture to share is for anyone to read.
  using std::filesystem::perms;
  std::filesystem::permissions(file, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read, ec);
  return std::nullopt;
}

std::optional<std::string> writeGif(const GifFrames& frames, const std::filesystem::path& file, std::uintmax_t maxBytes) {
  std::vector<uint8_t> bytes;
  if (auto err = encodeGif(frames, maxBytes, bytes)) return err;
  return writePictureFile(file, bytes);
}

}  // namespace engine
