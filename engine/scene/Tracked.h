// Tracked<T>: every live T in the order they were made, for code that walks one kind of
// component every picture (the renderer's mesh renderers and lights, the UI's canvases and
// graphics) instead of testing every component of the scene with dynamic_cast.
//
// A class joins by deriving from Tracked<itself>; copies join too. The list holds objects of
// every scene and of any state: callers still ask isActiveAndEnabled(). It keeps the base
// pointers, which are all a constructor or destructor may take, and turns them into T only when
// read, when every listed object is whole.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace engine {

template <class T>
class Tracked {
public:
    class View {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = T*;
            using difference_type = std::ptrdiff_t;
            using pointer = T* const*;
            using reference = T*;
            explicit iterator(typename std::vector<Tracked*>::const_iterator it) : it_(it) {}
            T* operator*() const { return static_cast<T*>(*it_); }
            iterator& operator++() {
                ++it_;
                return *this;
            }
            iterator operator++(int) {
                iterator was = *this;
                ++it_;
                return was;
            }
            bool operator==(const iterator& o) const { return it_ == o.it_; }
            bool operator!=(const iterator& o) const { return it_ != o.it_; }

        private:
            typename std::vector<Tracked*>::const_iterator it_;
        };
        explicit View(const std::vector<Tracked*>& list) : list_(list) {}
        iterator begin() const { return iterator(list_.begin()); }
        iterator end() const { return iterator(list_.end()); }
        size_t size() const { return list_.size(); }
        bool empty() const { return list_.empty(); }

    private:
        const std::vector<Tracked*>& list_;
    };

    static View All() { return View(List()); }

protected:
    Tracked() { List().push_back(this); }
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() {
        std::vector<Tracked*>& list = List();
        // Most objects go in bulk with their scene, newest first or oldest first: look from the
        // back, where the newest are.
        auto it = std::find(list.rbegin(), list.rend(), this);
        if (it != list.rend()) list.erase(std::next(it).base());
    }

private:
    // Never destroyed: objects that outlive main's return (a scene torn down with the statics)
    // still take themselves off it.
    static std::vector<Tracked*>& List() {
        static auto* list = new std::vector<Tracked*>();
        return *list;
    }
};

}  // namespace engine
