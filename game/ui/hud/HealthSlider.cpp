/*
 * Draws one target's health on a bar and keeps a row of icons in step with its active effects.
 * Binding to an indicator finds the target's health and effect source, subscribes to health
 * changes and fills the bar to the maximum. The listener draws nothing: it records when a blink
 * began, how long the trailing fill waits and how fast it then moves, and Step turns that into
 * pictures frame by frame. Without a health Step does nothing, so dropping the subscription also
 * stops the drawing.
 */
#include "game/ui/hud/HealthSlider.h"

#include <cmath>
#include <string_view>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/combat/GlobalStatusEffectAggregator.h"
#include "game/combat/StatusEffectAggregator.h"
#include "game/controls/ScreenIndicatorTarget.h"
#include "game/missions/MissionController.h"
#include "game/shell/foundation/Constants.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "game/shell/foundation/PooledObject.h"
#include "game/ui/hud/StatusEffectIcon.h"
#include "game/ui/hud/StatusEffectIcons.h"

namespace game {

namespace {

// Halves go to the even neighbour (the default rounding mode).
int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

// Characters that no longer fit are dropped, so the returned length stays within the buffer.
size_t Append(std::array<char, HealthSlider::BufferSize>& buffer, size_t n, std::string_view part) {
    for (const char ch : part) {
        if (n == buffer.size()) break;
        buffer[n++] = ch;
    }
    return n;
}

}  // namespace

engine::AnimationCurve HealthSlider::DefaultBlinkCurve() {
    return engine::AnimationCurve{
        {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
}

void HealthSlider::OnCreate() {
    if (engine::GameObject* iconTemplate = statusEffectIconTemplate.get())
        _statusEffectIconObjectPool = &ObjectPoolManager::CreateObjectPool(
            typeid(HealthSlider), iconTemplate, ObjectType::InterfaceObject, 1, true);
    if (engine::RectTransform* row = statusEffectIconRoot.get())
        _statusEffectIconRootLayoutGroup = row->gameObject().GetComponent<engine::HorizontalLayoutGroup>();
    // The first key of the greatest value is the blink's peak.
    bool any = false;
    // The strict comparison keeps the earlier of two equal keys, and `any` accepts the first key
    // whatever its value. The default curve yields the key at 0.5.
    for (const engine::Keyframe& key : blinkCurve.keys)
        if (!any || key.value > _blinkCurveTopKeyframe.value) {
            _blinkCurveTopKeyframe = key;
            any = true;
        }
    // Taken before a blink can tint the image, since blinks mix from this colour.
    if (engine::Image* image = background.get()) _backgroundStartColor = image->color;
}

// Runs on rebinding, release and destruction; a repeated call finds no health and removes nothing.
// The listener captures `this`, so it must be gone before the bar is.
void HealthSlider::Unsubscribe() {
    // A health destroyed first reads empty here and holds no listener of ours any more.
    if (Health* h = _health.get()) h->onCurrentHealthChanged().RemoveListener(_healthListener);
    _health = nullptr;
    _healthListener = 0;
}

void HealthSlider::OnScreenIndicatorReinitialized(ScreenIndicator& screenIndicator) {
    _screenIndicator = &screenIndicator;
    // Must come before `_health` is replaced: the listener id belongs to the old health, and
    // overwriting both would leave that listener calling into this bar.
    Unsubscribe();
    ScreenIndicatorTarget* target = screenIndicator.target();
    Health* h = target ? target->gameObject().GetComponent<Health>() : nullptr;
    _health = h;
    if (h)
        _healthListener = h->onCurrentHealthChanged().AddListener(
            [this](const HealthOffsetInfo& info) { OnCurrentHealthChanged(info); });
    _statusEffectTarget = target ? target->gameObject().GetComponent<IStatusEffectTarget>() : nullptr;
    if (!h) return;
    for (engine::Slider* slider : {sliderCurrent.get(), sliderAnimated.get()}) {
        if (!slider) continue;
        slider->maxValue = h->maxHealth;
        slider->SetValueWithoutNotify(h->maxHealth);
    }
    // The trailing fill starts at the maximum, while the Step below already shows the real health
    // in the label and the current fill.
    _shownHealth = h->maxHealth;
    Step();
}

void HealthSlider::OnScreenIndicatorDeinitialized(ScreenIndicator& screenIndicator) {
    // The bar lives on its indicator's object, so a release while it has no indicator is its
    // own after a dead target's fade: the subscription goes then too, not at the next binding.
    if (!_screenIndicator || _screenIndicator.get() == &screenIndicator) {
        _screenIndicator = nullptr;
        Unsubscribe();
    }
    if (engine::RectTransform* row = statusEffectIconRoot.get()) {
        engine::Transform& rowTransform = row->transform();
        // Walked from the end, so a child that leaves the row when returned does not shift the
        // ones still to be visited.
        for (int i = rowTransform.childCount() - 1; i >= 0; --i) {
            engine::GameObject& child = rowTransform.GetChild(i)->gameObject();
            if (StatusEffectIcon* icon = child.GetComponent<StatusEffectIcon>()) icon->Restart();
            PooledObject* pooled = child.GetComponent<PooledObject>();
            if (pooled && pooled->parentPool())
                pooled->Disable();
            else
                child.SetActive(false);
        }
    }
    if (engine::HorizontalLayoutGroup* group = _statusEffectIconRootLayoutGroup.get())
        group->SetEnabled(false);
    // UpdateStatusEffectIcons takes an icon just for aggregators that hold none, so a pointer left
    // here would keep an effect without an icon at the next binding.
    if (IStatusEffectTarget* target = _statusEffectTarget.get())
        if (const IGlobalStatusEffectAggregator* registry = target->globalStatusEffectAggregator())
            for (const auto& aggregator : registry->GetStatusEffectAggregators())
                if (aggregator && aggregator->statusEffectIcon()) aggregator->SetStatusEffectIcon(nullptr);
}

void HealthSlider::OnCurrentHealthChanged(const HealthOffsetInfo& info) {
    // Damage is a negative offset. Healing and tiny changes start no blink but still reach the
    // trailing fill below. A blink already running keeps its start time, and the flag leaves any
    // rewind to UpdateBlink.
    if (info.value < -0.0001f) {
        if (_blinkStartTime < 0.0f) _blinkStartTime = engine::Time::time();
        _invalidateBlinkStartTime = true;
    }
    const Health* h = _health.get();
    const float current = h ? h->currentHealth() : 0.0f;
    // Every change restarts the wait, so a quick run of hits holds the trailing fill back until
    // the last one is `animationDelay` old.
    _animationTimeout = animationDelay;
    // Health per second, from the gap at this moment: shown 100, current 40 and
    // `animationDuration` 2 give 120, which closes the gap of 60 in 0.5 s.
    _animationSpeed = std::fabs(_shownHealth - current) * animationDuration;
}

void HealthSlider::Step() {
    Health* h = _health.get();
    if (!h) return;
    UpdateLabel();
    if (engine::Slider* current = sliderCurrent.get()) current->SetValueWithoutNotify(h->currentHealth());
    UpdateBlink();
    // The trailing fill lands exactly on the health, so a dead target's fill reaches 0.
    engine::Slider* animated = sliderAnimated.get();
    if (_animationTimeout >= 0.0001f) {
        _animationTimeout -= engine::Time::deltaTime();
    } else {
        _shownHealth = engine::Mathf::MoveTowards(_shownHealth, h->currentHealth(),
                                                  _animationSpeed * engine::Time::deltaTime());
        if (animated) animated->SetValueWithoutNotify(_shownHealth);
    }
    if (ScreenIndicator* indicator = _screenIndicator.get();
        indicator && !h->isAlive() && animated && engine::Mathf::Approximately(animated->value(), 0.0f)) {
        // Cleared before Disable, so the release happens once and a call back into
        // OnScreenIndicatorDeinitialized finds no indicator and unsubscribes too. `h` is not used
        // after this point.
        _screenIndicator = nullptr;
        indicator->Disable(false);
    }
    if (engine::Slider* current = sliderCurrent.get())
        if (engine::Graphic* graphic = current->targetGraphic.get())
            graphic->color = gradient.Evaluate(animated ? animated->normalizedValue() : 0.0f);
    UpdateStatusEffectIcons();
    UpdateLayoutGroup();
}

void HealthSlider::UpdateLabel() {
    engine::TextLabel* label = richTextHealth.get();
    const Health* h = _health.get();
    if (!label || !h) return;
    // Bars write from index 0 and use just the first `n` characters, so remains of another bar's
    // longer text are not seen. Health 86.5 of 120 gives "86/120" with `n` 6.
    size_t n = 0;
    n = Append(Buffer, n, Constants::Strings::numbers(RoundToInt(h->currentHealth())));
    n = Append(Buffer, n, "/");
    n = Append(Buffer, n, Constants::Strings::numbers(RoundToInt(h->maxHealth)));
    if (std::string_view(label->text) == std::string_view(Buffer.data(), n)) return;
    label->SetCharArray(Buffer.data(), 0, static_cast<int>(n));
    ++_labelWrites;
}

void HealthSlider::UpdateBlink() {
    if (_blinkStartTime < 0.0f) return;
    const float now = engine::Time::time();
    const float peak = _blinkCurveTopKeyframe.time * blinkDuration;
    // A hit in the fading half brings the blink back to its peak.
    if (_invalidateBlinkStartTime && now > _blinkStartTime + peak) {
        _invalidateBlinkStartTime = false;
        _blinkStartTime = now - peak;
    }
    const float t =
        blinkDuration > 0.0f ? engine::Mathf::Clamp01((now - _blinkStartTime) / blinkDuration) : 1.0f;
    if (engine::Image* image = background.get())
        image->color = engine::Color::Lerp(_backgroundStartColor, blinkColor, blinkCurve.Evaluate(t));
    // The colour at `t` 1 is applied before the blink goes idle, so the curve's last value stays
    // on the background; a last value of 0 restores the starting colour.
    if (t >= 1.0f) _blinkStartTime = -1.0f;
}

void HealthSlider::UpdateStatusEffectIcons() {
    engine::RectTransform* row = statusEffectIconRoot.get();
    engine::GameObject* iconTemplate = statusEffectIconTemplate.get();
    IStatusEffectTarget* target = _statusEffectTarget.get();
    if (!row || !iconTemplate || !target) return;
    const IGlobalStatusEffectAggregator* registry = target->globalStatusEffectAggregator();
    if (!registry) return;
    // The aggregator's icon pointer tells the cases apart: effects gone with an icon set fades it,
    // effects present with none set takes a new one, and the other two pairs need nothing.
    for (const auto& slot : registry->GetStatusEffectAggregators()) {
        IStatusEffectAggregator* aggregator = slot.get();
        if (!aggregator) continue;
        StatusEffectIcon* icon = aggregator->statusEffectIcon();
        if (aggregator->statusEffectInstances().empty()) {
            if (icon) {
                icon->FadeOut();
                // Forgotten at once, so an effect that returns during the fade gets a newly taken
                // icon.
                aggregator->SetStatusEffectIcon(nullptr);
            }
            continue;
        }
        if (icon) continue;
        engine::Transform& rowTransform = row->transform();
        engine::GameObject* taken = nullptr;
        if (ObjectPool* pool = _statusEffectIconObjectPool.get(); pool && !pool->isDisposed())
            taken = pool->Get(rowTransform.position(), engine::QuaternionIdentity(), &rowTransform);
        else
            taken = ObjectPoolManager::Get(typeid(HealthSlider), iconTemplate, rowTransform.position(),
                                           engine::QuaternionIdentity(), &rowTransform);
        icon = taken ? taken->GetComponent<StatusEffectIcon>() : nullptr;
        if (!icon) continue;
        if (engine::Image* image = icon->image()) {
            // A type without an entry gets no picture.
            const MissionController* mission = MissionController::instance.get();
            const StatusEffectIcons* icons = mission ? mission->statusEffectIcons.get() : nullptr;
            const SpriteWithInfo* info = icons ? icons->GetIcon(aggregator->statusEffectType()) : nullptr;
            if (info) {
                image->sprite = info->sprite();
                image->color = info->color();
            }
        }
        icon->FadeIn();
        aggregator->SetStatusEffectIcon(icon);
    }
}

void HealthSlider::UpdateLayoutGroup() {
    engine::HorizontalLayoutGroup* group = _statusEffectIconRootLayoutGroup.get();
    const engine::RectTransform* row = statusEffectIconRoot.get();
    if (!group || !row) return;
    const bool hasChildren = row->transform().childCount() > 0;
    if (group->enabled() != hasChildren) group->SetEnabled(hasChildren);
}

}  // namespace game
