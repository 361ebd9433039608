// A reader of gettext's compiled catalogues (.mo files, as msgfmt writes them): the pairs of
// original and translated texts. Standard library only (no libintl), so every build of the game
// reads its catalogues the same way.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::lang {

// original (msgid; with a context "ctxt\x04id", as gettext stores it) -> translation (msgstr).
// The header entry (empty msgid) and entries with an empty translation are left out; of a plural
// entry the singular translation is kept.
using Messages = std::map<std::string, std::string, std::less<>>;

// The messages of a .mo image, in either byte order; nullopt (with the reason in `error`) when
// the bytes are not one: a wrong magic number, a revision other than 0, or a table or string
// that lies outside the bytes.
std::optional<Messages> readMo(std::string_view bytes, std::string* error);

}  // namespace engine::lang
