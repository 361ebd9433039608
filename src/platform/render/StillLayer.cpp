// The renderer's still layer (see StillLayer.h).
#include "platform/render/StillLayer.h"

#include <string>

#include <GLES3/gl3.h>

#include "platform/log/Log.h"

namespace engine::render {

bool StillLayer::shows(const FrameDesc& frame, const Letterbox& box, const std::vector<const DrawItem*>& still) const {
  bool same = valid_ && width_ == box.width && height_ == box.height && camera_ == frame.camera && sky_ == frame.sky &&
              lightDir_ == frame.lightDir && lightColor_ == frame.lightColor && lightIntensity_ == frame.lightIntensity &&
              ambient_ == frame.ambient && items_.size() == still.size();
  for (size_t i = 0; same && i < still.size(); ++i)
    same = items_[i] == *still[i] && versions_[i] == meshes_.at(still[i]->mesh).version;
  return same;
}

bool StillLayer::begin(const FrameDesc& frame, const Letterbox& box, uint32_t target) {
  if (width_ != box.width || height_ != box.height || !fbo_) {
    if (!fbo_) {
      glGenFramebuffers(1, &fbo_);
      glGenRenderbuffers(1, &color_);
      glGenRenderbuffers(1, &depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, box.width, box.height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, box.width, box.height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    width_ = box.width;
    height_ = box.height;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, target);
      engine::warn("renderer: the still layer's framebuffer is incomplete; frames are drawn whole");
      failed_ = true;
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(frame.sky.r, frame.sky.g, frame.sky.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  return true;
}

void StillLayer::remember(const FrameDesc& frame, const std::vector<const DrawItem*>& still) {
  items_.clear();
  versions_.clear();
  for (const DrawItem* d : still) {
    items_.push_back(*d);
    versions_.push_back(meshes_.at(d->mesh).version);
  }
  camera_ = frame.camera;
  sky_ = frame.sky;
  lightDir_ = frame.lightDir;
  lightColor_ = frame.lightColor;
  lightIntensity_ = frame.lightIntensity;
  ambient_ = frame.ambient;
  valid_ = true;
}

bool StillLayer::copyInto(const Letterbox& box, uint32_t target) {
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, width_, height_, box.x, box.y, box.x + width_, box.y + height_,
                    GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
  const GLenum err = glGetError();
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(box.x, box.y, box.width, box.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(box.x, box.y, box.width, box.height);
  if (err != GL_NO_ERROR) {
    engine::warn("renderer: this target refuses the still layer's copy (GL error " + std::to_string(err) +
                 "); frames are drawn whole");
    failed_ = true;
    valid_ = false;
    return false;
  }
  return true;
}

void StillLayer::shutdown() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
  valid_ = failed_ = false;
  camera_ = {};
  sky_ = glm::vec4(0.0f);
  lightDir_ = lightColor_ = ambient_ = glm::vec3(0.0f);
  lightIntensity_ = 0.0f;
  items_.clear();
  versions_.clear();
}

}  // namespace engine::render
