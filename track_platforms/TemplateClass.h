// TemplateClass: which registered component class a template (prefab) is "of", so that the
// generators can pick templates by exact class the way code asks for them (`CreatePlatform<
// StraightPlatform>` must not accept a template whose platform is a subclass).
//
// A template's class is the first component on its root, in authored order, that derives from
// the base the caller asks about. A root that places another prefab is followed to that prefab.
// The answer is found by building one throw-away component of each candidate type (the registry
// knows names and factories, not inheritance); the generators ask once per template and keep it.
#pragma once

#include <memory>

#include "engine/content/Prefab.h"
#include "engine/content/TypeRegistry.h"

namespace Zanfor::PlatformSystem {

using IsOfBase = bool (*)(const engine::Component&);

// nullptr when the template holds no component of that base.
const engine::TypeInfo* TemplateClassOf(const engine::Prefab& prefab, IsOfBase isOfBase);

template <class Base>
const engine::TypeInfo* TemplateClassOf(const engine::Prefab& prefab) {
    return TemplateClassOf(prefab, [](const engine::Component& c) {
        return dynamic_cast<const Base*>(&c) != nullptr;
    });
}

}  // namespace Zanfor::PlatformSystem
