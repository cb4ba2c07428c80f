#pragma once

#include "SourceMesh.h"

#include <vector>

namespace torsanel::sample {

// A solid made of simple primitives blended into one surface, then meshed on a grid: for shapes
// whose parts must merge, such as the skin or a vertebra, so that the surface is one closed sheet
// and a cross-section cuts one outline. Primitives act in the order added: each either adds to the
// solid so far, blended over a few millimetres, or cuts it away.
class ImplicitShape {
  public:
    enum class Op { Add, Cut };

    // How far, in the shape's units, a new primitive melts into what is there.
    void SetBlend(float blend) { blend_ = blend; }
    void SetOp(Op op) { op_ = op; }

    // rotation's columns are the primitive's own axes.
    void Ellipsoid(Vec3 centre, Vec3 radii, const Matrix34& rotation = {});
    // A capsule whose radius goes from ra at a to rb at b.
    void Capsule(Vec3 a, Vec3 b, float ra, float rb);
    // A box of half sizes half with edges rounded by rounding (included in half).
    void Box(Vec3 centre, Vec3 half, float rounding, const Matrix34& rotation = {});
    // A ring round the primitive's z axis.
    void Torus(Vec3 centre, float major, float minor, const Matrix34& rotation = {});
    // An elliptic cylinder along the primitive's z axis, half height halfHeight, edges rounded.
    void Cylinder(Vec3 centre, float rx, float ry, float halfHeight, float rounding,
                  const Matrix34& rotation = {});

    // Meshes the surface on a grid of cell-sized cubes; triangles face outward.
    SourceMesh Mesh(float cell) const;
    // The same, with its texture wrapped tiles times round the mesh's longest axis.
    SourceMesh WrappedMesh(float cell, float tiles) const;

  private:
    enum class Kind { Ellipsoid, Capsule, Box, Torus, Cylinder };
    struct Primitive {
        Kind kind;
        Op op;
        float blend;
        Matrix34 toLocal;
        Vec3 a, b;
        float ra, rb;
        BoundingBox box;
    };
    static float Distance(const Primitive& p, Vec3 at);
    void Push(Primitive p);

    std::vector<Primitive> primitives_;
    float blend_ = 4.0f;
    Op op_ = Op::Add;
};

} // namespace torsanel::sample
