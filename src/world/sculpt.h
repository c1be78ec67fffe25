#pragma once
// Sculpt lists: fixed, ordered lists of sphere-brush steps laid over the generated ground at every
// build of their location. Caves cuts tunnels into the Forest ("Original" and "Islands"), HeavenCaves
// hollows the underside of Heaven and trims its edges, SwampCaves lays ribbons of Dust Hell over the
// Hell arena and cuts channels through them.
//
// A step empties (kind 0) or fills with its kind every cell of a sphere of radius half + 0.5 around
// its centre; cells outside the grid are skipped, so a centre may lie outside. Additions go cell by
// cell through add_block; each run of consecutive removals is one BulkRemoval, which clears the
// spheres' cells in one sweep and puts masks, column tops and chunk flags right once. Either way the
// store ends exactly as the cell-by-cell brushes leave it.
#include <cstdint>
#include <span>

struct SculptStep {
  std::int16_t x, y, z;  // centre cell
  std::int8_t half;      // radius - 0.5: 0 covers one cell, -1 covers nothing
  std::uint8_t kind;     // 0 removes, 1 to 64 adds that kind
  double radius() const { return half + 0.5; }
};

// Applies the steps in order.
void apply_sculpt(std::span<const SculptStep> steps);

// The lists.
std::span<const SculptStep> caves_steps();
std::span<const SculptStep> heaven_caves_steps();
std::span<const SculptStep> swamp_caves_steps();

void Caves();        // Forest, world types 0 and 3, after its templates
void HeavenCaves();  // first thing in Heaven's load
void SwampCaves();   // first thing in the Hell arena's load

// Cells covered by a sphere of radius half + 0.5 (the brush's own rule, without the grid): 1 for
// half 0, 19 for half 1, 81 for half 2, ..., 0 for a negative half.
int sphere_cell_count(int half);
