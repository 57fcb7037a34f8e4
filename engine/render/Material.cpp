/*
 * Registers the material asset type and copies materials by value under a new name.
 */
#include "engine/render/Material.h"

MAKIRUN_DATA_ASSET(engine::Material, "Material")

namespace engine {

std::shared_ptr<Material> Material::Instantiate() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

}  // namespace engine
