// The names of the renderer's shadow modes in the names of tests run once per mode.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/render/Renderer.h"

namespace testing_support {

inline std::string shadowModeName(const ::testing::TestParamInfo<engine::render::ShadowMode>& mode) {
  switch (mode.param) {
    case engine::render::ShadowMode::None: return "NoShadows";
    case engine::render::ShadowMode::Blob: return "BlobShadows";
    case engine::render::ShadowMode::Map: return "ShadowMap";
    default: return "Auto";
  }
}

}  // namespace testing_support
