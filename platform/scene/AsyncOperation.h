// AsyncOperation: the progress of a scene load or unload that finishes on a later frame.
#pragma once

#include "platform/events/Event.h"

namespace platform {

class AsyncOperation {
public:
    bool isDone = false;
    float progress = 0.0f;
    // Raised once, when the operation has finished.
    Event<AsyncOperation&> completed;
};

}  // namespace platform
