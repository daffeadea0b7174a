#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;

// Meshes made in code for the game's templates (there are no model files): all centred on the
// origin, Y up, with normals and texture coordinates.
struct MeshBuilder {
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::one(), std::string name = "Box");
    // A box whose faces are grids of cells about `cell` across, for meshes that are bent at run time.
    static std::shared_ptr<Mesh> GridBox(const Vector3& size, float cell, std::string name = "GridBox");
    // A GridBox that draws as the plain box of the same size until its vertices first move: the
    // grid is there for dents, and an undented box needs a hundredth of its triangles.
    static std::shared_ptr<Mesh> DentableBox(const Vector3& size, float cell, std::string name);
    // Flat in XZ facing up; uvScale repeats the texture that many times per unit.
    static std::shared_ptr<Mesh> Plane(float width, float length, int segmentsX = 1, int segmentsZ = 1,
                                       float uvScale = 0, std::string name = "Plane");
    // Upright along Y; a top radius of 0 makes a cone. Smooth sides, flat caps.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24, float topRadius = -1,
                                          bool caps = true, std::string name = "Cylinder");
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16,
                                        std::string name = "Sphere");
    // Upright in XY, seen from -Z (a screen facing a camera that looks along +Z).
    static std::shared_ptr<Mesh> Quad(float width, float height, std::string name = "Quad");
    // A flat ribbon facing up along a path of points (a road, a line on the ground); v runs
    // along the path at uvPerUnit per unit of length.
    static std::shared_ptr<Mesh> Strip(const std::vector<Vector3>& path, float width, float uvPerUnit = 1,
                                       bool closed = false, std::string name = "Strip");
    // Copies of small fixed meshes, each placed by its matrix, as one mesh of one sub-mesh: pieces
    // that share a material and never move apart draw in one call.
    struct Placed {
        const Mesh* mesh;
        Matrix4x4 place;
    };
    static std::shared_ptr<Mesh> Merge(const std::vector<Placed>& pieces, std::string name = "Merged");
};

}  // namespace engine
