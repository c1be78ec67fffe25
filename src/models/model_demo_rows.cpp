/*
 * Keeps the model room's rows and labels in function-local statics, so each list exists on first
 * use whichever caller comes first.
 */
#include "models/model_demo_rows.h"

namespace {
std::vector<ModelDemoRow>& rows() {
  static std::vector<ModelDemoRow> r;
  return r;
}
}  // namespace

void add_model_demo_row(ModelDemoRow row) {
  for (ModelDemoRow& r : rows())
    if (r.name == row.name) {
      // Assigning in place also keeps the row's position in the room.
      r = std::move(row);  // registering twice (a second set-up in tests) keeps one row
      return;
    }
  rows().push_back(std::move(row));
}

const std::vector<ModelDemoRow>& model_demo_rows() { return rows(); }

std::vector<ModelDemoLabel>& model_demo_labels() {
  static std::vector<ModelDemoLabel> labels;
  return labels;
}

void model_demo_label(double x, double y, double z, std::string text) {
  model_demo_labels().push_back({x, y, z, std::move(text)});
}
