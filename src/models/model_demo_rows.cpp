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
      r = std::move(row);  // registering twice (a second set-up in tests) keeps one row
      return;
    }
  rows().push_back(std::move(row));
}

const std::vector<ModelDemoRow>& model_demo_rows() { return rows(); }
