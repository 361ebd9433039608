// Handing a file the game made to the player of a browser page as a download (the page makes a
// Blob of the bytes and clicks a link to it; the browser saves it in its downloads folder or
// asks where). Outside a browser there is no page: offerDownload says so and does nothing.
// Depends on Emscripten's EM_JS in the browser build only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Whether this build runs in a browser page, where offerDownload can work.
bool downloadsOffered();
// Offers `bytes` as the file `name` of type `mimeType`; an error text when it cannot.
std::optional<std::string> offerDownload(const std::string& name, const std::string& mimeType, const std::vector<uint8_t>& bytes);

}  // namespace engine
