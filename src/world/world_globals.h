#pragma once
// Shared state of the voxel world.
struct WorldGlobals {
};
