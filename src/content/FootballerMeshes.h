// Generated low-poly footballers: the body shapes, the part meshes (head, hair, torso in a kit,
// shorts, arms, legs in socks, boots, hands or keeper's gloves, the shirt number) and the layout
// of the parts under one root. Pure functions, no GL; built from the engine's mesh building
// blocks (platform/render/MeshGen.h).
//
// Conventions: a figure stands on y = 0 and faces +Z; its right is +X. Every part mesh has its
// origin at the part's joint (the hip for a thigh, the knee for a shin, the neck for the head),
// so a part turns about its joint; limbs hang along -Y from it. Parts are drawn in one colour
// each (the renderer's colour); the head's eyes and brows are dark vertex colours (draw the head
// with Material::vertexColors), every other part mesh is white.
//
// Mesh names, registered by registerFootballerMeshes():
//   "footballer <shape> <part>"  part: torso, shorts, upper arm, forearm, hand, glove, thigh,
//                                shin, boot, head, hair short, hair mohawk, hair long
//   "footballer number <n>"      n = 0..99: the digits, 1 m high, in the XY plane centred on the
//                                origin, readable from -Z (the back of a figure facing +Z)
//
// For many figures at once (a crowd): makeFootballerMesh bakes one figure, standing in its rest
// pose, into one mesh painted in its colours (vertex colours): append many of them with
// appendMesh into one mesh and draw it with one renderer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderTypes.h"

namespace game::figure {

// The sizes of one body shape, in metres.
struct BodyShape {
  std::string name;
  float thigh = 0.43f, shin = 0.41f, ankle = 0.07f;  // hip to knee, knee to ankle, ankle to sole
  float hipHalf = 0.1f;                              // half the distance between the hips
  float torso = 0.46f;                               // waist to the top of the shoulders
  float shoulderHalf = 0.2f;                         // half the distance between the shoulders
  float chestHalf = 0.19f, chestDepth = 0.12f;       // half width and half depth of the chest
  float waistHalf = 0.15f, waistDepth = 0.1f;
  float upperArm = 0.29f, forearm = 0.26f;
  float armRadius = 0.05f, forearmRadius = 0.042f;
  float thighRadius = 0.075f, shinRadius = 0.055f;
  float headRadius = 0.112f, neck = 0.06f;

  float hipHeight() const { return ankle + shin + thigh; }
  // The figure's height from the soles to the top of the head (without hair).
  float height() const;
};

// The shapes: "slim", "regular", "stocky" and "tall".
const std::vector<BodyShape>& bodyShapes();
// The shape of that name; an unknown name gives "regular".
const BodyShape& bodyShape(std::string_view name);
// The shape for a build factor (the width of a character, 1 = regular): below 0.95 slim, from
// 1.06 stocky, else regular.
std::string_view shapeForBuild(float build);

// The hair styles: "short", "mohawk", "long"; "bald" has no hair part.
bool isHairStyle(std::string_view style);

// What a part is painted in.
enum class Paint { Kit, Shorts, Socks, Skin, Hair, Boots, Gloves, Number };

// One part of a figure: its name, its parent (an index into the same list, -1 for the root of
// the parts), where its joint sits in the parent's space in the rest pose, its mesh and paint.
struct PartPlan {
  std::string name;  // "Shorts" (the pelvis), "Shirt" (the torso), "Head", "Hair", "Number", "Upper Arm L", ...
  int parent = -1;
  glm::vec3 at{0.0f};
  glm::vec3 rest{0.0f};   // rest-pose Euler angles in degrees (as the engine's transforms)
  glm::vec3 scale{1.0f};  // only leaf parts are scaled
  std::string mesh;
  Paint paint = Paint::Kit;
};

struct FigureStyle {
  std::string hairStyle = "short";
  int number = 10;      // 0..99 on the back; outside: no number
  bool keeper = false;  // gloves instead of hands
};

// The parts of a figure of that shape and style, parents before children; the first is the
// pelvis (the root of the parts). Left parts end in " L", right ones in " R".
std::vector<PartPlan> footballerParts(const BodyShape& shape, const FigureStyle& style);

// A figure's colours (linear RGBA).
struct FigureColours {
  glm::vec4 kit{0.85f, 0.18f, 0.18f, 1.0f};
  glm::vec4 shorts{0.98f, 0.98f, 0.98f, 1.0f};
  glm::vec4 socks{0.85f, 0.18f, 0.18f, 1.0f};
  glm::vec4 skin{0.88f, 0.67f, 0.41f, 1.0f};
  glm::vec4 hair{0.24f, 0.15f, 0.14f, 1.0f};
  glm::vec4 boots{0.1f, 0.1f, 0.12f, 1.0f};
  glm::vec4 gloves{0.99f, 0.85f, 0.2f, 1.0f};
  glm::vec4 number{1.0f, 1.0f, 1.0f, 1.0f};

  const glm::vec4& of(Paint p) const;
};
// A number colour that reads on the kit: white on a dark kit, a dark navy on a light one.
glm::vec4 numberColourOn(const glm::vec4& kit);

// The mesh names (see the top of this file).
std::string partMeshName(std::string_view shape, std::string_view part);
std::string numberMeshName(int number);
// A part's mesh by its part word ("torso", "hair mohawk", ...) for a shape; empty for an unknown
// word.
engine::render::MeshData makePartMesh(const BodyShape& shape, std::string_view part);
// The number's digits (see the top of this file); empty outside 0..99.
engine::render::MeshData makeNumberMesh(int number);

// One whole figure in its rest pose, painted in `colours` as vertex colours, standing on y = 0
// facing +Z.
engine::render::MeshData makeFootballerMesh(const BodyShape& shape, const FigureStyle& style, const FigureColours& colours);
// Appends `src` to `dst`, moved by `transform` (normals turned with it), its vertex colours
// multiplied by `tint` (white where `src` has none).
void appendMesh(engine::render::MeshData& dst, const engine::render::MeshData& src, const glm::mat4& transform,
                const glm::vec4& tint = glm::vec4(1.0f));

// Adds every part mesh of every shape and the numbers to the engine's mesh names.
void registerFootballerMeshes();

}  // namespace game::figure
