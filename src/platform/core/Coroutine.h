// The standard coroutine types (std::coroutine_handle, std::suspend_always, ...). The C++
// library of the browser build's compiler (Emscripten 3.1 with libc++ 14) has them only as
// <experimental/coroutine>, in std::experimental, which that compiler also accepts for C++20
// coroutines; there the names are brought into std, so the engine spells them one way.
//
// Symmetric transfer (await_suspend returning the handle to resume next) needs tail calls,
// which WebAssembly as built here does not have: the browser build resumes the next
// coroutine from inside await_suspend instead (FOOTBALL_SYMMETRIC_TRANSFER is 0 there).
#pragma once

#if defined(__EMSCRIPTEN__)
#define FOOTBALL_SYMMETRIC_TRANSFER 0
#else
#define FOOTBALL_SYMMETRIC_TRANSFER 1
#endif

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
