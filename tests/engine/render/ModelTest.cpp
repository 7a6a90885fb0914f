// Models as content: glTF binary files under models/, their meshes named by filters.

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/RegisterRender.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/Glb.h"

using namespace engine;

namespace {

// Gives each test a content world of its own with the render component types registered. The
// member cw is built before the constructor's body runs, so its type registry is ready there, and
// the types are known before a scene that names MeshFilter is built.
class ModelContent : public ::testing::Test {
protected:
    ModelContent() { RegisterRender(cw.types()); }
    // The name may hold a subfolder, as "props/Sign" does; references use the same name without
    // the extension.
    void WriteModel(const std::string& name, const std::string& bytes) {
        cw.Write("models/" + name + ".glb", bytes);
    }
    test::ContentWorld cw;
};

// Every front face of a loaded mesh is clockwise seen from the side its normals face, as the
// built-in shapes have it.
void ExpectFrontFacesAlongNormals(const Mesh& m) {
    // Testing t + 2 against the size keeps the unsigned arithmetic from wrapping on an empty mesh,
    // which a bound of size() - 2 would do. An empty mesh therefore passes unchecked, and callers
    // that need triangles must test for them separately.
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const uint32_t a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
        const Vector3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        // The sum of the corner normals stands in for the face's own direction; a positive dot
        // product means that the winding and the normals agree to within 90 degrees.
        EXPECT_GT(glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]), 0.0f)
            << m.name << " triangle " << t / 3;
    }
}

// The sky dome is seen from inside: its faces turn toward its centre (its normals point up, so
// the sun lights it evenly, and are not checked).
void ExpectFrontFacesTowardTheCentre(const Mesh& m) {
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const Vector3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                      c = m.vertices[m.triangles[t + 2]];
        // The dot product below compares this face direction with a + b + c, which is three times
        // the triangle's middle and so points away from the origin. A negative result means that
        // the face looks back toward the origin, which is taken as the dome's centre.
        const Vector3 face = glm::cross(b - a, c - a);
        // A triangle without area has a zero cross product, and its dot product of 0 would fail
        // the strict comparison below.
        if (glm::dot(face, face) == 0.0f) continue;  // the pole's fan closes in points
        EXPECT_LT(glm::dot(face, a + b + c), 0.0f) << m.name << " triangle " << t / 3;
    }
}

// Follows one triangle through the change of axes from the file to the world: x is mirrored, v is
// flipped and the winding is reordered, while y and the normal's z keep their sign. These changes
// depend on each other, so changing one alone turns faces or pictures the wrong way.
TEST_F(ModelContent, AGoodMeshHasItsVerticesNormalsUvAndMaterialInTheWorldsAxes) {
    test::GlbMesh body = test::Triangle("Body", 0.2f, 0.4f, 0.6f);
    body.material = "BluePaint";
    WriteModel("props/Sign", test::Glb({body}));

    Result<Mesh*> m = ModelStore::Of(cw.world()).LoadMesh("models/props/Sign#Body");
    ASSERT_TRUE(m) << m.error().ToString();
    const Mesh& mesh = *m.value();
    EXPECT_EQ(mesh.name, "Body");
    ASSERT_EQ(mesh.vertices.size(), 3u);
    // The file's right is -X: the world's is +X.
    EXPECT_EQ(mesh.vertices[1], Vector3(-1, 0, 0));
    EXPECT_EQ(mesh.vertices[2], Vector3(0, 1, 0));
    EXPECT_EQ(mesh.normals[0], Vector3(0, 0, 1));
    // The file's texture origin is the top left, the world's the bottom left.
    EXPECT_EQ(mesh.uv[0], Vector2(0, 1));
    // u is kept and v becomes 1 - v: a corner at v 0 in the file reads 1 here, and one at v 1
    // reads 0.
    EXPECT_EQ(mesh.uv[1], Vector2(1, 1));
    EXPECT_EQ(mesh.uv[2], Vector2(0, 0));
    // glTF winds front faces counter-clockwise and this world clockwise, so the last two indices
    // trade places. With the first vertex at the origin, the order 0, 2, 1 gives the cross product
    // (0, 0, 1), along the normal; 0, 1, 2 would give (0, 0, -1).
    EXPECT_EQ(mesh.triangles, (std::vector<uint32_t>{0, 2, 1}));
    ExpectFrontFacesAlongNormals(mesh);
    EXPECT_EQ(mesh.materialName, "BluePaint");
    EXPECT_NEAR(mesh.color.r, 0.2f, 1e-6f);
    EXPECT_NEAR(mesh.color.g, 0.4f, 1e-6f);
    EXPECT_NEAR(mesh.color.b, 0.6f, 1e-6f);
    // The bounds must be taken from the mirrored positions, so x runs from -1 to 0.
    EXPECT_EQ(mesh.bounds.min(), Vector3(-1, 0, 0));
    EXPECT_EQ(mesh.bounds.max(), Vector3(0, 1, 0));
}

