// What the renderer counts as it draws (Renderer::stats()). Plain data.
#pragma once

#include <cstdint>

namespace engine::render {

// Counters of the last frame, and of the renderer's lifetime where noted.
struct RenderStats {
  int drawCalls = 0;
  int instancedItems = 0;  // items drawn together with others of their mesh (and material) in one draw
  int mergedItems = 0;    // opaque items drawn in still batches (mergeStill)
  int batchRebuilds = 0;  // still batches whose vertices were rebuilt this frame
  int layerItems = 0;     // opaque items that came from the still layer (reuseStillLayer)
  int layerRebuilds = 0;  // 1 when the still layer was drawn anew this frame
  int wholeUi = 0;        // 1 when the UI was drawn over the whole screen this frame (redrawChanged)
  int redrawnAreas = 0;   // rectangles redrawn in the kept frame this frame (0: drawn whole)
  int64_t redrawnPixels = 0;  // pixels of the screen drawn this frame
  int64_t triangles = 0;  // sent in this frame's draws, shadow map included
  int shadowCasters = 0;
  int culled = 0;              // meshes outside the view, not drawn
  int textRasterizations = 0;  // lifetime total
  int cachedTexts = 0;
};

}  // namespace engine::render
