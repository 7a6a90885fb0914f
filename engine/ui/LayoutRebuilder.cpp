/*
 * Lays out groups and fitters one axis at a time: a bottom-up walk totals what each group needs
 * from its children, then a top-down walk writes the rectangles, so a nested group is placed with
 * the size its parent has just given it. The per-frame pass goes through the enrolled components,
 * picks the topmost ones as roots, and skips a root whose subtree hash equals the one kept from a
 * pass that changed nothing. The enrolled list and the hash list are parallel: an entry must be
 * added to or removed from both at the same index.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

// Built at first use, so enrolling does not depend on the order in which statics of different
// source files are initialised.
std::vector<Behaviour*>& Enrolled() {
    static std::vector<Behaviour*> list = [] {
        std::vector<Behaviour*> v;
        v.reserve(256);
        return v;
    }();
    return list;
}

// Raised by RebuildAll alone; a direct call of ForceRebuildLayoutImmediate is not counted.
uint64_t g_rootsLaidOut = 0;

/// Beside each enrolled layout: the signature of its subtree after the last pass that changed
/// nothing there (0: lay out at the next pass).
std::vector<uint64_t>& Signatures() {
    static std::vector<uint64_t> list = [] {
        std::vector<uint64_t> v;
        v.reserve(256);
        return v;
    }();
    return list;
}

// The first enabled T in component order; a disabled one is passed over, and null means none is
// enabled.
template <typename T>
T* Enabled(const GameObject& go) {
    for (const auto& c : go.components())
        if (auto* t = CachedCast<T>(c.get()); t && t->enabled()) return t;
    return nullptr;
}

bool IsLayout(const GameObject& go) {
    return Enabled<LayoutGroup>(go) || Enabled<ContentSizeFitter>(go);
}

/// True when the object has a layout group or fitter other than `self` (enabled or not: a
/// disabled one may still be enrolled).
bool HasOtherLayout(const GameObject& go, const Behaviour& self) {
    for (const auto& c : go.components())
        if (c.get() != &self && (CachedCast<LayoutGroup>(c.get()) || CachedCast<ContentSizeFitter>(c.get())))
            return true;
    return false;
}

// Turns the alignment value, read as a cell of a three-wide grid counted row by row, into the
// fraction of spare room to put before the content. A value of 5 gives 5 % 3 = 2, so 1.0 across,
// and 5 / 3 = 1, so 0.5 down.
float Alignment(const LayoutGroup& g, int axis) {
    const int a = static_cast<int>(g.childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

void ChildSizes(const LayoutGroup& g, const RectTransform& child, int axis, float& min, float& preferred,
                float& flexible) {
    const bool control = axis == 0 ? g.childControlWidth : g.childControlHeight;
    const bool expand = axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight;
    if (!control) {
        // An uncontrolled child counts at the size it already has, as minimum and preferred alike,
        // so sharing out the room between the two leaves it unaffected.
        min = preferred = child.sizeDelta[axis];
        flexible = 0.0f;
    } else {
        LayoutRebuilder::GetSizes(child, axis, min, preferred, flexible);
    }
    // Applied after both branches, so an uncontrolled child can still claim surplus: its slot
    // grows while its own size stays.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void CollectChildren(LayoutGroup& g) {
    auto& list = g.layoutChildren();  // keeps its room
    list.clear();
    const Transform& t = g.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (!child.activeInHierarchy()) continue;
        auto* rect = child.GetComponent<RectTransform>();
        if (!rect) continue;
        if (const auto* e = Enabled<LayoutElement>(child); e && e->ignoreLayout) continue;
        list.push_back(rect);
    }
}

}  // namespace

// Enrolling twice has no effect: a listed layout keeps its place and its signature. A new one
// starts at 0, which no computed signature equals, so the next pass that takes it as a root lays
// it out.
void LayoutRebuilder::Enrol(Behaviour& layout) {
    auto& list = Enrolled();
    if (std::find(list.begin(), list.end(), &layout) != list.end()) return;
    list.push_back(&layout);
    Signatures().push_back(0);
}

// Leaving without being enrolled does nothing, so a disable followed by the destructor may both
// call this.
void LayoutRebuilder::Leave(Behaviour& layout) {
    auto& list = Enrolled();
    auto& signatures = Signatures();
    for (size_t i = 0; i < list.size();) {
        if (list[i] == &layout) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            signatures.erase(signatures.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// A group's sizes are the ones CalculateInputs last stored, so they are current only once that has
// run for this axis. A label offers a preferred size but no minimum, and is not asked when an
// enabled group sits on the same object.
void LayoutRebuilder::GetSizes(const RectTransform& rect, int axis, float& min, float& preferred,
                               float& flexible) {
    const GameObject& go = rect.gameObject();
    min = preferred = flexible = 0.0f;
    if (const auto* g = Enabled<LayoutGroup>(go)) {
        min = g->minSize(axis);
        preferred = g->preferredSize(axis);
        flexible = g->flexibleSize(axis);
    } else if (auto* label = Enabled<TextLabel>(go)) {
        preferred = axis == 0 ? label->preferredWidth() : label->preferredHeight();
    }
    if (const auto* e = Enabled<LayoutElement>(go)) {
        const float m = axis == 0 ? e->minWidth : e->minHeight;
        const float p = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float f = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // An explicit 0 overrides too; a negative value leaves what was found above. Each of the
        // three is decided separately.
        if (m >= 0.0f) min = m;
        if (p >= 0.0f) preferred = p;
        if (f >= 0.0f) flexible = f;
    }
    // A minimum above the preferred size lifts it: minimum 80 with preferred 50 gives 80.
    // SetGroupChildren interpolates from one to the other and relies on this order.
    preferred = std::max(preferred, min);
}

namespace {

// Sizes of the groups in the subtree, children first.
void CalculateInputs(Transform& t, int axis) {
    for (int i = 0; i < t.childCount(); ++i) {
        Transform& c = *t.GetChild(i);
        if (c.gameObject().activeInHierarchy()) CalculateInputs(c, axis);
    }
    LayoutGroup* g = Enabled<LayoutGroup>(t.gameObject());
    if (!g) return;
    // The child list is collected in the width pass and reused for the heights, so axis 0 has to
    // run first.
    if (axis == 0) CollectChildren(*g);
    const bool along = g->mainAxis() == axis;
    const float pad = axis == 0 ? g->padding.horizontal() : g->padding.vertical();
    float totalMin = 0.0f, totalPreferred = 0.0f, totalFlexible = 0.0f;
    const auto& children = g->rectChildren();
    for (const RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*g, *child, axis, min, preferred, flexible);
        if (along) {
            totalMin += min + g->spacing;
            totalPreferred += preferred + g->spacing;
            totalFlexible += flexible;
        } else {
            totalMin = std::max(totalMin, min);
            totalPreferred = std::max(totalPreferred, preferred);
            totalFlexible = std::max(totalFlexible, flexible);
        }
    }
    // The loop added one spacing per child, one more than there are gaps: minimums 20, 30 and 40
    // with spacing 5 reach 105, and this brings them to 100. An empty group has added none and
    // must not lose one.
    if (along && !children.empty()) {
        totalMin -= g->spacing;
        totalPreferred -= g->spacing;
    }
    g->SetLayoutSizes(axis, totalMin + pad, std::max(totalMin, totalPreferred) + pad, totalFlexible);
}

// Here `pos` is the distance of the child's leading edge from the group's left or top edge, while
// anchoredPosition places the pivot. With pos 10, size 40 and pivot 0.5, x becomes 10 + 20 = 30; y
// grows upwards, so it becomes -10 - 20 = -30.
void SetChild(RectTransform& child, int axis, float pos, float size, bool setSize) {
    child.anchorMin[axis] = child.anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    if (setSize) child.sizeDelta[axis] = size;
    // Read after the optional write, so the position is worked out from the size the child ends up
    // with.
    const float s = child.sizeDelta[axis];
    child.anchoredPosition[axis] = axis == 0 ? pos + s * child.pivot.x : -pos - s * (1.0f - child.pivot.y);
}

void SetGroupChildren(LayoutGroup& g, const RectTransform& own, int axis) {
    const float size = own.size()[axis];
    const bool control = axis == 0 ? g.childControlWidth : g.childControlHeight;
    const float padStart = axis == 0 ? g.padding.left : g.padding.top;
    const float pad = axis == 0 ? g.padding.horizontal() : g.padding.vertical();
    const float align = Alignment(g, axis);
    // `required` excludes the padding. With size 200, padding 10 on both sides and 100 required,
    // 80 is spare, so centred content starts at 10 + 40 = 50.
    const auto startOffset = [&](float required) { return padStart + (size - (required + pad)) * align; };
    if (g.mainAxis() == axis) {
        float pos = padStart, multiplier = 0.0f;
        const float total = g.preferredSize(axis), totalMin = g.minSize(axis),
                    flexible = g.flexibleSize(axis);
        // Surplus is used in one of two ways: without flexibility the whole run of children shifts
        // by the alignment, otherwise it is split per unit of flexibility. Size 300 against a
        // total of 200 with flexibility 4 gives 25 a unit. The total already holds the padding,
        // which startOffset adds itself, so it is taken off first.
        if (size - total > 0.0f) {
            if (flexible == 0.0f)
                pos = startOffset(total - pad);
            else
                multiplier = (size - total) / flexible;
        }
        // How far the children go from minimum to preferred: totals of 100 and 200 in a size of
        // 150 give 0.5. Below the minimum total it stays 0, so children keep their minimums and
        // overflow. Equal totals would divide by zero.
        const float lerp =
            totalMin != total ? std::clamp((size - totalMin) / (total - totalMin), 0.0f, 1.0f) : 0.0f;
        for (RectTransform* child : g.rectChildren()) {
            float min, preferred, flex;
            ChildSizes(g, *child, axis, min, preferred, flex);
            const float childSize = min + (preferred - min) * lerp + flex * multiplier;
            // Without control the child is aligned inside its slot: a slot of 100 around a child
            // of 60 leaves 40, so centring moves it in by 20. The next child starts after the
            // slot, not after the child's own size.
            if (control)
                SetChild(*child, axis, pos, childSize, true);
            else
                SetChild(*child, axis, pos + (childSize - child->sizeDelta[axis]) * align, 0.0f, false);
            pos += childSize + g.spacing;
        }
        return;
    }
    const float inner = size - pad;
    for (RectTransform* child : g.rectChildren()) {
        float min, preferred, flex;
        ChildSizes(g, *child, axis, min, preferred, flex);
        // A minimum larger than the inner size wins, so the child overflows: inner 80 with minimum
        // 100 gives 100. The std::max keeps the upper bound from falling below the lower one,
        // which std::clamp requires.
        const float required = std::clamp(inner, min, std::max(min, flex > 0.0f ? size : preferred));
        const float start = startOffset(required);
        if (control)
            SetChild(*child, axis, start, required, true);
        else
            SetChild(*child, axis, start + (required - child->sizeDelta[axis]) * align, 0.0f, false);
    }
}

/// Mixes what a layout pass reads into one number: a pass over a subtree whose signature is
/// the one it had after a pass that changed nothing would change nothing again.
class Signature {
public:
    // Multiplying after each xor makes the result depend on the order of the values, so two
    // siblings that swap places change it.
    void Add(uint64_t v) { _h = (_h ^ v) * 0x100000001B3ull; }
    // Works on the bit pattern, so there is no tolerance: the smallest change of a value counts,
    // and 0 and -0 differ.
    void Add(float v) {
        uint32_t bits;
        static_assert(sizeof bits == sizeof v);
        std::memcpy(&bits, &v, sizeof bits);
        Add(static_cast<uint64_t>(bits));
    }
    void Add(bool v) { Add(static_cast<uint64_t>(v ? 1 : 2)); }
    void Add(const Vector2& v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    // 0 is reserved in the signature list for "lay out at the next pass", so a hash that lands on
    // it is given out as 1.
    uint64_t value() const { return _h == 0 ? 1 : _h; }

private:
    uint64_t _h = 0xCBF29CE484222325ull;
};

// The sizes and placements of every rectangle in the subtree, which children are active and
// in what order, and the settings of the layout components and labels that take part.
void Sign(Transform& t, Signature& s) {
    GameObject& go = t.gameObject();
    s.Add(static_cast<const void*>(&t));
    for (const auto& owned : go.components()) {
        Component* c = owned.get();
        if (auto* rect = CachedCast<RectTransform>(c)) {
            s.Add(rect->anchorMin);
            s.Add(rect->anchorMax);
            s.Add(rect->pivot);
            s.Add(rect->anchoredPosition);
            s.Add(rect->sizeDelta);
        } else if (auto* g = CachedCast<LayoutGroup>(c)) {
            s.Add(g->enabled());
            s.Add(static_cast<uint64_t>(g->mainAxis()));
            s.Add(Vector2(g->padding.left, g->padding.right));
            s.Add(Vector2(g->padding.top, g->padding.bottom));
            s.Add(g->spacing);
            s.Add(static_cast<uint64_t>(g->childAlignment));
            // One bit per switch keeps the combinations apart: controlled width (1) with forced
            // height expansion (8) gives 9.
            s.Add(static_cast<uint64_t>(g->childControlWidth | g->childControlHeight << 1 |
                                        g->childForceExpandWidth << 2 | g->childForceExpandHeight << 3));
        } else if (auto* f = CachedCast<ContentSizeFitter>(c)) {
            s.Add(f->enabled());
            s.Add(static_cast<uint64_t>(static_cast<int>(f->horizontalFit) | static_cast<int>(f->verticalFit)
                                                                                 << 4));
        } else if (auto* e = CachedCast<LayoutElement>(c)) {
            s.Add(e->enabled());
            s.Add(e->ignoreLayout);
            s.Add(Vector2(e->minWidth, e->minHeight));
            s.Add(Vector2(e->preferredWidth, e->preferredHeight));
            s.Add(Vector2(e->flexibleWidth, e->flexibleHeight));
        } else if (auto* label = CachedCast<TextLabel>(c)) {
            // What the label's own sizes follow (its rectangle is signed above, the canvas
            // scale with the root), read without laying the text out.
            s.Add(label->enabled());
            s.Add(static_cast<uint64_t>(std::hash<std::string_view>{}(label->text)));
            s.Add(static_cast<uint64_t>(std::hash<std::string_view>{}(label->font)));
            s.Add(label->fontSize);
            s.Add(static_cast<uint64_t>(static_cast<uint32_t>(label->maxVisibleCharacters)));
            s.Add(static_cast<uint64_t>(label->alignment));
            s.Add(label->wordWrapping);
        }
    }
    for (int i = 0; i < t.childCount(); ++i) {
        Transform& c = *t.GetChild(i);
        // An inactive child is signed by its address without its contents, since the layout walks
        // skip it too. Changes inside it trigger no layout, but activating, removing or reordering
        // it does.
        const bool active = c.gameObject().activeInHierarchy();
        s.Add(active);
        if (active)
            Sign(c, s);
        else
            s.Add(static_cast<const void*>(&c));
    }
}

uint64_t SignatureOf(RectTransform& root) {
    Signature s;
    // What the root reads from above it: the parent's (or the screen's) size.
    s.Add(root.parentSize());
    s.Add(root.size());
    const Canvas* canvas = root.gameObject().GetComponentInParent<Canvas>();
    // The scale is signed once here because the sizes of labels below follow it.
    s.Add(canvas ? canvas->rootCanvas().scaleFactor : 0.0f);
    Sign(root.transform(), s);
    return s.value();
}

// Placement, parents first.
void SetLayout(Transform& t, int axis) {
    GameObject& go = t.gameObject();
    auto* rect = go.GetComponent<RectTransform>();
    if (rect) {
        // The fitter goes before the group on the same object, because the group's children are
        // placed within the size written here.
        if (const auto* fitter = Enabled<ContentSizeFitter>(go)) {
            const auto mode = axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
            if (mode != ContentSizeFitter::FitMode::Unconstrained) {
                float min, preferred, flexible;
                LayoutRebuilder::GetSizes(*rect, axis, min, preferred, flexible);
                const float parent = rect->parentSize()[axis];
                // A rectangle's size is sizeDelta plus the parent's size times the anchor span, so
                // the span is taken off: a preferred 120 with anchors 0 and 0.5 in a parent of 100
                // needs 120 - 50 = 70.
                rect->sizeDelta[axis] = (mode == ContentSizeFitter::FitMode::MinSize ? min : preferred) -
                                        parent * (rect->anchorMax[axis] - rect->anchorMin[axis]);
            }
        }
        if (LayoutGroup* g = Enabled<LayoutGroup>(go)) SetGroupChildren(*g, *rect, axis);
    }
    for (int i = 0; i < t.childCount(); ++i) {
        Transform& c = *t.GetChild(i);
        if (c.gameObject().activeInHierarchy()) SetLayout(c, axis);
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    Transform& t = rect.transform();
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(t, axis);
        SetLayout(t, axis);
    }
}

void LayoutRebuilder::RebuildAll() {
    // Each layout root (a group or fitter with none directly above it) once.
    for (size_t i = 0; i < Enrolled().size(); ++i) {
        Behaviour* b = Enrolled()[i];
        if (!b->isActiveAndEnabled()) continue;
        const Transform* parent = b->transform().parent();
        // The parent's layout reaches this one, so it is no root. Only the direct parent is looked
        // at: with a plain object between two groups, the lower one is a root of its own as well.
        if (parent && IsLayout(parent->gameObject()) && parent->gameObject().activeInHierarchy()) continue;
        // A fitter and a group on one object: laid out once, at the first enrolled of them. Only
        // such an object is looked for among those before it, so the pass stays linear.
        if (HasOtherLayout(b->gameObject(), *b)) {
            bool seen = false;
            for (size_t k = 0; k < i && !seen; ++k) seen = &Enrolled()[k]->gameObject() == &b->gameObject();
            if (seen) continue;
        }
        auto* rect = b->gameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        // Only what changed: a root whose subtree reads as it did after a pass that moved
        // nothing is left alone. A pass that moved something runs again at the next one, so
        // a layout settling over several passes settles as before.
        const uint64_t before = SignatureOf(*rect);
        if (before == Signatures()[i]) continue;
        ForceRebuildLayoutImmediate(*rect);
        ++g_rootsLaidOut;
        // A pass that writes a new width changes the signature, so 0 is stored and the next pass
        // runs again; once one leaves everything as it was, its signature is kept and later passes
        // skip the root.
        Signatures()[i] = SignatureOf(*rect) == before ? before : 0;
    }
}

uint64_t LayoutRebuilder::rootsLaidOut() {
    return g_rootsLaidOut;
}

}  // namespace engine