TEST_F(ModelContent, AModelOfTwoMeshesIsReadOnceAndNamesEach) {
    WriteModel("Car", test::Glb({test::Triangle("Hull", 1, 0, 0), test::Triangle("Canopy", 0, 0, 1)}));
    ModelStore& store = ModelStore::Of(cw.world());
    Result<Mesh*> hull = store.LoadMesh("models/Car#Hull");
    Result<Mesh*> canopy = store.LoadMesh("models/Car#Canopy");
    ASSERT_TRUE(hull) << hull.error().ToString();
    ASSERT_TRUE(canopy) << canopy.error().ToString();
    EXPECT_NE(hull.value(), canopy.value());
    EXPECT_EQ(hull.value()->color.r, 1.0f);
    EXPECT_EQ(canopy.value()->color.b, 1.0f);
    // LoadModel takes the bare model name, whereas LoadMesh takes the "models/" prefix and the
    // mesh after "#".
    Result<const Model*> model = store.LoadModel("Car");
    ASSERT_TRUE(model);
    EXPECT_EQ(model.value()->meshes.size(), 2u);
    // Compares pointers, not contents: a second load must hand back the very mesh that the first
    // one gave, so filters naming it share one.
    EXPECT_EQ(store.LoadMesh("models/Car#Hull").value(), hull.value()) << "read once, kept";
}

TEST_F(ModelContent, BrokenModelsAreErrorsNamingTheFileAndMesh) {
    const std::string good = test::Glb({test::Triangle("Hull")});
    test::GlbMesh pastEnd = test::Triangle("Wing");
    pastEnd.indices = {0, 1, 2, 0, 1, 7};  // one good triangle, one past the end
    test::GlbMesh points = test::Triangle("Dots");
    points.mode = 0;  // points: no triangle
    std::string oversized = good;
    // Begins with a valid model and is padded to one byte over the limit, 16777217 bytes, so its
    // size is the reason for the refusal.
    oversized.resize(ModelLimits::kMaxFileBytes + 1, ' ');
    WriteModel("Empty", "");
    // The first half still has the file's opening bytes, so it gets past the "not a glTF binary
    // file" check and fails later, while the content is read.
    WriteModel("Truncated", good.substr(0, good.size() / 2));
    WriteModel("NotGltf", "solid cube\nendsolid cube\n");
    // Hull is sound here, yet the case below asks for Hull and expects an error about Wing: one
    // bad mesh refuses the whole file, whichever mesh was asked for.
    WriteModel("PastEnd", test::Glb({test::Triangle("Hull"), pastEnd}));
    WriteModel("Huge", oversized);
    WriteModel("Car", good);
    WriteModel("Points", test::Glb({points}));

    struct Case {
        const char* reference;
        std::vector<std::string> says;
    } cases[] = {
        {"models/Empty#Hull", {"Empty.glb", "not a glTF binary file"}},
        {"models/Truncated#Hull", {"Truncated.glb", "cannot read the model"}},
        {"models/NotGltf#Hull", {"NotGltf.glb", "not a glTF binary file"}},
        {"models/PastEnd#Hull", {"PastEnd.glb", "mesh 'PastEnd#Wing' indexes vertex 7 of 3"}},
        {"models/Huge#Hull", {"Huge.glb", "larger than the limit of 16777216 bytes"}},
        {"models/Points#Dots", {"Points.glb", "no triangles"}},
        {"models/Car#Wing", {"Car.glb", "no mesh 'Wing'", "it has Hull"}},
        {"models/Nothing#Hull", {"no model 'Nothing' (no file models/Nothing.glb)"}},
        {"models/Car", {"\"models/<model>#<mesh>\""}},
        {"models/../templates/x#Hull", {"no model '../templates/x'"}},
    };
    // Each fragment must occur somewhere in the error text, so wording around the fragments may
    // change, but the file, the mesh and the cause must stay in it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        Result<Mesh*> m = ModelStore::Of(cw.world()).LoadMesh(c.reference);
        ASSERT_FALSE(m);
        for (const std::string& s : c.says)
            EXPECT_NE(m.error().ToString().find(s), std::string::npos) << m.error().ToString();
    }
}

