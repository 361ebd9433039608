// A clip made inside the running game (see InRunClip.h).
#include "platform/present/InRunClip.h"

#include "platform/core/World.h"
#include "platform/present/GifWriter.h"

namespace engine {

std::optional<std::string> makeClipInRun(World& world, const PictureFn& picture, const ClipPose& pose, std::vector<uint8_t>& gif,
                                         const ClipShape& shape) {
  gif.clear();
  if (!picture) return std::string("this build draws no pictures");
  if (!pose) return std::string("nothing to show");
  GifFrames frames;
  frames.width = shape.width;
  frames.height = shape.height;
  frames.delayCentiseconds = shape.frameCentiseconds;
  const bool wasMakingClip = world.makingClip();
  world.setMakingClip(true);
  std::optional<std::string> failed;
  for (int i = 0; i < shape.frames && !failed; ++i) {
    if (!pose(i * shape.frameCentiseconds / 100.0)) {
      failed = "nothing to show at frame " + std::to_string(i + 1);
      break;
    }
    std::vector<uint8_t> rgba;
    if (auto err = picture(world, shape.width, shape.height, rgba)) failed = "the picture failed: " + *err;
    else frames.rgba.push_back(std::move(rgba));
  }
  world.setMakingClip(wasMakingClip);
  if (failed) return failed;
  return encodeGif(frames, shape.maxBytes, gif);
}

}  // namespace engine
