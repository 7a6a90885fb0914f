#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Image.h"

namespace game {

/// A crosshair of the gunner display: the image on its object, shown or hidden by enabling
/// it; the object itself stays active either way.
class Crosshair : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Crosshair>& f) { f.Base<engine::Behaviour>(); }

    engine::Image* image() const { return _image.get(); }
    virtual void Show();
    virtual void Hide();

    void OnCreate() final { OnCreated(); }

protected:
    virtual void OnCreated();

private:
    engine::Ref<engine::Image> _image;
};

}  // namespace game
