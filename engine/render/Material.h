#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/serialize/Fields.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/Texture2D.h"
#include "engine/serialize/Asset.h"

namespace engine {

/// How a transparent surface is laid over what is behind it: mixed by its alpha, or added
/// (times its alpha) so that it only brightens, as fire and flashes do.
enum class BlendMode { Alpha = 0, Additive = 1 };
inline void DescribeEnum(EnumValues<BlendMode>& e) {
    e.Value("Alpha", BlendMode::Alpha).Value("Additive", BlendMode::Additive);
}

/// Shader values and keywords of a surface. Headless there is no shader: the material exposes
/// the properties it was given (by its asset or by code), which `HasProperty` reports.
/// Owned by whoever made it (the asset store, a renderer's own copies, a test); renderers keep
/// `Ref`s to shared materials.
///
/// As a configuration asset: {"type": "Material", "fields": {"color": ..., "emission": ...,
/// "mainTexture": "name", "mainTextureScale": {"x": 8, "y": 8}, "mainTextureOffset": {"x": 0,
/// "y": 0}, "transparent": true, "blend": "Additive"}}. The colours become "_Color" and
/// "_EmissionColor"; the texture is assets/textures/<name>.png (a missing or broken one fails
/// the load), its coordinates scaled then shifted (uv * scale + offset, repeating). The
/// presenter draws colour x texture, plus emission, lit by the scene's lights; a transparent
/// material is blended by `blend` and drawn after the opaque ones.
/// A material naming a "shader" ({"asset": "shaders/Shield"}) is drawn on meshes by that
/// shader's passes instead, its values as the programs' uniforms.
class Material : public Asset {
public:
    static void Describe(Fields<Material>& f) {
        f.Field("color", &Material::_colorField);
        f.Field("emission", &Material::_emissionField);
        f.Field("mainTexture", &Material::_mainTextureName);
        f.Field("mainTextureOffset", &Material::mainTextureOffset);
        f.Field("mainTextureScale", &Material::mainTextureScale);
        f.Field("transparent", &Material::transparent);
        f.Field("blend", &Material::blend);
        f.Field("shader", &Material::shaderAsset);
    }

    explicit Material(std::string materialName = "Material") { name = std::move(materialName); }
    /// A material drawing with `program` (its passes and keywords), named after it.
    explicit Material(Shader* program) : shaderAsset(program) {
        name = program ? program->shaderName : "Material";
        if (program) shader = program->shaderName;
    }
    /// A copy with the same values and keywords (named "<name> (Instance)").
    explicit Material(const Material& source);
    Material& operator=(const Material&) = delete;

    std::string shader;          ///< shader name, informative headless
    Ref<Texture2D> mainTexture;  ///< multiplies the colour; none draws the plain colour
    bool transparent = false;    ///< blended by `blend`, drawn after the opaque surfaces
    BlendMode blend = BlendMode::Alpha;
    /// Shift and repeat of the main texture's coordinates (a scrolling, repeating strip).
    Vector2 mainTextureOffset{0.0f, 0.0f};
    Vector2 mainTextureScale{1.0f, 1.0f};

    void OnLoaded() override;

    /// The program drawing it, or none (a lit surface of the presenter's own).
    Ref<Shader> shaderAsset;
    /// Drawing order among transparent surfaces; -1: the shader's own.
    int renderQueue = -1;

    void SetInt(int id, int value) { _properties.SetInt(id, value); }
    void SetInt(std::string_view name, int value) { SetInt(Shader::PropertyToID(name), value); }
    int GetInt(int id) const { return _properties.GetInt(id); }
    int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
    void SetVector(int id, const Vector4& value) { _properties.SetVector(id, value); }
    void SetVector(std::string_view name, const Vector4& value) {
        SetVector(Shader::PropertyToID(name), value);
    }
    Vector4 GetVector(int id) const { return _properties.GetVector(id); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }

    /// What a texture property holds.
    enum class TextureKind { Texture2D, RenderTexture, Texture3D };
    struct TextureBinding {
        int id;
        TextureKind kind;
        Ref<Object> texture;
    };
    /// Sets a texture property (2D, render target or 3D); null clears it.
    void SetTexture(int id, Texture2D* t) { SetTexture(id, t, TextureKind::Texture2D); }
    void SetTexture(int id, RenderTexture* t);
    void SetTexture(int id, Texture3D* t);
    void SetTexture(std::string_view name, RenderTexture* t) { SetTexture(Shader::PropertyToID(name), t); }
    void SetTexture(int id, Object* texture, TextureKind kind);
    /// The texture under `id`, or null (none set, or it is gone).
    Object* GetTextureObject(int id) const;
    template <typename T>
    T* GetTexture(int id) const {
        return dynamic_cast<T*>(GetTextureObject(id));
    }
    const std::vector<TextureBinding>& textures() const { return _textures; }

