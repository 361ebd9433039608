// The kick as the kicking camera sees it, whichever camera is showing. The drag kick turns
// screen points into world points through a camera (docs/kick.md); its strength and angle are
// tuned to the kicking camera's view. Seen from another camera (the high "Camera One" of the
// camera button) the same aim covers other pixels, so the points of a drag are carried over
// into the kicking camera's view before the kick uses them: a drag aimed at the goal does what
// the drag aimed at the goal does in the kicking view. Depends on the engine's camera maths.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/camera/CameraMath.h"

namespace game::kick {

// Where drags are aimed, from the ball: the centre of the goal mouth as every level places it,
// 18 m ahead of the ball and 1.1 m above its centre (1.2 m above the grass).
inline constexpr glm::vec3 kAimFromBall{0.0f, 1.1f, 18.0f};

// The screen point `p` of the `showing` camera's view as a point of the `kicking` camera's
// view: the drag is moved and scaled, across and up separately, so that the ball and the aim
// point (`ball` + kAimFromBall) stand where the kicking camera sees them. Both cameras look
// down the pitch, unturned about their forward axis. `p` itself when the two are the same
// camera; an axis on which the showing view puts the two points at one place is only moved.
glm::vec2 toKickingView(const engine::CameraParams& showing, const engine::CameraParams& kicking, const glm::vec3& ball,
                        glm::vec2 p);

}  // namespace game::kick
