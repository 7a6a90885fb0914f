/*
 * Builds a whole binary glTF file in memory and returns it as a string of bytes. Callers fill mesh
 * descriptions, and Glb packs their arrays into one binary block while growing the JSON lists that
 * refer to it by index. The order of appending therefore matters: an index or offset is taken from
 * a list's size at that moment.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test {

/// Writes small glTF 2.0 binary files for model tests: meshes of one primitive each, in the
/// file's own (right-handed) axes, with a material of a base colour.
struct GlbMesh {
    std::string name;
    std::vector<float> positions;  ///< x, y, z per vertex
    // When given, it must have as many entries as there are vertices, because the vertex count is
    // taken from the positions.
    std::vector<float> normals;    ///< empty for none
    std::vector<float> uv;         ///< u, v per vertex; empty for none
    // When empty, the primitive is written without indices and its vertices are used in order.
    std::vector<uint32_t> indices;
    std::string material = "Paint";
    int mode = 4;  ///< triangles; 0 points, 1 lines
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

/// One triangle facing +Z, counter-clockwise seen from +Z (the file's front).
inline GlbMesh Triangle(std::string name, float r = 1.0f, float g = 1.0f, float b = 1.0f) {
    GlbMesh m;
    m.name = std::move(name);
    m.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    m.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    m.uv = {0, 0, 1, 0, 0, 1};
    m.indices = {0, 1, 2};
    // Alpha is left at its default of 1.
    m.color[0] = r, m.color[1] = g, m.color[2] = b;
    return m;
}

// Each mesh gets its own material and its own node, even if names or colours repeat. For one
// Triangle the binary block is 36 + 36 + 24 + 12 = 108 bytes, with the parts at offsets 0, 36, 72
// and 96.
inline std::string Glb(const std::vector<GlbMesh>& meshes) {
    using nlohmann::json;
    std::string bin;
    json views = json::array(), accessors = json::array(), gmeshes = json::array(), materials = json::array(),
         nodes = json::array();
    // Appends one array with its view and accessor, and returns the accessor's index for the
    // primitive to refer to.
    auto add = [&](const void* data, size_t bytes, size_t count, const char* type, int component, int target,
                   const std::vector<float>* bounds) {
        while (bin.size() % 4) bin.push_back('\0');
        // Must come before the bytes are appended, since the current size is the offset at which
        // they will start.
        views.push_back(
            {{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", bytes}, {"target", target}});
        bin.append(static_cast<const char*>(data), bytes);
        json a = {
            {"bufferView", views.size() - 1}, {"componentType", component}, {"count", count}, {"type", type}};
        if (bounds) {
            // Starts from reversed extremes so that the first vertex replaces both. i % 3 picks
            // the axis; Triangle gives min 0, 0, 0 and max 1, 1, 0.
            std::vector<float> lo(3, 1e30f), hi(3, -1e30f);
            for (size_t i = 0; i < bounds->size(); ++i) {
                lo[i % 3] = std::min(lo[i % 3], (*bounds)[i]);
                hi[i % 3] = std::max(hi[i % 3], (*bounds)[i]);
            }
            a["min"] = lo, a["max"] = hi;
        }
        accessors.push_back(a);
        return accessors.size() - 1;
    };
    for (const GlbMesh& m : meshes) {
        json attributes;
        const size_t n = m.positions.size() / 3;
        // Bounds are passed for positions alone, the attribute for which glTF demands them.
        attributes["POSITION"] =
            add(m.positions.data(), m.positions.size() * 4, n, "VEC3", 5126, 34962, &m.positions);
        if (!m.normals.empty())
            attributes["NORMAL"] =
                add(m.normals.data(), m.normals.size() * 4, n, "VEC3", 5126, 34962, nullptr);
        if (!m.uv.empty())
            attributes["TEXCOORD_0"] = add(m.uv.data(), m.uv.size() * 4, n, "VEC2", 5126, 34962, nullptr);
        // The material's index is the list's size before the push below, so exactly one material
        // must follow each primitive.
        json primitive = {{"attributes", attributes}, {"material", materials.size()}, {"mode", m.mode}};
        if (!m.indices.empty())
            primitive["indices"] =
                add(m.indices.data(), m.indices.size() * 4, m.indices.size(), "SCALAR", 5125, 34963, nullptr);
        materials.push_back({{"name", m.material},
                             {"pbrMetallicRoughness",
                              {{"baseColorFactor", {m.color[0], m.color[1], m.color[2], m.color[3]}}}}});
        gmeshes.push_back({{"name", m.name}, {"primitives", json::array({primitive})}});
        nodes.push_back({{"name", m.name}, {"mesh", gmeshes.size() - 1}});
    }
    while (bin.size() % 4) bin.push_back('\0');
    json scene_nodes = json::array();
    // Each node is listed as a root of the one scene; there is no hierarchy.
    for (size_t i = 0; i < nodes.size(); ++i) scene_nodes.push_back(i);
    json doc = {{"asset", {{"version", "2.0"}}},
                {"scene", 0},
                {"scenes", {{{"nodes", scene_nodes}}}},
                {"nodes", nodes},
                {"meshes", gmeshes},
                {"materials", materials},
                {"accessors", accessors},
                {"bufferViews", views},
                {"buffers", {{{"byteLength", bin.size()}}}}};
    std::string text = doc.dump();
    while (text.size() % 4) text.push_back(' ');
    // Copies the value in the machine's own byte order, which matches the little-endian format on
    // little-endian hosts.
    auto u32 = [](std::string& out, uint32_t v) {
        char b[4];
        std::memcpy(b, &v, 4);
        out.append(b, 4);
    };
    std::string out;
    u32(out, 0x46546C67);  // "glTF"
    u32(out, 2);
    // The 12-byte file header, then an 8-byte header for each of the two chunks. The sizes include
    // padding, so both blocks must be padded before this point.
    u32(out, static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    u32(out, static_cast<uint32_t>(text.size()));
    u32(out, 0x4E4F534A);  // JSON
    out += text;
    u32(out, static_cast<uint32_t>(bin.size()));
    u32(out, 0x004E4942);  // BIN
    out += bin;
    return out;
}

}  // namespace test
