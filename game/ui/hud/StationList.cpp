/*
 * Builds one numbered toggle per rail station, keeps the selection in step with the rail and
 * slides the position indicator each frame. Stations are gathered once and sorted by rail
 * position; an item's meta carries its station, so going from item to station works in either list
 * direction. After a refresh two coroutines wait for the layout, then store the item marks, the
 * normalized thresholds and the authored look. Until the marks are stored, StationListMapping
 * gives OnFrame no result and the indicator stays put. A click moves the rail, while the
 * selections made here raise _ignoreToggle first.
 */
#include "game/ui/hud/StationList.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraNavigator.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/shell/foundation/Constants.h"
#include "game/ui/hud/StationListMapping.h"

namespace game {

namespace {

// The sprite's own size, or the image's current one when the sprite cannot be read.
engine::Vector2 NativeSize(const engine::Image& image) {
    const engine::RectTransform* r = image.gameObject().GetComponent<engine::RectTransform>();
    // The fallback size is 0 x 0 when the object has no RectTransform.
    const engine::Vector2 current = r ? r->size() : engine::Vector2(0.0f);
    if (image.sprite.empty()) return current;
    engine::Result<engine::Texture2D*> t = engine::Texture2D::Load(image.sprite);
    if (!t || !t.value()) return current;
    return {static_cast<float>(t.value()->width), static_cast<float>(t.value()->height)};
}

void SetSize(engine::GameObject& go, engine::Vector2 size) {
    if (auto* r = go.GetComponent<engine::RectTransform>()) r->sizeDelta = size;
}

// The cast matches the exact stored type only, so InstantiateItems has to keep storing an
// engine::Ref<SplineStop>; a raw pointer in the parameter would come back as null here.
SplineStop* StationOf(const ToggleMeta& meta) {
    if (const auto* ref = std::any_cast<engine::Ref<SplineStop>>(&meta.parameter)) return ref->get();
    return nullptr;
}

}  // namespace

// False without a mission or a definition. The items are ordered by the answer at build time,
// while OnRefreshed and OnFrame ask again, so the value has to stay the same from one refresh to
// the next or the indicator would run against the items.
bool StationList::Reversed() const {
    MissionController* mission = MissionController::instance.get();
    MissionDefinition* definition = mission ? mission->missionDefinition.get() : nullptr;
    return definition && definition->reverseStationListDirection;
}

const std::vector<engine::Ref<SplineStop>>& StationList::splineStops() {
    if (_splineStopsGathered) return _splineStops;
    // The flag is set before the root is looked at, so stationsRoot has to be assigned before the
    // first call: with a null root the empty list is kept for good. Stations added later are not
    // picked up either.
    _splineStopsGathered = true;
    _splineStops.clear();
    if (engine::Transform* root = stationsRoot.get())
        for (SplineStop* stop : root->gameObject().GetComponentsInChildren<SplineStop>(false)) _splineStops.emplace_back(stop);
    // The mapping needs ascending positions. The stable sort keeps stations at equal positions in
    // the order they were found, so their numbers do not swap.
    std::stable_sort(_splineStops.begin(), _splineStops.end(),
                     [](const engine::Ref<SplineStop>& a, const engine::Ref<SplineStop>& b) {
                         return a->splineT() < b->splineT();
                     });
    // Kept parallel to _splineStops, entry for entry. It is a snapshot, so a station that moves
    // along the rail afterwards keeps its old position in the mapping.
    _stationTs.clear();
    for (const auto& s : _splineStops) _stationTs.push_back(s->splineT());
    return _splineStops;
}

void StationList::OnStarted() {
    _rectTransform = gameObject().GetComponent<engine::RectTransform>();
    if (_rectTransform) _rectTransformSize = _rectTransform->size();
    // The spline is cached once here. If the rail is assigned later, _spline stays null and the
    // list treats the rail as one that does not loop.
    if (SplineController* rail = splineController.get()) _spline = rail->spline();
    splineStops();
    ToggleList::OnStarted();
}

std::vector<StationList::MetaPtr> StationList::InstantiateItems() {
    const std::vector<engine::Ref<SplineStop>>& stops = splineStops();
    const size_t n = stops.size();
    const bool reversed = Reversed();
    std::vector<MetaPtr> items;
    items.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        auto meta = std::make_shared<ToggleMeta>();
        // The numbers run from the left in both directions; only the stations behind them flip.
        // With three stations reversed, item 0 reads "1" and carries stops[2].
        meta->text = Constants::Strings::numbers(static_cast<int>(k + 1));
        meta->parameter = stops[reversed ? n - 1 - k : k];
        // The listener holds a plain pointer to this list, so a meta must not be clicked after the
        // list is gone.
        meta->onItemClick.AddListener([this](ToggleMeta& m) { OnItemClicked(m); });
        items.push_back(std::move(meta));
    }
    // Sized before the items exist because OnItemInstantiated takes the last index from this
    // vector's size to choose the end piece and to place the tunnels.
    _stationNumberLabels.assign(n, engine::Ref<engine::TextLabel>());
    return items;
}

