// HeadlessRunner: plays a script frame by frame at its fixed step and writes dumps.
#pragma once

#include "app/Options.h"
#include "app/Script.h"

namespace makirun {

class HeadlessRunner {
public:
    // Exit code: 0 done, 1 a step failed (waitFor timed out), 2 a bad step.
    static int Run(const Options& o, const Script& script);
};

}  // namespace makirun
