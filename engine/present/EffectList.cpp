/*
 * Builds one camera's see-through effects as a single world-space triangle list. Build clears the
 * list, then particle systems, lines and trails, and finally sprites append vertices through Push,
 * each recording a batch over the range it added. Sort comes last and moves only the batches, so
 * the vertices stay where they were written and each batch's first index stays right. Depths are
 * all measured from the same eye along the same forward, which lets different kinds of effect be
 * ordered against each other.
 */
#include "engine/present/EffectList.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/present/MaterialTint.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {
const int kColor = Shader::PropertyToID("_Color");

Color Mul(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The block's "_Color" replaces the material's, and white stands in when neither has one; the
// effect tint is then multiplied on top. Both pointers may be null as far as the colour lookup
// here goes.
Color Tint(const Material* m, const ShaderProperties* block) {
    Color c = Color::white;
    if (block && block->HasColor(kColor))
        c = block->GetColor(kColor);
    else if (m && m->properties().HasColor(kColor))
        c = m->properties().GetColor(kColor);
    return Mul(c, TintColorOf(m, block));
}

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Additive(const Material* m) {
    return m && m->blend == BlendMode::Additive;
}
}  // namespace

void EffectList::Clear() {
    _vertices.clear();
    _batches.clear();
}

void EffectList::Push(const Vector3& p, float u, float v, const Color& c) {
    _vertices.push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
}

// Makes one batch for the whole system, placed in the back-to-front order by the system's origin.
// The particles inside it are written in the order they are stored and are not sorted by depth
// among themselves.
void EffectList::AddParticles(const ParticleSystem& system, const Vector3& eye, const Vector3& forward,
                              const Vector3& right, const Vector3& up) {
    const auto& particles = system.particles();
    if (particles.empty()) return;
    const Material* m = system.material.get();
    const Color tint = Tint(m, nullptr);
    const bool local = system.main.simulationSpace == ParticleSystemSimulationSpace::Local;
    // Local particles are stored relative to the system, so their centres go through its matrix.
    // The corners are then laid off in world space along the camera's right and up, which keeps
    // the quad facing the camera however the system is turned.
    const Matrix4x4 toWorld = local ? system.transform().localToWorldMatrix() : Matrix4x4(1.0f);
    Batch batch;
    batch.first = static_cast<uint32_t>(_vertices.size());
    batch.material = m;
    batch.additive = Additive(m);
    batch.disc = !(m && m->mainTexture);
    const Vector3 origin = system.transform().position();
    batch.depth = glm::dot(origin - eye, forward);
    for (const Particle& p : particles) {
        const Vector3 c = local ? Vector3(toWorld * Vector4(p.position, 1.0f)) : p.position;
        const float half = 0.5f * p.GetCurrentSize(system);
        // A particle with no size or no alpha adds no vertices, so the batch's count can't be
        // worked out from the number of particles.
        if (half <= 0.0f) continue;
        const Color col = Mul(p.GetCurrentColor(system), tint);
        if (col.a <= 0.0f) continue;
        const Vector3 rx = right * half, uy = up * half;
        const Vector3 a = c - rx - uy, b = c + rx - uy, d = c + rx + uy, e = c - rx + uy;
        // Two triangles share the diagonal from a to d. A particle of size 2 has half = 1, so its
        // corners lie one unit from the centre along each axis.
        Push(a, 0, 0, col);
        Push(b, 1, 0, col);
        Push(d, 1, 1, col);
        Push(a, 0, 0, col);
        Push(d, 1, 1, col);
        Push(e, 0, 1, col);
    }
    batch.count = static_cast<uint32_t>(_vertices.size()) - batch.first;
    // A system whose particles were all skipped leaves no empty batch behind.
    if (batch.count > 0) _batches.push_back(batch);
}

