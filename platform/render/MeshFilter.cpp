/*
 * Hands the mesh filter component to the registration macro under "MeshFilter".
 */
#include "platform/render/MeshFilter.h"

MAKIRUN_COMPONENT(platform::MeshFilter, "MeshFilter")
