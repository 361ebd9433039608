// A block of a stadium's stand with its crowd: rows of seats rising away from the pitch and a
// spectator on most seats, the seats one mesh with vertex colours and the spectators one
// spectator mesh drawn once per seat taken, so a stand costs three draws however many people it
// holds. The spectators sway gently, all the time; a cheer (the trigger
// "human1anim" on the Animator of the same object, which the kick controller fires on every
// Human, or cheer()) makes them jump with their arms up for `cheerSeconds`. With the player's
// reduced motion (Settings.h) nobody sways or jumps: a cheer only raises the arms.
//
// Geometry, in the object's local space (metres, before the transform, which should not scale):
// the stand is `width` wide along X, centred on the origin; the front wall (`frontHeight`)
// stands on the ground at z = 0 and the rows rise towards +Z; the spectators face -Z, towards
// the pitch. Rotate the object so that its -Z points at the pitch.
//
// Drawing: the seats (boards, rows, back wall) are a still mesh on a child "Seats" made at
// start; the MeshRenderer on the same object (added if missing) draws the spectators: one
// spectator mesh drawn once per spectator (a figure mesh, platform/render/Figures.h), each copy
// with its feet, colours and the numbers of its pose, which are worked out just before a drawn
// frame, so headless runs pay nothing for them; in a run that
// will draw no frame (World::framesDrawn) the objects and renderers are made without meshes, and
// the crowd neither keeps its clock nor follows its animator's cheers (cheer() still marks one), and
// the spectators are placed only when asked for (spectatorPositions). The
// crowd draws its shirts, gaps and rhythms from its own generator seeded with `seed`, never
// from the World's, so a run's random sequence is the same with or without a crowd.
// Depends on the engine core, the animator and MeshRenderer; no GL.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderTypes.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class CrowdStand : public engine::Component {
  ENGINE_COMPONENT(CrowdStand)
 public:
  float width = 40.0f;                               // metres along local X
  int rows = 12;                                     // rows of seats, rising towards local +Z
  float rowDepth = 0.85f;                            // metres from a row to the next one back
  float rowRise = 0.5f;                              // metres from a row to the next one up
  float frontHeight = 1.2f;                          // the hoarding in front of the first row
  float seatWidth = 0.7f;                            // metres from one place to the next along a row
  float fill = 0.8f;                                 // share of the places taken, 0..1
  float swayShare = 0.35f;                           // share of the spectators who sway between cheers, 0..1
  int seed = 1;                                      // seeds the crowd's own random draws
  glm::vec4 standColor{0.23f, 0.29f, 0.37f, 1.0f};   // seats; the risers and the back wall are darker
  glm::vec4 hoardingColor{0.1f, 0.3f, 0.65f, 1.0f};  // boards along the front, every other one white
  glm::vec4 teamColor{0.1f, 0.3f, 0.65f, 1.0f};      // about half of the shirts
  float swayAmplitude = 0.06f;                       // metres sideways at head height
  float jumpHeight = 0.35f;                          // metres of a cheer's hops
  float cheerSeconds = 2.4f;                         // how long a cheer lasts

  void reflect(engine::Reflector& r) override;
  void start() override;
  void update() override;

  // Starts a cheer now (or starts it again).
  void cheer();
  bool cheering() const { return cheerAt_ >= 0.0f; }
  // Paints the seats (and the darker structure) in a new colour from the next drawn frame on.
  void setStandColor(const glm::vec4& color);

  // The spectators' feet at rest, in world space (built at start).
  std::vector<glm::vec3> spectatorPositions() const;
  size_t spectatorCount() const { return spectators().size(); }
  // Writes the pose of the current moment into the figures of `mesh` (the swaying spectators',
  // on this object); whether it changed. writeStillPose does the same for the others' (the
  // child "Still Crowd").
  bool writePose(engine::render::MeshData& mesh);
  bool writeStillPose(engine::render::MeshData& mesh);

 private:
  // Makes the children "Seats" and "Still Crowd" with their renderers and hooks the pose writers
  // up; `meshes` (the swaying spectators, the still ones, the seats) are given to the renderers
  // when there are any.
  void makeRenderers(std::array<engine::render::MeshData, 3>* meshes);

  struct Spectator {
    glm::vec3 feet{0.0f};  // local
    float phase = 0.0f;    // of the sway, radians
    float delay = 0.0f;    // seconds before this one jumps in a cheer
    uint32_t figure = 0;   // its copy in its mesh's figures
    bool sways = false;    // in the swaying mesh, else in the still one
  };
  struct Group {  // the swaying spectators (0) or the still ones (1)
    size_t figures = 0;
    float posedAt = -1.0f;
    bool restPosed = false;  // the mesh holds the rest pose of its last write
  };
  // The spectator figure: four quads (torso, head, arms) around the feet, with their slots.
  static engine::render::MeshData spectatorFigure();
  // Writes the pose of `s` into its copy `f`: swayed `sway` metres at the figure's height,
  // lifted `hop` metres, the arms raised by `arms` (0 folded .. 1 up).
  static void pose(const Spectator& s, float sway, float hop, float arms, engine::render::Figure& f);
  bool writeGroup(int group, engine::render::MeshData& mesh);
  // The spectators in their places, drawn from the crowd's own generator the first time they
  // are needed: at start in a run that draws, else when first asked for.
  const std::vector<Spectator>& spectators() const;
  std::vector<Spectator>& spectators();

  mutable std::vector<Spectator> spectators_;
  mutable bool placed_ = false;              // spectators_ holds the places
  engine::Ref<engine::MeshRenderer> seats_;  // the child "Seats": boards, rows, back wall
  std::vector<float> structureShade_;        // per seats vertex: times standColor, or kept (< 0)
  float clock_ = 0.0f;                       // unscaled seconds since start
  float cheerAt_ = -1.0f;                    // clock_ when the cheer began, < 0 when none
  bool animatorCheering_ = false;
  float animatorStateTime_ = 0.0f;
  std::array<Group, 2> groups_;
};

}  // namespace game
