#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace game {

class SocialManager;

/// The achievements screen, over the menu: one row per achievement with its title, the count
/// toward its target ("4/10") and a bar. It lives on the persistent companion, inactive until
/// the game services open it; its close button or cancel puts it away.
class AchievementsPage : public engine::Behaviour {
public:
    static constexpr int SortingOrder = 10000;
    static void Describe(engine::Fields<AchievementsPage>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_rows", &AchievementsPage::_rows);
        f.Field("_closeButton", &AchievementsPage::_closeButton);
        f.Field("_rowHeight", &AchievementsPage::_rowHeight).Min(1.0);
    }
    static void Methods(engine::MethodTable<AchievementsPage>& m) {
        m.Base<engine::Behaviour>();
        m.Method("Hide", &AchievementsPage::Hide);
    }

    struct Row {
        engine::Ref<engine::TextLabel> title;
        engine::Ref<engine::TextLabel> count;
        engine::Ref<engine::RectTransform> fill;
    };

    /// Fills the rows from the manager's achievements and shows the page.
    void Show(const SocialManager& social);
    void Hide();
    const std::vector<Row>& rows() const { return _rowList; }

    void OnCreate() override;
    void OnFrame() override;

private:
    void Build(std::size_t count);

    engine::Ref<engine::RectTransform> _rows;
    engine::Ref<engine::Button> _closeButton;
    float _rowHeight = 62.0f;
    std::vector<Row> _rowList;
};

}  // namespace game
