// What follows a commit of the preference store (see StoreFlush.h).
#include "platform/store/StoreFlush.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// clang-format off
EM_JS(void, football_flush_store, (), {
  if (Module.flushStore) Module.flushStore();
});
// clang-format on
#endif

namespace engine {

void flushCommittedStore() {
#if defined(__EMSCRIPTEN__)
  football_flush_store();
#endif
}

}  // namespace engine
