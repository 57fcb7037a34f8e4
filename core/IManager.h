// IManager: the two start-up calls of a manager. Who calls them, and when, is the game
// manager's start-up order, not this interface.
#pragma once

namespace Zanfor {

class IManager {
public:
    virtual ~IManager() = default;
    virtual void Init() = 0;
    virtual void EndInit() = 0;
};

}  // namespace Zanfor