    /// Makes this material and `pass` the ones the immediate drawing that follows uses.
    bool SetPass(int pass);

    void SetFloat(int id, float value) { _properties.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value) { _properties.SetFloat(name, value); }
    void SetColor(int id, const Color& value) { _properties.SetColor(id, value); }
    void SetColor(std::string_view name, const Color& value) { _properties.SetColor(name, value); }
    /// 0 when the material has no such float.
    float GetFloat(int id) const { return _properties.GetFloat(id); }
    float GetFloat(std::string_view name) const { return _properties.GetFloat(name); }
    /// Transparent black when the material has no such colour.
    Color GetColor(int id) const { return _properties.GetColor(id); }
    Color GetColor(std::string_view name) const { return _properties.GetColor(name); }
    bool HasProperty(int id) const { return _properties.Has(id); }
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
    /// The main colour ("_Color").
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }

    /// The tiling of a named texture property: its coordinates scaled then shifted (uv * scale
    /// + offset). "_MainTex" is the main texture, the same values as `mainTextureOffset` and
    /// `mainTextureScale`, which the presenter draws with; others read (0, 0) and (1, 1) unless set.
    void SetTextureOffset(std::string_view name, Vector2 offset) {
        SetTextureOffset(Shader::PropertyToID(name), offset);
    }
    void SetTextureOffset(int id, Vector2 offset) {
        if (id == MainTexId())
            mainTextureOffset = offset;
        else
            Tiling(id).offset = offset;
    }
    Vector2 GetTextureOffset(std::string_view name) const {
        return GetTextureOffset(Shader::PropertyToID(name));
    }
    Vector2 GetTextureOffset(int id) const {
        if (id == MainTexId()) return mainTextureOffset;
        const NamedTiling* t = FindTiling(id);
        return t ? t->offset : Vector2(0.0f, 0.0f);
    }
    void SetTextureScale(std::string_view name, Vector2 scale) {
        SetTextureScale(Shader::PropertyToID(name), scale);
    }
    void SetTextureScale(int id, Vector2 scale) {
        if (id == MainTexId())
            mainTextureScale = scale;
        else
            Tiling(id).scale = scale;
    }
    Vector2 GetTextureScale(std::string_view name) const {
        return GetTextureScale(Shader::PropertyToID(name));
    }
    Vector2 GetTextureScale(int id) const {
        if (id == MainTexId()) return mainTextureScale;
        const NamedTiling* t = FindTiling(id);
        return t ? t->scale : Vector2(1.0f, 1.0f);
    }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    /// Whether the program is drawn with the keyword: the material's own setting once it made
    /// one (enabled, or disabled after that), else the global one (`Shader::EnableKeyword`).
    bool IsKeywordActive(std::string_view keyword) const;
    /// The enabled keywords as property ids (`Shader::PropertyToID`), in `shaderKeywords` order.
    const std::vector<int>& keywordIds() const { return _keywordIds; }
    /// Keywords this material disabled explicitly: these ignore the global setting.
    const std::vector<std::string>& disabledKeywords() const { return _disabledKeywords; }
    const std::vector<std::string>& shaderKeywords() const { return _keywords; }

    const ShaderProperties& properties() const { return _properties; }

private:
    ShaderProperties _properties;
    std::vector<std::string> _keywords;
    struct NamedTiling {
        int id;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };
    static int MainTexId() {
        static const int id = Shader::PropertyToID("_MainTex");
        return id;
    }
    NamedTiling& Tiling(int id) {
        for (auto& n : _tilings)
            if (n.id == id) return n;
        return _tilings.emplace_back(NamedTiling{id});
    }
    const NamedTiling* FindTiling(int id) const {
        for (const auto& n : _tilings)
            if (n.id == id) return &n;
        return nullptr;
    }
    std::vector<NamedTiling> _tilings;  // every texture but the main one
    std::vector<int> _keywordIds;
    std::vector<std::string> _disabledKeywords;
    std::vector<TextureBinding> _textures;
    // Read from content, applied by `OnLoaded`.
    Color _colorField = Color::white;
    Color _emissionField = Color(0.0f, 0.0f, 0.0f, 1.0f);
    std::string _mainTextureName;
};

/// Per-renderer values written over the materials without copying them: fill it, then
/// `Renderer::SetPropertyBlock`. Clearing keeps its room, so a block reused every frame
/// allocates nothing.
class MaterialPropertyBlock : public ShaderProperties {
public:
    bool isEmpty() const { return empty(); }
};

}  // namespace engine
