// The compiled catalogues built into the program: each po/<code>.po, compiled by msgfmt when the
// game is built and embedded as bytes (cmake/EmbedCatalogues.cmake writes the definition), so
// the desktop, browser and arm64 builds carry them without files to find at run time.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine::lang {

struct EmbeddedCatalogue {
  std::string_view code;   // "de", "pt_BR"
  std::string_view bytes;  // the .mo image
};

// Every catalogue the build compiled, in the order of the po/ folder's listing.
const std::vector<EmbeddedCatalogue>& embeddedCatalogues();

}  // namespace engine::lang
