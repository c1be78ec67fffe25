/*
 * Feeds short mesh texts to read_obj_mesh and checks the flat vertex list that comes back, three
 * vertices to a triangle, along with its counts of good and bad faces. Most cases build on
 * kSquare, which ends just before its faces, so a test appends its own face lines and can count on
 * four positions, one normal and four texture coordinates. The file fixture goes through
 * model_load_ext instead and counts what reaches a renderer model. The last tests read meshes from
 * the data directory and check their geometry, then replay saved inputs.
 */
#include "world/mesh_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx_renderer.h"
#include "engine/temp_dir.h"
#include "world/world_log.h"

namespace {

// Leaves flip_normals at its default. Tests that want coordinates exactly as written in the text
// pass a plain MeshReadOptions{} instead.
MeshReadOptions game_options() {
  MeshReadOptions o;
  o.flip_v = true;
  o.scale = 2;
  return o;
}

// Four corners of a unit square in the z = 0 plane, one normal, four texture coordinates.
const char* kSquare =
    "# square\n"
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
    "# normals\n"
    "vn 0 0 1\n"
    "# texture\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0.25 0.75\n"
    "# faces\n";

// Reduces the mesh to its x values in vertex order, so one comparison shows the order in which
// corners were emitted.
std::vector<float> xs(const MeshReadResult& r) {
  std::vector<float> out;
  for (const MeshVertex& v : r.vertices) out.push_back(v.x);
  return out;
}

TEST(MeshLoader, QuadBecomesFanOfTwoTriangles) {
  const std::string text = std::string(kSquare) + "f 1/1/1 2/2/1 3/3/1 4/4/1\n";
  const MeshReadResult r = read_obj_mesh(text, MeshReadOptions{});
  ASSERT_EQ(r.vertices.size(), 6u);
  EXPECT_EQ(r.faces, 1);
  // (1, 2, 3) and (1, 3, 4): x of the corners 0 1 1 | 0 1 0, y 0 0 1 | 0 1 1.
  EXPECT_EQ(xs(r), (std::vector<float>{0, 1, 1, 0, 1, 0}));
  // In the square x alone cannot tell corner 4 from corner 1 (both 0) or corner 3 from corner 2
  // (both 1). The y of the last two vertices settles that they are corners 3 and 4.
  EXPECT_FLOAT_EQ(r.vertices[5].y, 1);
  EXPECT_FLOAT_EQ(r.vertices[4].y, 1);
}

// Position (1, 2, 3) at scale 2 becomes (2, 4, 6). The flip turns v into 1 - 0.75 = 0.25, while u
// keeps the 0.25 it had in the text. The normal keeps its length of 1, since the scale must not
// touch it.
TEST(MeshLoader, GameOptionsScalePositionsAndFlipV) {
  const std::string text =
      "v 1 2 3\nv 0 0 0\nv 0 0 1\n#\nvn 0 1 0\n#\nvt 0.25 0.75\n#\nf 1/1/1 2/1/1 3/1/1\n";
  const MeshReadResult r = read_obj_mesh(text, game_options());
  ASSERT_EQ(r.vertices.size(), 3u);
  EXPECT_FLOAT_EQ(r.vertices[0].x, 2);
  EXPECT_FLOAT_EQ(r.vertices[0].y, 4);
  EXPECT_FLOAT_EQ(r.vertices[0].z, 6);
  EXPECT_FLOAT_EQ(r.vertices[0].u, 0.25f);
  EXPECT_FLOAT_EQ(r.vertices[0].v, 0.25f);
  EXPECT_FLOAT_EQ(r.vertices[0].ny, 1);  // normals as stored

  MeshReadOptions flipped = game_options();
  flipped.flip_normals = true;
  EXPECT_FLOAT_EQ(read_obj_mesh(text, flipped).vertices[0].ny, -1);
}

// A corner written 1//1 has no texture index and gets (0, 0) rather than making the face bad. The
// flip still applies to that default, which is why v is expected to be 1.
TEST(MeshLoader, EmptyTextureIndexTakesTheZeroEntry) {
  const std::string text = std::string(kSquare) + "f 1//1 2//1 3//1 \n";  // trailing blank too
  const MeshReadResult r = read_obj_mesh(text, game_options());
  ASSERT_EQ(r.vertices.size(), 3u);
  for (const MeshVertex& v : r.vertices) {
    EXPECT_FLOAT_EQ(v.u, 0);
    EXPECT_FLOAT_EQ(v.v, 1);  // (0, 0), flipped
  }
}

// Indices run on through the whole text and do not restart with a group. The square uses up
// positions 1 to 4, texture coordinates 1 to 4 and normal 1, so the second group's first entries
// are 5, 5 and 2.
TEST(MeshLoader, SecondGroupContinuesTheCounts) {
  const std::string text = std::string(kSquare) +
                           "f 1/1/1 2/2/1 3/3/1\n"
                           "# second group\n"
                           "v 5 0 0\nv 6 0 0\nv 6 1 0\n#\nvn 0 0 -1\n#\nvt 0.5 0.5\n#\n"
                           "f 5/5/2 6/5/2 7/5/2\n";
  const MeshReadResult r = read_obj_mesh(text, MeshReadOptions{});
  ASSERT_EQ(r.vertices.size(), 6u);
  EXPECT_FLOAT_EQ(r.vertices[3].x, 5);
  EXPECT_FLOAT_EQ(r.vertices[5].x, 6);
  EXPECT_FLOAT_EQ(r.vertices[3].nz, -1);
  EXPECT_FLOAT_EQ(r.vertices[3].u, 0.5f);
}

// A face is taken whole or not at all. A single bad corner adds one to bad_faces, leaves faces
// alone and must not leave the corners before it in the vertex list.
TEST(MeshLoader, BadFacesAreSkippedAndTheRestKept) {
  struct Case {
    const char* face;
    const char* why;
  };
  const Case cases[] = {
      {"f 1/1/1 2/1/1 5/1/1", "position beyond the list"},
      {"f 1/9/1 2/1/1 3/1/1", "texture beyond the list"},
      {"f 1/1/2 2/1/1 3/1/1", "normal beyond the list"},
      {"f -1/1/1 2/1/1 3/1/1", "relative index"},
      {"f 1/1/1 2/x/1 3/1/1", "not a number"},
      {"f 1/1 2/1 3/1", "no normal index"},
      {"f 1/1/1 2/1/1", "two corners"},
      {"f 1/1/1/1 2/1/1 3/1/1", "four indices"},
      {"f 99999999999999999999/1/1 2/1/1 3/1/1", "huge index"},
  };
  for (const Case& c : cases) {
    // The good face after the bad one shows that reading goes on. Exactly 3 vertices means nothing
    // remains of a face such as 1/1/1 2/1/1 5/1/1, whose first two corners are valid.
    const std::string text = std::string(kSquare) + c.face + "\nf 1/1/1 2/2/1 3/3/1\n";
    const MeshReadResult r = read_obj_mesh(text, MeshReadOptions{});
    EXPECT_EQ(r.bad_faces, 1) << c.why;
    EXPECT_EQ(r.faces, 1) << c.why;
    EXPECT_EQ(r.vertices.size(), 3u) << c.why;
  }
}

// Indices are checked against the positions read so far, not against the whole text. The same face
// line is bad while four positions exist and good once the fifth has been read.
TEST(MeshLoader, AFaceMayNotNameAPositionOfALaterGroup) {
  const std::string text = std::string(kSquare) + "f 1/1/1 2/1/1 5/1/1\n#\nv 9 9 9\n#\nf 1/1/1 2/1/1 5/1/1\n";
  const MeshReadResult r = read_obj_mesh(text, MeshReadOptions{});
  EXPECT_EQ(r.bad_faces, 1);
  ASSERT_EQ(r.vertices.size(), 3u);
  // Finding the 9 of position 5 proves that the surviving triangle comes from the second face
  // line.
  EXPECT_FLOAT_EQ(r.vertices[2].x, 9);
}

// The third text does have a face, but no positions for it to name, so it yields no vertices
// either.
TEST(MeshLoader, TextsWithoutFacesGiveNothing) {
  for (const char* text : {"", "# nothing\n", "vn 0 0 1\nf 1/1/1 1/1/1 1/1/1\n", kSquare, "\r\n\r\n"}) {
    const MeshReadResult r = read_obj_mesh(text, MeshReadOptions{});
    EXPECT_TRUE(r.vertices.empty()) << text;
  }
}

// The carriage return must be dropped before the last corner is read, or 3//1 would end in a
// character that is not part of a number.
TEST(MeshLoader, CrLfLinesAndUnreadableNumbers) {
  const std::string text = "v 1 2 3\r\nv 0 zz 0\r\nv 0 0 1\r\n#\r\nvn 0 0 1\r\n#\r\nf 1//1 2//1 3//1\r\n";
  const MeshReadResult r = read_obj_mesh(text, MeshReadOptions{});
  ASSERT_EQ(r.vertices.size(), 3u);
  EXPECT_FLOAT_EQ(r.vertices[0].z, 3);
  EXPECT_FLOAT_EQ(r.vertices[1].y, 0);  // an unreadable number counts as 0 and keeps its place
  EXPECT_FLOAT_EQ(r.vertices[2].z, 1);
}

// A position that the scale carries past the range of a float counts 0, like a number out of range.
TEST(MeshLoader, APositionScaledPastAFloatCountsZero) {
  // 2e38 fits a float, whose largest value is about 3.4e38, but doubled to 4e38 it does not. The
  // range therefore has to be checked after scaling as well.
  const std::string text = "v 0 0 0\nv 2e38 0 0\nv 0 1 0\n#\nvn 0 0 1\n#\nf 1//1 2//1 3//1\n";
  const MeshReadResult r = read_obj_mesh(text, game_options());
  ASSERT_EQ(r.vertices.size(), 3u);
  EXPECT_FLOAT_EQ(r.vertices[1].x, 0);
  EXPECT_FLOAT_EQ(r.vertices[2].y, 2);
}

// Failed loads leave messages in the shared world log, so it is emptied after the test.
class MeshLoaderFiles : public eng::test::SaveRootTest {
 protected:
  void TearDown() override { world_log_clear(); }
};

TEST_F(MeshLoaderFiles, ModelLoadExtAppendsTheTriangles) {
  roots.put_data("part.obj", std::string(kSquare) + "f 1/1/1 2/2/1 3/3/1 4/4/1\n");
  eng::Gfx& g = eng::gfx();
  const int m = g.model_create();
  model_load_ext(m, "part.obj", 0, 1, 2);
  EXPECT_EQ(g.model_vertex_count(m), 6u);

  // One model serves both failing loads. It must still be empty after the first for the second
  // count of 0 to mean anything.
  const int missing = g.model_create();
  model_load_ext(missing, "nothere.obj", 0, 1, 2);
  EXPECT_EQ(g.model_vertex_count(missing), 0u);
  model_load_ext(missing, "part.vtx", 0, 1, 2);  // a format no file of the game uses
  EXPECT_EQ(g.model_vertex_count(missing), 0u);
  EXPECT_FALSE(world_log_pending().empty());
  g.model_destroy(m);
  g.model_destroy(missing);
}

// Every shipped mesh loads whole, its normals agree with the winding, and it bounds a solid the
// right way out (positive volume).
TEST(MeshLoader, ShippedMeshesAreClean) {
  const std::filesystem::path dir = BLOCKVALE_SOURCE_DATA_DIR;
  const char* files[] = {"StegoHorn.obj", "StegoHorn2.obj", "StegoTail.obj", "PteroWing.obj", "PteroBeak.obj",
                         "PteroBeak2.obj", "pickaxeN.obj", "axeN.obj", "swordN2.obj", "crossbowN.obj",
                         "hands.obj", "pAxeHand.obj", "arrowN.obj"};
  for (const char* f : files) {
    const auto text = eng::test::read_text(dir / f);
    ASSERT_TRUE(text) << f;
    const MeshReadResult r = read_obj_mesh(*text, MeshReadOptions{});
    EXPECT_EQ(r.bad_faces, 0) << f;
    // Four triangles, 12 vertices, are the fewest that can enclose a solid.
    ASSERT_GE(r.vertices.size(), 12u) << f;
    double volume = 0;
    int disagree = 0;
    for (std::size_t i = 0; i + 2 < r.vertices.size(); i += 3) {
      const MeshVertex &a = r.vertices[i], &b = r.vertices[i + 1], &c = r.vertices[i + 2];
      // The cross product of the edges from a gives the normal implied by the winding. For (0, 0,
      // 0), (1, 0, 0), (1, 1, 0) the edges are (1, 0, 0) and (1, 1, 0), and the result is (0, 0,
      // 1), matching the square's stored normal.
      const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
      const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
      const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
      if (nx * a.nx + ny * a.ny + nz * a.nz < 0) ++disagree;
      // Adds the signed volume of the tetrahedron between the origin and this triangle. Over a
      // closed mesh the parts outside cancel, and the sum is positive when the triangles wind
      // counter-clockwise seen from outside. The corners (1, 0, 0), (0, 1, 0), (0, 0, 1)
      // contribute 1/6.
      volume += (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x)) / 6;
    }
    EXPECT_EQ(disagree, 0) << f;
    EXPECT_GT(volume, 0) << f;
  }
}

