/*
 * Owns the one shared database, created on first use, and files each asset under its dynamic type
 * and name; adding the same pair again replaces the earlier asset.
 */
#include "engine/content/AssetDatabase.h"

#include <typeinfo>

namespace engine {

namespace {
std::unique_ptr<AssetDatabase> g_db;
}

AssetDatabase& AssetDatabase::Instance() {
    if (!g_db) g_db = std::make_unique<AssetDatabase>();
    return *g_db;
}

void AssetDatabase::Reset() {
    g_db.reset();
}

void AssetDatabase::Add(std::shared_ptr<Asset> asset) {
    const Asset& a = *asset;
    assets_[{std::type_index(typeid(a)), asset->name}] = std::move(asset);
}

}  // namespace engine