void StationList::OnItemClicked(ToggleMeta& meta) {
    // Programmatic selection sets the list's own flag: it never moves the tower.
    if (_ignoreToggle) return;
    // An item without a station moves nothing, but the tint is still brought up to date with the
    // toggles.
    SplineStop* station = StationOf(meta);
    if (SplineController* rail = splineController.get(); rail && station) rail->MoveTo(station, true);
    RefreshSelectionTint();
}

void StationList::OnInitialized() {
    ToggleList::OnInitialized();
    if (engine::LayoutGroup* content = contentLayoutGroupInstance()) {
        _toggleGroup = content->gameObject().GetComponent<engine::ToggleGroup>();
        // An authored group on the content is reused and one is added only when missing;
        // OnItemInstantiated then puts each toggle into it.
        if (!_toggleGroup) _toggleGroup = content->gameObject().AddComponent<engine::ToggleGroup>();
    }
}

void StationList::Clear() {
    ToggleList::Clear();
    // OnItemInstantiated adds to this width item by item, so without the reset a rebuilt strip
    // would also count the previous one.
    _totalWidth = 0.0f;
}

void StationList::OnItemInstantiated(const MetaPtr& meta, engine::Toggle& item) {
    ToggleList::OnItemInstantiated(meta, item);
    // The item's object takes its number, so a script or a log can name the station's item.
    item.gameObject().name = meta->text;
    item.transform().name = meta->text;
    // 1. One group.
    item.SetGroup(_toggleGroup.get());
    // 2. The piece.
    const int index = meta->index;
    const int last = static_cast<int>(_stationNumberLabels.size()) - 1;
    engine::Transform& t = item.transform();
    // The item's layout matters: child 0 holds the piece's image, and RefreshSelectionTint expects
    // the number label on child 1.
    engine::Image* image = t.childCount() > 0 ? t.GetChild(0)->gameObject().GetComponent<engine::Image>() : nullptr;
    engine::TextLabel* firstLabel = item.gameObject().GetComponentInChildren<engine::TextLabel>(true);
    if (image) {
        // The first index is tested before the last, so a lone station gets the left end piece.
        if (index == 0) {
            image->sprite = stationLeftEnd;
            if (firstLabel)
                if (auto* r = firstLabel->gameObject().GetComponent<engine::RectTransform>()) r->SetOffsetMin({2.0f, 0.0f});
        } else if (index == last) {
            image->sprite = stationRightEnd;
            if (firstLabel)
                if (auto* r = firstLabel->gameObject().GetComponent<engine::RectTransform>()) r->SetOffsetMax({-2.0f, 0.0f});
        } else {
            image->sprite = stationMiddle;
        }
        const engine::Vector2 size = NativeSize(*image);
        SetSize(image->gameObject(), size);
        // The item takes the size of its image, so the layout group spaces the pieces by their
        // sprites.
        SetSize(item.gameObject(), size);
        // 3. The strip's width.
        const float spacing = contentLayoutGroupTemplate ? contentLayoutGroupTemplate->spacing : 0.0f;
        // No spacing goes before the first piece. Three 30-wide stations with two 10-wide tunnels
        // and a spacing of 2 add up as 30, 42, 74, 86, 118.
        if (_totalWidth > 0.0001f) _totalWidth += spacing;
        _totalWidth += size.x;
    }
    // 4. The number label.
    if (index >= 0 && index <= last) _stationNumberLabels[static_cast<size_t>(index)] = FirstActiveLabel(item.gameObject());
    // 5. A tunnel after every item but the last.
    if (index < last)
        if (engine::LayoutGroup* content = contentLayoutGroupInstance()) {
            engine::GameObject* tunnel = engine::GameObject::Create("Image TunnelImage", &content->transform());
            // The tunnel stays inactive until its sprite and size are set, so it joins the layout
            // as a finished piece.
            tunnel->SetActive(false);
            tunnel->AddComponent<engine::RectTransform>();
            auto* piece = tunnel->AddComponent<engine::Image>();
            piece->sprite = stationTunnel;
            const engine::Vector2 size = NativeSize(*piece);
            SetSize(*tunnel, size);
            const float spacing = contentLayoutGroupTemplate ? contentLayoutGroupTemplate->spacing : 0.0f;
            _totalWidth += spacing + size.x;
            tunnel->SetActive(true);
        }
}

