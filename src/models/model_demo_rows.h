#pragma once
// The rows of the model room. Each model file adds its rows here from its register function; the
// room lays the rows out one behind another along +y on its floor and calls each row's draw once a
// frame with the row's origin and the still viewer every model there looks at. A row names each of
// its models with model_demo_label() while it draws; the room writes the names, under the models, in
// its GUI pass of the same frame.
#include <string>
#include <vector>

#include "models/model_frame.h"

struct ModelDemoRow {
  std::string name;
  // Draws the row's models from (x0, y0, z0) along +x; `frame` counts the room's drawn frames.
  void (*draw)(double x0, double y0, double z0, int frame, const model::Onlooker& viewer);
  double depth = 120;  // how much room along +y the row takes
};

void add_model_demo_row(ModelDemoRow row);
const std::vector<ModelDemoRow>& model_demo_rows();

// A name the room writes at the screen point of world point (x, y, z) this frame.
struct ModelDemoLabel {
  double x, y, z;
  std::string text;
};
void model_demo_label(double x, double y, double z, std::string text);
// The frame's labels; the room clears them when it starts drawing the rows.
std::vector<ModelDemoLabel>& model_demo_labels();
