// DataAsset: a named asset of plain values authored in content/config ("Game Config").
//
//     class GameConfig : public engine::DataAsset { ... static void Describe(...); };
//     MAKIRUN_DATA_ASSET(Zanfor::GameConfig, "GameConfig")
//
// The file gives the type, the asset name and the fields:
//     {"type": "GameConfig", "name": "Game Config", "fields": {"initialBalance": 100}}
#pragma once

#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class DataAsset : public Asset {};

template <class T>
bool TypeRegistry::RegisterDataAsset(const char* name) {
    TypeInfo& info = Add(name, typeid(T), TypeInfo::Kind::DataAsset);
    info.createAsset = [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); };
    info.fromBase = [](void* p) -> void* { return static_cast<T*>(static_cast<DataAsset*>(p)); };
    Describe<T>(info);
    return true;
}

}  // namespace engine

#define MAKIRUN_DATA_ASSET(Type, Name)                                               \
    [[maybe_unused]] static const bool MAKIRUN_CONCAT(makirun_asset_, __COUNTER__) = \
        ::engine::TypeRegistry::RegisterDataAsset<Type>(Name);