void StationList::OnRefreshed() {
    ToggleList::OnRefreshed();
    const size_t n = _stationNumberLabels.size();
    _xCoords.assign(n, 0.0f);
    // The new items have no layout positions yet. Lowering the flag keeps OnFrame and
    // GetNearestSplineStopUi from using the zeroed marks until InitializeXCoords has filled them.
    _marksStored = false;
    _xCoordsSegmentSize = n > 1 ? 1.0f / static_cast<float>(n - 1) : 0.0f;
    StartCoroutine(InitializeXCoords());
    StartCoroutine(AutoSize());
    if (engine::RectTransform* area = positionIndicatorArea.get()) {
        area->transform().SetAsLastSibling();
        area->gameObject().SetActive(n > 0);
    }
    // The rail's default station selected, without moving anything.
    _ignoreToggle = true;
    try {
        SplineController* rail = splineController.get();
        // Index 0 stands when the rail has no default station or the default is not in the list,
        // which selects the first station in rail order.
        int i = 0;
        if (rail && rail->targetSplineStopDefault())
            for (size_t k = 0; k < _splineStops.size(); ++k)
                if (_splineStops[k] == rail->targetSplineStopDefault()) i = static_cast<int>(k);
        // Turns the rail index into an item index, mirroring InstantiateItems: with four stations,
        // rail index 1 becomes item 2, which carries stops[4 - 1 - 2] = stops[1]. An empty
        // reversed list gives -1, which the range check below rejects.
        if (Reversed()) i = static_cast<int>(n) - 1 - i;
        if (const auto* list = items(); list && i >= 0 && static_cast<size_t>(i) < list->size())
            if (engine::Toggle* toggle = (*list)[static_cast<size_t>(i)]->itemInstance.get()) toggle->SetIsOn(true);
        // Needed explicitly, because OnItemClicked returns before its own tint refresh while the
        // flag is up.
        RefreshSelectionTint();
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what(), &gameObject());
    }
    // Reached after a caught exception too; a flag left up would make the list ignore later
    // clicks.
    _ignoreToggle = false;
}

