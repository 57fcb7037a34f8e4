// TagRegistry: the tags some code reacts to.
//
// Trigger reactions go by tag ("Spike", "Sauce", ...), so a misspelt tag in a content file is a
// hole in play that nothing else would notice. Every room that compares tags registers the ones
// it reacts to, next to the code that does, the way components register:
//
//     MAKIRUN_TAGS("Spike", "Fall")   // in Piece.cpp, at global scope
//
// The engine registers its own ("Untagged", "MainCamera"). The content loader refuses any other
// tag, and names the nearest known one as a hint.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TagRegistry {
public:
    static bool Register(std::initializer_list<const char*> tags);
    static bool IsKnown(std::string_view tag);
    static std::vector<std::string> All();  // sorted
    // The known tag closest in spelling, or "" when none is close enough to be the one meant.
    static std::string Nearest(std::string_view tag);
    // The fault text for an unknown tag, with the hint when there is one.
    static std::string Unknown(std::string_view tag);
};

}  // namespace engine

#define MAKIRUN_TAG_CONCAT_INNER(a, b) a##b
#define MAKIRUN_TAG_CONCAT(a, b) MAKIRUN_TAG_CONCAT_INNER(a, b)
#define MAKIRUN_TAGS(...)                                                               \
    [[maybe_unused]] static const bool MAKIRUN_TAG_CONCAT(makirun_tags_, __COUNTER__) = \
        ::engine::TagRegistry::Register({__VA_ARGS__});
