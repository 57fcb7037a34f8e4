// The game's heavy headers and the test framework, compiled once for every test program.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Precompiled.h"
#include "tests/support/EngineTest.h"
