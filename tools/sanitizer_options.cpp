// Linked into every program of a sanitized build (FOOTBALL_SANITIZE): AddressSanitizer's
// defaults for this project. ASAN_OPTIONS in the environment still overrides them.
//
// intercept_tls_get_addr=0: the GL driver (Mesa, loaded at run time) keeps thread-local data
// that LeakSanitizer's exit-time scan of dynamic TLS can trip over, in some memory layouts, and
// crash ("Tracer caught signal 11 ... DTLS"), which fails the run. Leak checks stay on.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
