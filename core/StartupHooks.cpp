#include "core/StartupHooks.h"

#include <array>

namespace Zanfor {

namespace {
std::array<std::function<void()>, static_cast<size_t>(StartupHooks::Step::Count)>& Steps() {
    static std::array<std::function<void()>, static_cast<size_t>(StartupHooks::Step::Count)> steps;
    return steps;
}
}  // namespace

void StartupHooks::Set(Step step, std::function<void()> fn) {
    Steps()[static_cast<size_t>(step)] = std::move(fn);
}

void StartupHooks::Run(Step step) {
    if (auto& fn = Steps()[static_cast<size_t>(step)]) fn();
}

}  // namespace Zanfor
