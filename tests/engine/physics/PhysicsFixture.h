/*
 * Gives physics tests a fresh world for each test, with one-line builders that create an object,
 * add a collider to it and set its shape. The constructor resets the layer table, installs physics
 * into the world and sets the fixed step; Body and Log then add further components to the object
 * of an existing collider. Near3 compares vectors with a tolerance and prints both when they
 * differ.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/ContactLog.h"
#include "tests/support/TestWorld.h"

namespace test {

/// A headless world with physics installed, fixed steps of 1/50 s and frames of 1/50 s (one
/// step per frame), and small builders for the shapes the stories use.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        // Layers is reached through static calls and not through the world, so it is reset here
        // and again in the destructor to keep one test's layers out of the next.
        engine::Layers::ResetToDefaults();
        engine::PhysicsWorld::Install(tw.world());
        // Steps passes the same kStep as the frame time. If the two values differed, a frame would
        // no longer be one step.
        tw.world().clock().fixedDeltaTime = kStep;
    }
    ~PhysicsTest() override { engine::Layers::ResetToDefaults(); }

    static constexpr float kStep = 0.02f;
    /// Runs `n` frames of one fixed step each.
    void Steps(int n) { tw.Frames(n, kStep); }
    engine::PhysicsWorld& physics() { return *tw.world().GetService<engine::PhysicsWorld>(); }

    engine::GameObject* Object(const char* name, engine::Vector3 position,
                               engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->transform().SetPosition(position);
        return go;
    }
    engine::BoxCollider* Box(const char* name, engine::Vector3 position,
                             engine::Vector3 size = engine::Vector3(1.0f), bool trigger = false) {
        auto* box = Object(name, position)->AddComponent<engine::BoxCollider>();
        // Size and trigger flag are set after the component is added, so every box built here also
        // goes through the setters of a live collider.
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    engine::SphereCollider* Sphere(const char* name, engine::Vector3 position, float radius = 0.5f,
                                   bool trigger = false) {
        auto* sphere = Object(name, position)->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    /// A body on the collider's object.
    engine::Rigidbody* Body(engine::Collider* c, bool kinematic = false) {
        auto* rb = c->gameObject().AddComponent<engine::Rigidbody>();
        rb->SetIsKinematic(kinematic);
        return rb;
    }
    ContactLog* Log(engine::Component* c) { return c->gameObject().AddComponent<ContactLog>(); }

    TestWorld tw;
};

inline ::testing::AssertionResult Near3(const engine::Vector3& a, const engine::Vector3& b, float tolerance) {
    // The limit itself counts as near. A NaN in either vector makes the comparison false and so
    // reports a failure.
    if (glm::length(a - b) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not within "
                                         << tolerance << " of (" << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace test
