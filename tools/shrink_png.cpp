// Scales a PNG down to a given size (box-filtered) and writes it as an opaque RGB PNG: the
// level preview pictures, five bits a channel, that scripts/previews makes from full-screen screenshots.
// Usage: shrink_png IN.png OUT.png WIDTH HEIGHT. Depends on the stb headers only.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: shrink_png IN.png OUT.png WIDTH HEIGHT\n");
    return 2;
  }
  const int outW = std::atoi(argv[3]), outH = std::atoi(argv[4]);
  int w = 0, h = 0, n = 0;
  unsigned char* in = stbi_load(argv[1], &w, &h, &n, 3);
  if (!in || outW <= 0 || outH <= 0) {
    std::fprintf(stderr, "shrink_png: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<unsigned char> out(static_cast<size_t>(outW) * static_cast<size_t>(outH) * 3);
  stbir_resize_uint8(in, w, h, 0, out.data(), outW, outH, 0, 3);
  stbi_image_free(in);
  // Five bits a channel: invisible at this size, and the file shrinks by half.
  for (unsigned char& c : out) c = static_cast<unsigned char>(std::min(255, (c + 4) / 8 * 8));
  stbi_write_png_compression_level = 9;
  if (!stbi_write_png(argv[2], outW, outH, 3, out.data(), outW * 3)) {
    std::fprintf(stderr, "shrink_png: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
