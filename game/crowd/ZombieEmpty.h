#pragma once
// Marks an enemy slot that holds no enemy logic (a prop standing among the enemies).
#include "engine/core/Behaviour.h"

class ZombieEmpty : public engine::Behaviour {};
