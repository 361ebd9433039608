// The per-instance data of the renderer's instanced draws (a model matrix and the like for each
// copy of a mesh), streamed from the CPU each frame into one buffer that is appended to without
// waiting for the GPU, as the flat draws' buffers are. Depends on GLES 3 (in the .cpp). Needs a
// current GL ES 3 context.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine::render {

class InstanceStream {
 public:
  InstanceStream() = default;
  InstanceStream(const InstanceStream&) = delete;
  InstanceStream& operator=(const InstanceStream&) = delete;

  // Makes the buffer; the context must be current.
  void create();
  // Frees the buffer; the context must be current.
  void shutdown();
  // A fresh buffer for the frame; the last frame's stays with the draws that read it.
  void beginFrame();

  // Copies `records` (each `columns` summed floats) to the buffer and points the attributes from
  // `firstLocation` on, one per column of that many floats, at it in the bound vertex array, one
  // record per instance. False, with nothing enabled, when the buffer cannot be written.
  bool bind(const std::vector<float>& records, std::initializer_list<int> columns, uint32_t firstLocation);
  // Turns off the attributes the last bind() turned on, in the bound vertex array.
  void unbind();

 private:
  uint32_t vbo_ = 0;
  size_t capacity_ = 64 * 1024;  // bytes
  size_t used_ = 0;
  uint32_t boundFirst_ = 0, boundCount_ = 0;
};

}  // namespace engine::render
