/*
 * Appends one text line per moving body and frame to a file: frame number, object name, position,
 * rotation, velocity and angular velocity. Inactive objects and disabled or kinematic bodies are
 * left out. If the file did not open, frame() does nothing and close() returns false.
 */
#include "platform/runner/BodyTrace.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

void put(std::string& line, float value) {
  char buf[32];
  // %a prints the float in hexadecimal without rounding: 0.5 becomes 0x1p-1.
  std::snprintf(buf, sizeof buf, " %a", static_cast<double>(value));
  line += buf;
}

void put(std::string& line, const char* label, glm::vec3 v) {
  line += ' ';
  line += label;
  put(line, v.x);
  put(line, v.y);
  put(line, v.z);
}

}  // namespace

BodyTrace::BodyTrace(const std::filesystem::path& file) : out_(std::fopen(file.c_str(), "wb")) {}

void BodyTrace::frame(const World& world) {
  if (!out_) return;
  ++frame_;
  std::string line;
  for (const auto& object : world.objects()) {
    if (!object || !object->activeInHierarchy()) continue;
    const Rigidbody* body = object->getComponent<Rigidbody>();
    if (!body || !body->enabled() || body->isKinematic) continue;
    line = std::to_string(frame_) + ' ' + object->name();
    put(line, "p", body->position());
    const glm::quat q = body->transform().rotation();
    line += " q";
    put(line, q.x);
    put(line, q.y);
    put(line, q.z);
    put(line, q.w);
    put(line, "v", body->velocity());
    put(line, "w", body->angularVelocity());
    line += '\n';
    // One short write marks the whole trace as failed, which close() reports.
    if (std::fwrite(line.data(), 1, line.size(), out_.get()) != line.size()) failed_ = true;
  }
}

bool BodyTrace::close() {
  if (!out_) return false;
  // Flushed before closing so that buffered data that cannot be written still counts as a failure.
  bool good = !failed_ && std::fflush(out_.get()) == 0;
  out_.reset();
  return good;
}

}  // namespace engine
