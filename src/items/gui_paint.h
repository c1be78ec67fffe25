#pragma once
// The rounded boxes the GUI pictures are built from (boxes, gradients and rims, all clipped to the
// image), and the sprite definition of frames whose origin is at their centre. Shared by the
// inventory's art and the screens' art.
#include <vector>

#include "engine/assets.h"
#include "engine/image.h"

namespace gui_paint {

eng::Mask round_box_mask(const eng::Image& img, int x0, int y0, int w, int h, double r);
void round_box(eng::Image& img, int x0, int y0, int w, int h, double r, eng::Rgba c);
// A rounded box with a vertical gradient, top to bottom.
void round_box_v(eng::Image& img, int x0, int y0, int w, int h, double r, eng::Rgba top, eng::Rgba bottom);
// A ring of width t along the edge of a rounded box.
void round_ring(eng::Image& img, int x0, int y0, int w, int h, double r, int t, eng::Rgba c);
// Frames of one size with the origin at the centre of the first.
inline eng::SpriteDef centred(std::vector<eng::Image> frames) { return eng::centred_sprite(std::move(frames)); }

}  // namespace gui_paint