// Works in world space and writes six vertices for each pair of neighbouring points, so 4 points
// give 18. Fewer than two points draw nothing.
void EffectList::AddRibbon(const Vector3* points, size_t count, float startWidth, float endWidth,
                           const Color& startColor, const Color& endColor, const Material* material,
                           const Vector3& eye, const Vector3& forward) {
    if (count < 2) return;
    Batch batch;
    batch.first = static_cast<uint32_t>(_vertices.size());
    batch.material = material;
    batch.additive = Additive(material);
    // The whole ribbon sorts by the midpoint between its two ends, whatever the points between
    // them do.
    batch.depth = glm::dot(0.5f * (points[0] + points[count - 1]) - eye, forward);
    // Each point's side vector lies across the ribbon and across the line of sight, so the
    // ribbon shows its full width from wherever it is seen.
    auto side = [&](size_t i) {
        // The direction at a point runs from its previous to its next neighbour; an end point uses
        // itself for the missing one. With 4 points, point 2 uses points 3 and 1, and point 3 uses
        // points 3 and 2.
        const Vector3 t = points[std::min(i + 1, count - 1)] - points[i > 0 ? i - 1 : 0];
        Vector3 s = glm::cross(t, eye - points[i]);
        const float len = glm::length(s);
        // The cross product vanishes when the neighbours coincide or the ribbon runs straight
        // along the line of sight. A zero side then pinches the ribbon to no width at that point
        // instead of dividing by zero.
        return len > 1e-6f ? s / len : Vector3(0.0f);
    };
    const float last = static_cast<float>(count - 1);
    Vector3 prevSide = side(0);
    float prevK = 0.0f;
    for (size_t i = 1; i < count; ++i) {
        // Progress goes by point index and not by length, so unevenly spaced points stretch the
        // colour, width and texture between them.
        const float k = static_cast<float>(i) / last;
        const Vector3 s = side(i);
        // Halved because the side vector is laid off both ways. A width going from 0.4 to 0 over 3
        // points gives half-widths of 0.2, 0.1 and 0.
        const float w0 = 0.5f * (startWidth + (endWidth - startWidth) * prevK);
        const float w1 = 0.5f * (startWidth + (endWidth - startWidth) * k);
        const Color c0 = Mix(startColor, endColor, prevK);
        const Color c1 = Mix(startColor, endColor, k);
        const Vector3 a = points[i - 1] - prevSide * w0, b = points[i - 1] + prevSide * w0;
        const Vector3 c = points[i] + s * w1, d = points[i] - s * w1;
        Push(a, prevK, 0, c0);
        Push(b, prevK, 1, c0);
        Push(c, k, 1, c1);
        Push(a, prevK, 0, c0);
        Push(c, k, 1, c1);
        Push(d, k, 0, c1);
        // The next segment starts from this same side vector and progress, so neighbouring
        // segments share an edge and no gap opens at a bend.
        prevSide = s;
        prevK = k;
    }
    batch.count = static_cast<uint32_t>(_vertices.size()) - batch.first;
    _batches.push_back(batch);
}

void EffectList::Sort() {
    std::sort(_batches.begin(), _batches.end(), [](const Batch& a, const Batch& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        // At equal depth the batch added earlier goes first. Each batch has at least one vertex,
        // so no two share a first index and the order is fully determined.
        return a.first < b.first;
    });
}

void EffectList::Build(World& world, const RenderSystem& system, const Camera& camera) {
    Clear();
    const Transform& ct = camera.transform();
    const Vector3 eye = ct.position(), forward = ct.forward(), right = ct.right(), up = ct.up();
    auto seen = [&](const GameObject& go) { return (camera.cullingMask & (1 << go.layer)) != 0; };
    for (const ParticleSystem* p : ParticleSystem::Active(world)) {
        if (!p || p->particles().empty() || !p->gameObject().activeInHierarchy() || !seen(p->gameObject()))
            continue;
        AddParticles(*p, eye, forward, right, up);
    }
    for (const Renderer* r : system.renderers()) {
        if (!r || !r->isActiveAndEnabled() || !seen(r->gameObject())) continue;
        // Renderers that are neither lines nor trails match neither cast and add nothing here.
        if (const auto* line = dynamic_cast<const LineRenderer*>(r)) {
            const size_t n = line->positions.size();
            if (n < 2) continue;
            const Material* m = line->sharedMaterial();
            const Color tint = Tint(m, &line->propertyBlock());
            const Color s = Mul(line->startColor, tint), e = Mul(line->endColor, tint);
            _points.clear();
            if (line->useWorldSpace) {
                _points.insert(_points.end(), line->positions.begin(), line->positions.end());
            } else {
                // AddRibbon measures against the world-space eye, so points kept in the line's own
                // space are converted first.
                const Matrix4x4 toWorld = line->transform().localToWorldMatrix();
                for (const Vector3& p : line->positions)
                    _points.push_back(Vector3(toWorld * Vector4(p, 1.0f)));
            }
            AddRibbon(_points.data(), _points.size(), line->startWidth, line->endWidth, s, e, m, eye,
                      forward);
        } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(r)) {
            const auto& points = trail->points();
            if (points.empty()) continue;
            _points.clear();
            const Vector3 head = trail->transform().position();
            // The object's current position leads the ribbon unless it practically sits on the
            // last recorded point, where it would only add a segment of no length.
            if (glm::length(head - points.back().position) > 1e-5f) _points.push_back(head);
            // Walks the recorded points backwards, so p0, p1, p2 with a head h become h, p2, p1,
            // p0 and the start width and colour fall at the object. The decrement inside the test
            // lets the unsigned index stop after 0.
            for (size_t i = points.size(); i-- > 0;) _points.push_back(points[i].position);
            const Material* m = trail->sharedMaterial();
            const Color tint = Tint(m, &trail->propertyBlock());
            AddRibbon(_points.data(), _points.size(), trail->startWidth, trail->endWidth,
                      Mul(trail->startColor, tint), Mul(trail->endColor, tint), m, eye, forward);
        }
    }
    AddSprites(camera, eye, forward);
    Sort();
}

}  // namespace engine
