// Asset: shared content that objects refer to by name (prefabs, materials, meshes, sprites,
// audio clips, fonts, data assets). Assets are held by shared_ptr; a field holding one shares it,
// so changing a shared material's colour changes every object that uses it.
#pragma once

#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

}  // namespace engine
