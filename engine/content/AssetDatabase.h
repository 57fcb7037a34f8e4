// AssetDatabase: every loaded asset by name. Names are unique per asset type, so a material and
// a prefab may share a name, as content authors expect.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

class AssetDatabase {
public:
    static AssetDatabase& Instance();
    static void Reset();

    template <class T>
    std::shared_ptr<T> Find(std::string_view name) const {
        for (auto& [key, asset] : assets_)
            if (key.second == name)
                if (auto t = std::dynamic_pointer_cast<T>(asset)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> All() const {
        std::vector<std::shared_ptr<T>> out;
        for (auto& [key, asset] : assets_)
            if (auto t = std::dynamic_pointer_cast<T>(asset)) out.push_back(t);
        return out;
    }
    void Add(std::shared_ptr<Asset> asset);
    // Forgets an asset (objects holding it keep their copy of the pointer).
    template <class T>
    void Remove(std::string_view name) {
        for (auto it = assets_.begin(); it != assets_.end(); ++it)
            if (it->first.second == name && std::dynamic_pointer_cast<T>(it->second)) {
                assets_.erase(it);
                return;
            }
    }
    void Clear() { assets_.clear(); }

private:
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> assets_;
};

}  // namespace engine
