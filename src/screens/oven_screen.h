#pragma once
// workMode 2, the oven, and 3, the magic bench: bench screens (workbench_screen.h) of one page, 0,
// with one tab (the oven's or the magic bench's icon) and the slots of oven_places or
// magicbench_places.
struct ObjPlayer;

void oven_screen(ObjPlayer& p);
void magicbench_screen(ObjPlayer& p);
