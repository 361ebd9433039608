// Libraries opened when first needed: a function found by name works; a library or a function
// that is not there is a reason, not a crash.

#include <gtest/gtest.h>

#include "platform/files/SharedLibrary.h"

using engine::SharedLibrary;

namespace {

#if defined(__linux__) && !defined(__ANDROID__)
constexpr const char* kLibc = "libc.so.6";  // there on every Linux desktop, already loaded
#endif

TEST(SharedLibrary, AFoundFunctionIsTheLibrarysOwn) {
#if defined(__linux__) && !defined(__ANDROID__)
  SharedLibrary lib(kLibc);
  ASSERT_TRUE(lib.loaded()) << lib.error();
  size_t (*length)(const char*) = nullptr;
  ASSERT_TRUE(lib.find("strlen", length)) << lib.error();
  EXPECT_EQ(length("twelve chars"), 12u);
#else
  GTEST_SKIP() << "names a desktop Linux library";
#endif
}

TEST(SharedLibrary, WhatIsMissingIsNamedInTheError) {
  struct Case {
    const char* library;
    const char* symbol;
    bool loads;
    const char* named;  // what the error must name
  };
  const Case cases[] = {
    {"libno-such-library-here.so.9", "anything", false, "libno-such-library-here.so.9"},
#if defined(__linux__) && !defined(__ANDROID__)
    {kLibc, "no_such_function_in_libc", true, "no_such_function_in_libc"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    SharedLibrary lib(c.library);
    EXPECT_EQ(lib.loaded(), c.loads);
    void (*f)() = reinterpret_cast<void (*)()>(1);
    EXPECT_FALSE(lib.find(c.symbol, f));
    EXPECT_EQ(f, nullptr);
    EXPECT_NE(lib.error().find(c.named), std::string::npos) << lib.error();
  }
}

}  // namespace
