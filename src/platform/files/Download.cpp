// Downloads from the browser page (see Download.h).
#include "platform/files/Download.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The bytes are copied out of the module's memory into a Blob at once, so the game's buffer may
// go when this returns; the link's address is released once the browser has taken the file.
// 0 when the page took it, 1 when it has no document to click a link in.
// clang-format off
EM_JS(int, football_offer_download, (const char* name, const char* type, const uint8_t* bytes, int length), {
  if (typeof document === 'undefined') return 1;
  const blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type : UTF8ToString(type)});
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = UTF8ToString(name);
  a.style.display = 'none';
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
  return 0;
});
// clang-format on
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)
bool downloadsOffered() { return true; }

std::optional<std::string> offerDownload(const std::string& name, const std::string& mimeType,
                                         const std::vector<uint8_t>& bytes) {
  if (football_offer_download(name.c_str(), mimeType.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0) {
    return std::string("the page has no document to offer a download from");
  }
  return std::nullopt;
}
#else
bool downloadsOffered() { return false; }

std::optional<std::string> offerDownload(const std::string&, const std::string&, const std::vector<uint8_t>&) {
  return std::string("only a browser page takes downloads");
}
#endif

}  // namespace engine