// Takes the same kind of reference through scene loading, where a MeshFilter names its mesh as an
// asset, first one that exists and then one that does not.
TEST_F(ModelContent, AFilterNamesAModelsMeshAndAMissingOneFailsTheSceneNamingBoth) {
    WriteModel("Car", test::Glb({test::Triangle("Hull", 1, 0, 0)}));
    cw.Write("scenes/Main.scene.json", R"({"objects": [{"name": "Car", "components": [
        {"type": "MeshFilter", "sharedMesh": {"asset": "models/Car#Hull"}}, {"type": "MeshRenderer"}]}]})");
    cw.Write("scenes/Broken.scene.json", R"({"objects": [{"name": "Car", "components": [
        {"type": "MeshFilter", "sharedMesh": {"asset": "models/Car#Roof"}}]}]})");

    Result<std::vector<GameObject*>> built =
        cw.content().BuildScene("Main", cw.world().CreateScene("Main", -1));
    ASSERT_TRUE(built) << built.error().ToString();
    const MeshFilter* filter = built.value()[0]->GetComponent<MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh);
    EXPECT_EQ(filter->sharedMesh->triangles.size(), 3u);

    Result<std::vector<GameObject*>> broken =
        cw.content().BuildScene("Broken", cw.world().CreateScene("Broken", -1));
    // A mesh that cannot be found fails the whole build instead of leaving the filter without one.
    // The message must lead from the scene file and the field to the model file and the missing
    // mesh.
    ASSERT_FALSE(broken);
    const std::string e = broken.error().ToString();
    for (const char* s : {"Car.glb", "no mesh 'Roof'", "Broken.scene.json", "MeshFilter.sharedMesh"})
        EXPECT_NE(e.find(s), std::string::npos) << s << "\n" << e;
}

// Reads the model files from the source tree with ReadModelFile directly, without a world or a
// ModelStore, so a new file in the folder is covered without being listed here.
TEST(ShippedModels, EveryModelFileReadsWithTrianglesFacingOut) {
    const std::filesystem::path folder = std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets/models";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".glb") continue;
        ++files;
        SCOPED_TRACE(entry.path().string());
        Result<std::unique_ptr<Model>> model = ReadModelFile(entry.path(), entry.path().stem().string());
        ASSERT_TRUE(model) << model.error().ToString();
        for (const auto& mesh : model.value()->meshes) {
            EXPECT_FALSE(mesh->triangles.empty()) << mesh->name;
            EXPECT_EQ(mesh->normals.size(), mesh->vertices.size()) << mesh->name;
            EXPECT_FALSE(mesh->materialName.empty()) << mesh->name;
            // The dome is picked out by its file name. Another model meant to be seen from inside
            // would be checked against its normals like the rest.
            if (entry.path().stem() == "SkyDome")
                ExpectFrontFacesTowardTheCentre(*mesh);
            else
                ExpectFrontFacesAlongNormals(*mesh);
        }
    }
    // Without this count a folder holding no .glb file would pass, as the loop would check
    // nothing. A folder that does not exist throws earlier, when the iterator is made.
    EXPECT_GT(files, 0) << "no model under " << folder;
}

}  // namespace
