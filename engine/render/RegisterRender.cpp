/*
 * Binds the engine's rendering components and assets to string names in a type registry. Each name
 * is a literal separate from the C++ type, so renaming a class leaves its registered name as it
 * was.
 */
#include "engine/render/RegisterRender.h"

#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

// The header only forward-declares the registry, so a caller does not pull in the rendering
// headers; the concrete types are needed in this body alone.
void RegisterRender(TypeRegistry& r) {
    r.Register<Camera>("Camera");
    r.Register<MeshFilter>("MeshFilter");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<ParticleSystem>("ParticleSystem");
    r.Register<TrailRenderer>("TrailRenderer");
    r.Register<LineRenderer>("LineRenderer");
    r.Register<Light>("Light");
    r.Register<SceneRenderSettings>("SceneRenderSettings");
    r.Register<Mesh>("Mesh");
    r.Register<Material>("Material");
    r.Register<Shader>("Shader");
    r.Register<SpriteRenderer>("SpriteRenderer");
    r.Register<Animation>("Animation");
    r.Register<AnimationClip>("AnimationClip");
}

}  // namespace engine
