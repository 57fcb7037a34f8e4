/*
 * Registers Material as a data asset and makes separately editable copies of one.
 */
#include "platform/render/Material.h"

MAKIRUN_DATA_ASSET(platform::Material, "Material")

namespace platform {

std::shared_ptr<Material> Material::Instantiate() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

}  // namespace platform
