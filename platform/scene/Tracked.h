// Tracked<T>: every live T in the order they were made, for code that walks one kind of
// component every picture (the renderer's mesh renderers and lights, the UI's canvases and
// graphics) instead of testing every component of the scene with dynamic_cast.
//
// A class joins by deriving from Tracked<itself>; copies join too. The list holds objects of
// every scene and of any state: callers still ask isActiveAndEnabled().
#pragma once

#include <algorithm>
#include <vector>

namespace platform {

template <class T>
class Tracked {
public:
    static const std::vector<T*>& All() { return List(); }

protected:
    Tracked() { List().push_back(static_cast<T*>(this)); }
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() {
        std::vector<T*>& list = List();
        // Most objects go in bulk with their scene, newest first or oldest first: look from the
        // back, where the newest are.
        auto it = std::find(list.rbegin(), list.rend(), static_cast<T*>(this));
        if (it != list.rend()) list.erase(std::next(it).base());
    }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace platform
