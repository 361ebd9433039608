// A clip made inside the running game, where no second process can play the run again (a
// browser, a playback): the game poses each moment of the clip (SceneManager's ClipPose), the
// picture of each is drawn at once off the screen, and the frames are encoded as a GIF.
// Depends on the World, the GIF writer and the scene manager's clip types.
//
// The frames are all drawn within the call, so the game's state between them is what the pose
// sets and nothing else: no frame of the game runs in between. The world makes a clip while it
// runs (World::makingClip), so the windows over the scene are not drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/SceneManager.h"

namespace engine {

class World;

// The shape of a shared clip: 3 s at 10 frames a second, 240 x 400, at most 2 MiB.
struct ClipShape {
  int frames = 30;
  int width = 240, height = 400;
  int frameCentiseconds = 10;  // the time between two frames, in the clip and on screen
  std::uintmax_t maxBytes = 2u << 20;
};
inline constexpr ClipShape kSharedClip{};

// Draws the world's picture at w x h into RGBA8 (rows top first); an error text when it cannot.
using PictureFn = std::function<std::optional<std::string>(World&, int width, int height, std::vector<uint8_t>& rgba)>;

// Poses and draws each frame of `shape` (frame i at i x frameCentiseconds / 100 s into the
// clip), then encodes them into `gif`; an error text when there is no picture function, the
// pose shows nothing, a picture fails or the encoder refuses.
std::optional<std::string> makeClipInRun(World& world, const PictureFn& picture, const ClipPose& pose, std::vector<uint8_t>& gif,
                                         const ClipShape& shape = kSharedClip);

}  // namespace engine