engine::Routine StationList::InitializeXCoords() {
    // The layout group has to place the new items first; read at once, their anchored positions
    // would not yet be the final marks.
    co_await engine::NextFrame{};
    co_await engine::WaitForEndOfFrame{};
    const auto* list = items();
    if (!list) co_return;
    for (size_t k = 0; k < list->size() && k < _xCoords.size(); ++k)
        if (engine::Toggle* toggle = (*list)[k]->itemInstance.get())
            if (auto* r = toggle->gameObject().GetComponent<engine::RectTransform>()) _xCoords[k] = r->anchoredPosition.x;
    _xCoordsLength = _xCoords.empty() ? 0.0f : _xCoords.back() - _xCoords.front();
    // Raised last, once the marks are filled. With no items it stays false and no mapping takes
    // place.
    _marksStored = !_xCoords.empty();
}

engine::Routine StationList::AutoSize() {
    // OnFrame reads this width back as the list's right edge when the indicator crosses the seam
    // of a looping rail.
    if (engine::RectTransform* own = _rectTransform.get()) own->sizeDelta.x = _totalWidth;
    co_await engine::WaitForEndOfFrame{};
    const float areaWidth = positionIndicatorArea ? positionIndicatorArea->size().x : 0.0f;
    // An area without width gives a threshold of 0 instead of a division by zero; the effects then
    // show only exactly on a mark.
    auto normalized = [&](float threshold) { return areaWidth > 0.0f ? std::clamp(threshold / areaWidth, 0.0f, 1.0f) : 0.0f; };
    _stationNumberLabelFadeInOutProximityThresholdNormalized = normalized(stationNumberLabelFadeInOutProximityThreshold);
    _positionIndicatorResizeProximityThresholdNormalized = normalized(positionIndicatorResizeProximityThreshold);
    // The first label's alpha stands for all the labels as the fade's starting value.
    if (!_stationNumberLabels.empty())
        if (engine::TextLabel* first = _stationNumberLabels.front().get()) _stationNumberLabelFadeInOutMinProximity = first->color.a;
    if (engine::RectTransform* indicator = splineControllerPositionIndicator.get())
        _positionIndicatorResizeMinProximity = indicator->sizeDelta;
    // Set last, so OnFrame does not fade or resize with thresholds and authored values that have
    // not been read yet.
    _animationFieldsInitialized = true;
}

// The rail may have changed its target while the list was disabled, so the toggles are set again
// from that target. Without a rail they are all turned off.
void StationList::OnEnable() {
    const auto* list = items();
    if (!list) return;
    SplineController* rail = splineController.get();
    _ignoreToggle = true;
    for (const MetaPtr& meta : *list)
        if (engine::Toggle* toggle = meta->itemInstance.get())
            toggle->SetIsOn(rail && StationOf(*meta) && rail->targetSplineStop() == StationOf(*meta));
    RefreshSelectionTint();
    _ignoreToggle = false;
}

void StationList::RefreshSelectionTint() {
    const auto* list = items();
    if (!list) return;
    for (const MetaPtr& meta : *list) {
        engine::Toggle* toggle = meta->itemInstance.get();
        // Items with fewer than two children have no label at index 1 and are skipped.
        if (!toggle || toggle->transform().childCount() < 2) continue;
        if (auto* label = toggle->transform().GetChild(1)->gameObject().GetComponent<engine::TextLabel>())
            label->color = toggle->isOn() ? selectionTint : engine::Color::white;
    }
}

