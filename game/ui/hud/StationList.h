#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/serialize/Fields.h"
#include "engine/spline/Spline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/camera/SplineController.h"
#include "game/camera/SplineStop.h"
#include "game/ui/kit/ItemListBase.h"

namespace game {

/// The gunner display's strip of rail stations: one toggle per station, numbered "1", "2", ...
/// from the left, drawn as end, tunnel, middle, ..., end pieces, with a position indicator that
/// slides along as the tower travels. Turning a station's toggle on sends the tower there (a
/// counted move); the selected number is tinted. Near a mark the station's number fades and the
/// indicator changes size. Selecting toggles from code never moves the tower.
class StationList final : public ToggleList {
public:
    static void Describe(engine::Fields<StationList>& f) {
        f.Base<ToggleList>();
        f.Field("stationsRoot", &StationList::stationsRoot);
        f.Field("splineController", &StationList::splineController);
        f.Field("selectionTint", &StationList::selectionTint);
        f.Field("stationLeftEnd", &StationList::stationLeftEnd);
        f.Field("stationTunnel", &StationList::stationTunnel);
        f.Field("stationMiddle", &StationList::stationMiddle);
        f.Field("stationRightEnd", &StationList::stationRightEnd);
        f.Field("positionIndicatorArea", &StationList::positionIndicatorArea);
        f.Field("splineControllerPositionIndicator", &StationList::splineControllerPositionIndicator);
        f.Field("stationNumberLabelFadeInOutProximityThreshold",
                &StationList::stationNumberLabelFadeInOutProximityThreshold);
        f.Field("stationNumberLabelFadeInOutMaxProximity", &StationList::stationNumberLabelFadeInOutMaxProximity);
        f.Field("stationNumberLabelFadeInOutProximityCurve", &StationList::stationNumberLabelFadeInOutProximityCurve);
        f.Field("positionIndicatorResizeProximityThreshold", &StationList::positionIndicatorResizeProximityThreshold);
        f.Field("positionIndicatorResizeMaxProximity", &StationList::positionIndicatorResizeMaxProximity);
        f.Field("positionIndicatorResizeProximityCurve", &StationList::positionIndicatorResizeProximityCurve);
    }
    engine::Ref<engine::Transform> stationsRoot;     ///< given by the gunner display's `Attach`
    engine::Ref<SplineController> splineController;  ///< given by the gunner display's `Attach`
    engine::Color selectionTint{0.5f, 0.5f, 0.5f, 1.0f};
    std::string stationLeftEnd, stationTunnel, stationMiddle, stationRightEnd;  ///< sprites
    engine::Ref<engine::RectTransform> positionIndicatorArea;
    engine::Ref<engine::RectTransform> splineControllerPositionIndicator;
    float stationNumberLabelFadeInOutProximityThreshold = 0.1f;  ///< in the indicator area's widths
    float stationNumberLabelFadeInOutMaxProximity = 0.0f;         ///< alpha right at a mark
    engine::AnimationCurve stationNumberLabelFadeInOutProximityCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float positionIndicatorResizeProximityThreshold = 0.1f;  ///< in the indicator area's widths
    engine::Vector2 positionIndicatorResizeMaxProximity{10.0f, 10.0f};  ///< the size away from stations
    engine::AnimationCurve positionIndicatorResizeProximityCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);

    /// The stations under `stationsRoot` (active ones), by rail position; gathered on first use.
    const std::vector<engine::Ref<SplineStop>>& splineStops();
    /// The station of the item mark nearest the indicator; none until the marks are stored.
    SplineStop* GetNearestSplineStopUi() const;
    /// The item index whose toggle stands for `station`, or -1.
    int ItemIndexOf(const SplineStop* station) const;
    bool ignoreToggle() const { return _ignoreToggle; }
    float sliderT() const { return _sliderT; }
    bool marksStored() const { return _marksStored; }

    void OnEnable() override;
    void OnFrame() override;

protected:
    void OnStarted() override;
    std::vector<MetaPtr> InstantiateItems() override;
    void OnInitialized() override;
    void Clear() override;
    void OnItemInstantiated(const MetaPtr& meta, engine::Toggle& item) override;
    void OnRefreshed() override;

private:
    void OnItemClicked(ToggleMeta& meta);
    void RefreshSelectionTint();
    bool Reversed() const;
    engine::Routine AutoSize();
    engine::Routine InitializeXCoords();

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vector2 _rectTransformSize{0.0f};
    engine::Ref<engine::Spline> _spline;
    std::vector<engine::Ref<SplineStop>> _splineStops;
    bool _splineStopsGathered = false;
    engine::Ref<engine::ToggleGroup> _toggleGroup;
    float _totalWidth = 0.0f;
    float _splineControllerPositionIndicatorGlobalX = 0.0f;
    std::vector<float> _xCoords;
    std::vector<float> _stationTs;  // the stations' rail positions, for the per-frame mapping
    bool _marksStored = false;
    float _xCoordsSegmentSize = 0.0f;
    float _xCoordsLength = 0.0f;
    std::vector<engine::Ref<engine::TextLabel>> _stationNumberLabels;
    bool _animationFieldsInitialized = false;
    float _stationNumberLabelFadeInOutProximityThresholdNormalized = 0.0f;
    float _positionIndicatorResizeProximityThresholdNormalized = 0.0f;
    float _stationNumberLabelFadeInOutMinProximity = 1.0f;
    engine::Vector2 _positionIndicatorResizeMinProximity{0.0f};
    bool _ignoreToggle = false;
    float _sliderT = 0.0f;
};

}  // namespace game
