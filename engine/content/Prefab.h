// Prefab: a template of an object tree, kept as its parsed JSON. Every Instantiate builds a fresh
// copy from that data, so a template is never changed by what its instances do.
//
// A node of the tree:
//   { "name": "Runner", "tag": "Player", "layer": 0, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ {"type": "SplineFollower", "followSpeed": 8, "target": "Hand/Model"} ],
//     "children": [ ... ] }
// or an instance of another prefab, with optional overrides:
//   { "prefab": "Spike", "name": "Spike (2)", "position": [1, 0, 40],
//     "set": { "Spike.damage": 0.25, "Blade:MeshRenderer.sharedMaterial": "Steel" } }
// Object references inside a prefab are paths relative to its root ("Hand/Model"; "" is the
// root itself); a leading "/" names an object of the live scene by its full path; ".." steps up,
// so an instance's overrides can name what stands beside it ("../Track"). A root with no name
// takes the file's. A node may be placed by distance along the nearest "Track" spline and a
// lane instead of by position: { "prefab": "Spike", "along": 42.5, "lane": -1.5 }.
#pragma once

#include <string>

#include "engine/content/Asset.h"
#include "engine/content/FieldCodec.h"

namespace engine {

class Prefab : public Asset {
public:
    std::string file;  // for fault messages, relative to the content folder
    Json root;
};

}  // namespace engine
