#pragma once
// World-to-screen projection for prompts drawn in the GUI pass over objects of the 3D world.
//
// ConvertPrepare stores the camera basis once a frame with exactly the values the 3D pass projects
// with; Convert3d then maps world points to GUI pixels. The right vector is up x forward, so a point
// on its side lands right of the centre: the 3D pass's mirrored look-at puts it there too.
#include <array>

// The basis and the result slots. The player object carries them; the scripts run as it.
struct ProjectionSlots {
  static constexpr int kSlotCount = 256;  // one slot per cell column index

  double dX = 0, dY = 0, dZ = 0;  // forward, unit length
  double uX = 0, uY = 0, uZ = 0;  // screen up, length tFOV
  double vX = 0, vY = 0, vZ = 0;  // screen right, length tFOV times the aspect
  double tFOV = 0;                // tangent of half the vertical field of view

  std::array<double, kSlotCount> x_2d{};  // screen x by slot, GUI pixels
  std::array<double, kSlotCount> y_2d{};  // screen y by slot
};

// Size in GUI pixels of a view. View 0 is the window; it starts at 1280 x 720 until the game sets it.
struct ViewSize {
  double w = 1280, h = 720;
};
void set_view_size(int view, double w, double h);
ViewSize view_size(int view);

// Stores the basis from the eye, the look target, the up vector, the vertical field of view in
// degrees and the aspect (width over height). A degenerate camera (target at the eye, up along the
// line of sight) leaves a zero basis, under which every point counts as behind the eye.
void ConvertPrepare(ProjectionSlots& self, double eye_x, double eye_y, double eye_z, double target_x,
                    double target_y, double target_z, double up_x, double up_y, double up_z,
                    double fov, double aspect);

// Projects world point p seen from the eye into the view and stores the pixel at the x slot of x_2d
// and the y slot of y_2d. Returns 1 when p lies in front of the eye; otherwise stores (0, -100), which
// parks a prompt above the screen, and returns 0. A slot outside 0 to 255 is not written.
int Convert3d(ProjectionSlots& self, double px, double py, double pz, double eye_x, double eye_y,
              double eye_z, int view, int x_slot, int y_slot);
