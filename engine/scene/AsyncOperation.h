// AsyncOperation: the progress of a scene load or unload that finishes on a later frame.
#pragma once

#include "engine/events/Event.h"

namespace engine {

class AsyncOperation {
public:
    bool isDone = false;
    float progress = 0.0f;
    // Raised once, when the operation has finished.
    Event<AsyncOperation&> completed;
};

}  // namespace engine
