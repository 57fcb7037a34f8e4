// ContentLoader: reads the content folder and builds objects from it.
//
// Load order: built-in assets (meshes, sprites: every room that provides some registers a
// provider), data assets (content/config, content/materials), then prefabs and levels (parsed,
// not built), then the build list of scenes (content/scenes/build-list.json). A fault reads
// `file: /object/path: Component.field: what is wrong`; loading and building go on past it to
// find the others, then stop with all of them. Content naming a renamed type by its old name loads,
// with one warning in the log.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Prefab.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

class ContentLoader {
public:
    // Loads every asset of the folder into the asset database and sets the scene build list
    // and loader. Throws ContentError.
    static void LoadAll(const std::filesystem::path& contentDir);
    static const std::filesystem::path& ContentDir();

    // Parses one JSON file; a syntax error names line and column.
    static Json ParseFile(const std::filesystem::path& path, const std::string& displayName);
    // Parses a prefab or level file from any path into an asset (not registered).
    static std::shared_ptr<Prefab> LoadPrefabFile(const std::filesystem::path& path,
                                                  const std::string& displayName);

    // Builds a scene file's objects into the live scene.
    static void BuildScene(const Json& scene, const std::string& file);

    // Rooms that provide built-in assets register here (called by LoadAll before any file).
    static void AddProvider(std::function<void(const std::filesystem::path& contentDir)> provider);
};

// Builds a fresh copy of the prefab. Throws ContentError; nothing of a failed build is left.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// A fresh copy of a live object's tree is not supported: content is the only template.

}  // namespace engine

#define MAKIRUN_ASSET_PROVIDER(fn)                                                      \
    [[maybe_unused]] static const bool MAKIRUN_CONCAT(makirun_provider_, __COUNTER__) = \
        (::engine::ContentLoader::AddProvider(fn), true);
