/*
 * Checks how a NavMeshAgent is read from scene text: given fields replace defaults, and bad values
 * give an error that names the file, the object and the field. UnitScene wraps the fields in a
 * scene with a single object. Each case registers the engine's types in a fresh ContentWorld,
 * builds the scene and looks at the component or at the error.
 */
#include <gtest/gtest.h>

#include "engine/RegisterEngine.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/support/ContentWorld.h"

using engine::NavMeshAgent;
using engine::ObstacleAvoidanceType;

namespace {

// The fields land right after a comma, so pass at least one and no trailing comma, or the JSON
// breaks.
std::string UnitScene(const std::string& agentFields) {
    return R"({"objects": [{"name": "HoverCar", "components": [{"type": "NavMeshAgent", )" + agentFields +
           "}]}]}";
}

TEST(NavMeshAgentContent, FieldsLoadByNameAndDefaultsStand) {
    test::ContentWorld cw;
    // Comes before the build, which has to resolve the type name "NavMeshAgent" found in the text.
    engine::RegisterEngine(cw.types());
    const int scene = cw.world().CreateScene("mission_01", 2);
    auto built = cw.content().BuildSceneText(
        UnitScene(R"("speed": 8, "acceleration": 8, "angularSpeed": 120, "baseOffset": 0.5,
                     "updatePosition": false, "autoRepath": false, "avoidancePriority": 3,
                     "obstacleAvoidanceType": "GoodQualityObstacleAvoidance")"),
        "mission_01.scene.json", scene);
    ASSERT_TRUE(built.ok()) << built.error().ToString();
    // The build hands back the root objects; finishing their construction is a separate step.
    for (engine::GameObject* root : built.value()) cw.world().FinishConstruction(*root);
    auto* agent = built.value()[0]->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed, 8.0f);
    EXPECT_EQ(agent->angularSpeed, 120.0f);
    EXPECT_EQ(agent->baseOffset, 0.5f);
    EXPECT_FALSE(agent->updatePosition);
    EXPECT_FALSE(agent->autoRepath);
    EXPECT_TRUE(agent->updateRotation) << "not given: the default";
    EXPECT_EQ(agent->areaMask, engine::NavMesh::AllAreas);
    EXPECT_EQ(agent->avoidancePriority(), 3);
    EXPECT_EQ(agent->obstacleAvoidanceType, ObstacleAvoidanceType::GoodQualityObstacleAvoidance);
}

TEST(NavMeshAgentContent, OutOfRangeValuesAreLoadErrorsNamingTheField) {
    // One past the top, below the bottom, and an unknown enum name. Loading refuses a priority of
    // 100, whereas SetAvoidancePriority clamps it to 99.
    const std::pair<const char*, const char*> rows[] = {
        {R"("avoidancePriority": 100)", "NavMeshAgent.avoidancePriority"},
        {R"("speed": -1)", "NavMeshAgent.speed"},
        {R"("obstacleAvoidanceType": "Best")", "NavMeshAgent.obstacleAvoidanceType"},
    };
    for (auto [fields, field] : rows) {
        SCOPED_TRACE(fields);
        test::ContentWorld cw;
        engine::RegisterEngine(cw.types());
        auto built = cw.content().BuildSceneText(UnitScene(fields), "mission_01.scene.json",
                                                 cw.world().CreateScene("mission_01", 2));
        ASSERT_FALSE(built.ok());
        EXPECT_EQ(built.error().file, "mission_01.scene.json");
        EXPECT_EQ(built.error().object, "HoverCar");
        EXPECT_EQ(built.error().field, field);
    }
}

}  // namespace