// The crossbow and its arrow, held at rest and loaded at scale 2 as the hand loads them, lie ahead of
// the eye and inside a vertical field of view of 70 (the hand draws both at (0, -5, -7.4), with +y
// ahead and +z up); most of the crossbow lay below it once.
TEST(MeshLoader, HeldCrossbowLiesInsideTheView) {
  const std::filesystem::path dir = BLOCKVALE_SOURCE_DATA_DIR;
  const struct {
    const char* file;
    double dx, dy;
  } held[] = {{"crossbowN.obj", 0, -5}, {"arrowN.obj", 0, -5}};
  // A slope, not an angle: about 0.70 units sideways for one unit ahead.
  const double half_fov = std::tan(35 * M_PI / 180);
  for (const auto& h : held) {
    const auto text = eng::test::read_text(dir / h.file);
    ASSERT_TRUE(text) << h.file;
    MeshReadOptions o;
    o.scale = 2;
    for (const MeshVertex& v : read_obj_mesh(*text, o).vertices) {
      const double ahead = v.y + h.dy, up = v.z - 7.4;
      // Has to stop the test, because the checks below divide by ahead. With dy at -5, a scaled
      // vertex needs a y above 5.
      ASSERT_GT(ahead, 0) << h.file;
      // Tests the lower edge of the view. A vertex 10 ahead may lie about 7.0 below the eye, so
      // its z must be above roughly 0.4.
      EXPECT_LT(-up / ahead, half_fov) << h.file << " at " << v.x << " " << v.y << " " << v.z;
      // The sideways limit is wider by the 16:9 shape of the screen, about 1.24, and holds to the
      // left and right alike.
      EXPECT_LT(std::abs(v.x + h.dx) / ahead, half_fov * 16 / 9) << h.file;
    }
  }
}

// Inputs that once troubled the reader stay harmless.
TEST(MeshLoader, FuzzRegressionsReplay) {
  const std::filesystem::path dir = std::filesystem::path(BLOCKVALE_SOURCE_DATA_DIR) / ".." / "fuzz" / "regressions" / "mesh_fuzz";
  std::error_code ec;
  // The error_code forms keep a missing directory from throwing: ec is set and the loop does not
  // run.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const auto text = eng::test::read_text(it->path());
    ASSERT_TRUE(text);
    const MeshReadResult r = read_obj_mesh(*text, game_options());
    EXPECT_EQ(r.vertices.size() % 3, 0u) << it->path();
  }
}

}  // namespace
