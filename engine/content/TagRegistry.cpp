#include "engine/content/TagRegistry.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace engine {

namespace {
std::set<std::string, std::less<>>& Tags() {
    static std::set<std::string, std::less<>> t{"Untagged", "MainCamera"};
    return t;
}

// Edits to turn a into b, a swap of neighbours counting as one ("Spkie" is one slip from "Spike").
size_t Distance(std::string_view a, std::string_view b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

bool TagRegistry::Register(std::initializer_list<const char*> tags) {
    for (const char* t : tags) Tags().insert(t);
    return true;
}

bool TagRegistry::IsKnown(std::string_view tag) {
    return Tags().count(tag) > 0;
}

std::vector<std::string> TagRegistry::All() {
    return {Tags().begin(), Tags().end()};
}

std::string TagRegistry::Nearest(std::string_view tag) {
    std::string best;
    size_t bestDistance = 0;
    const std::string lower = Lower(tag);
    for (const auto& known : Tags()) {
        // Case slips count as nothing: "spike" means "Spike".
        const size_t d = Distance(lower, Lower(known));
        if (best.empty() || d < bestDistance) {
            best = known;
            bestDistance = d;
        }
    }
    // Past a third of the word it is another word, not a slip of this one.
    const size_t limit = std::max<size_t>(1, std::max(tag.size(), best.size()) / 3);
    return bestDistance <= limit ? best : std::string();
}

std::string TagRegistry::Unknown(std::string_view tag) {
    const std::string near = Nearest(tag);
    if (!near.empty()) return fmt::format("unknown tag \"{}\" (did you mean \"{}\"?)", tag, near);
    return fmt::format("unknown tag \"{}\" (known tags: {})", tag, fmt::join(All(), ", "));
}

}  // namespace engine