void StationList::OnFrame() {
    SplineController* rail = splineController.get();
    if (!rail) return;
    const bool loop = _spline && _spline->loop;
    const float listWidth = _rectTransform ? _rectTransform->sizeDelta.x : 0.0f;
    const std::span<const float> marks = _marksStored ? std::span<const float>(_xCoords) : std::span<const float>();
    const std::optional<StationListMapping::Result> r =
        StationListMapping::Map(rail->splineT(), _stationTs, marks, listWidth, loop, Reversed());
    if (!r) return;
    // The two results serve different readers: markX is in item coordinates for
    // GetNearestSplineStopUi, sliderT is the 0..1 place used for the effects and the visible
    // indicator.
    _splineControllerPositionIndicatorGlobalX = r->markX;
    _sliderT = r->sliderT;
    // 6. The numbers fade and the indicator resizes near a mark.
    if (_animationFieldsInitialized) {
        const size_t n = _stationNumberLabels.size();
        float nearest = std::numeric_limits<float>::max();
        for (size_t j = 0; j < n; ++j) {
            // The places are evenly spread over 0..1, like the mapping's segments: five stations
            // stand at 0, 0.25, 0.5, 0.75 and 1.
            const float place = n > 1 ? static_cast<float>(j) / static_cast<float>(n - 1) : 0.0f;
            const float d = std::fabs(place - _sliderT);
            nearest = std::min(nearest, d);
            engine::TextLabel* label = _stationNumberLabels[j].get();
            if (!label) continue;
            const float threshold = _stationNumberLabelFadeInOutProximityThresholdNormalized;
            if (d <= threshold) {
                // The curve's input is 1 on the mark and 0 at the threshold. With the default
                // curve, an authored alpha of 1 and a threshold of 0.1, a distance of 0.05 gives k
                // = 0.5 and alpha 0.5.
                const float k = stationNumberLabelFadeInOutProximityCurve.Evaluate(
                    1.0f - std::clamp(threshold > 0.0f ? d / threshold : 0.0f, 0.0f, 1.0f));
                label->color.a = _stationNumberLabelFadeInOutMinProximity +
                                 (stationNumberLabelFadeInOutMaxProximity - _stationNumberLabelFadeInOutMinProximity) * k;
            } else if (std::fabs(label->color.a - 1.0f) > 0.0001f) {
                label->color.a = 1.0f;
            }
        }
        if (engine::RectTransform* indicator = splineControllerPositionIndicator.get()) {
            const float threshold = _positionIndicatorResizeProximityThresholdNormalized;
            if (nearest <= threshold) {
                const float k = positionIndicatorResizeProximityCurve.Evaluate(
                    1.0f - std::clamp(threshold > 0.0f ? nearest / threshold : 0.0f, 0.0f, 1.0f));
                // The default curve falls from 1 to 0, so the authored size shows on the mark and
                // the larger k gets, the nearer the size is to
                // positionIndicatorResizeMaxProximity. An authored 4 x 4 halfway to the threshold
                // becomes 7 x 7 with the default 10 x 10.
                indicator->sizeDelta =
                    _positionIndicatorResizeMinProximity + (positionIndicatorResizeMaxProximity - _positionIndicatorResizeMinProximity) * k;
            } else if (indicator->sizeDelta != positionIndicatorResizeMaxProximity) {
                indicator->sizeDelta = positionIndicatorResizeMaxProximity;
            }
        }
    }
    // 7. The visible indicator.
    if (engine::RectTransform* indicator = splineControllerPositionIndicator.get())
        if (engine::RectTransform* area = positionIndicatorArea.get()) indicator->anchoredPosition.x = _sliderT * area->size().x;
}

SplineStop* StationList::GetNearestSplineStopUi() const {
    if (!_marksStored) return nullptr;
    const bool loop = _spline && _spline->loop;
    // The search runs over item marks and the station is then read from the item found, so a
    // reversed list needs no index conversion. On a rail that does not loop, a position outside
    // the marks gives null.
    const std::optional<int> item = StationListMapping::NearestItem(_splineControllerPositionIndicatorGlobalX, _xCoords, loop);
    const auto* list = items();
    if (!item || !list || static_cast<size_t>(*item) >= list->size()) return nullptr;
    return StationOf(*(*list)[static_cast<size_t>(*item)]);
}

int StationList::ItemIndexOf(const SplineStop* station) const {
    const auto* list = items();
    if (!list || !station) return -1;
    // A linear scan; the lowest index wins if a station appears twice.
    for (size_t k = 0; k < list->size(); ++k)
        if (StationOf(*(*list)[k]) == station) return static_cast<int>(k);
    return -1;
}

}  // namespace game
