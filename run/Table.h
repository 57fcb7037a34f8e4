// Table: one bistro table, the marker a served piece meets. Its bonus grows with the level
// number, so later levels pay more per piece for the same table; a piece landing on it adds the
// bonus to its own price and pays the bonus at once, shown by a "$" label that pops over the
// table and fades.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider;
class Text;
}  // namespace engine

namespace Zanfor {

class RestaurantController;

class Table : public engine::Component {
public:
    int32_t id = 0;
    int32_t bonusPrice = 0;
    engine::Ref<engine::Text> priceText;
    engine::Ref<RestaurantController> restaurantController;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void FadeOut();

    static void Describe(engine::TypeBuilder<Table>& t);

private:
    // The label's size as authored: a world-space label is authored small (a hundredth), and
    // its pop is a share of that size, not of one.
    glm::vec3 labelScale_{1.0f};
};

}  // namespace Zanfor
