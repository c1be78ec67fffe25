#pragma once
// Tree stampers. Each takes a column (x, y) in cells, looks at the kind of the column's top cell and,
// when the ground suits it, grows one tree above that cell: either by replaying a shipped tree
// template (whose add records overwrite what is there) or by placing trunk cells and leaf balls that
// only fill air, so a built tree never cuts into terrain, buildings or other trees. A column that
// does not suit the stamper is left alone. Cells above the world's top level are cut off.

// Tree templates and the template cell that lands on (x, y, top + 1).
inline constexpr const char* kTreeBigTemplate = "TreeBig.txt";
inline constexpr int kTreeBigAnchor[3] = {130, 128, 5};
inline constexpr const char* kTreeFirTemplate = "treeFir.txt";
inline constexpr int kTreeFirAnchor[3] = {61, 154, 7};

// On Grass: the big tree template.
void treeFir(int x, int y);
// On Grass or Snow Grass with top 3 or more: the fir template; on Snow Grass the big tree as well.
void treeFirLong(int x, int y);
// On Grass or Snow Grass with top 4 or more: a five-cell trunk and two leaf clumps of a shape drawn
// at random; on Desert Grass it hands over to treeFirSavanna.
void treeBirch(int x, int y);
// On Desert Grass with top 7 or more: a bent trunk and a crown of four ice-leaf balls.
void treeFirSavanna(int x, int y);
// On any ground with top 5 or more: the savanna shape in dark wood with a Dust Hell crown.
void treeFirSwamp(int x, int y);
