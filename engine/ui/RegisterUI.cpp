/*
 * Enters the interface types into the registry, one call for each type and its name. A new
 * interface type needs its header included above and a line in the function below.
 */
#include "engine/ui/RegisterUI.h"

#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIInputModule.h"

namespace engine {

void RegisterUI(TypeRegistry& r) {
    // The names are written out as strings, apart from the class names, so renaming a class in
    // code does not change the name it is registered under.
    r.Register<Canvas>("Canvas");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<RectMask2D>("RectMask2D");
    r.Register<RectTransform>("RectTransform");
    r.Register<Image>("Image");
    // `Graphic`, the base of this type, has no line of its own here; its fields come in through
    // the `Base` call in `RawImage::Describe`.
    r.Register<RawImage>("RawImage");
    r.Register<TextLabel>("TextLabel");
    r.Register<Button>("Button");
    r.Register<CanvasScaler>("CanvasScaler");
    r.Register<EventSystem>("EventSystem");
    r.Register<Selectable>("Selectable");
    r.Register<Slider>("Slider");
    r.Register<Toggle>("Toggle");
    // This type has no header of its own name in the list above; it comes in with another of them,
    // as do the two layout groups below.
    r.Register<ToggleGroup>("ToggleGroup");
    r.Register<GraphicRaycaster>("GraphicRaycaster");
    r.Register<UIInputModule>("UIInputModule");
    r.Register<EventTrigger>("EventTrigger");
    r.Register<ScrollRect>("ScrollRect");
    r.Register<Scrollbar>("Scrollbar");
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Register<LayoutElement>("LayoutElement");
    r.Register<ContentSizeFitter>("ContentSizeFitter");
}

}  // namespace engine
