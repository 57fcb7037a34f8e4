/*
 * Registers MeshFilter as a component under the name "MeshFilter".
 */
#include "engine/render/MeshFilter.h"

MAKIRUN_COMPONENT(engine::MeshFilter, "MeshFilter")
