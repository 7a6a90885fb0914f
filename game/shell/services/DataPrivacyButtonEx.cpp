/*
 * A click disables the button and starts the fetch, and both of its outcomes go through `Reenable`
 * before anything else. Success marks `_urlOpened` and opens the page; the next gain of focus uses
 * up that mark.
 */
#include "game/shell/services/DataPrivacyButtonEx.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/shell/services/AnalyticsAPI.h"

namespace game {

void DataPrivacyButtonEx::OnCreate() {
    _button = gameObject().GetComponent<engine::Button>();
    if (engine::Button* b = _button.get()) b->onClick.AddListener([this] { OpenDataPrivacyUrl(); });
}

void DataPrivacyButtonEx::Reenable() {
    if (engine::Button* b = _button.get()) {
        b->interactable = true;
        b->UpdateSelectionState();
    }
}

void DataPrivacyButtonEx::OpenDataPrivacyUrl() {
    // Kept off until the fetch ends, so a second click cannot start a second one.
    if (engine::Button* b = _button.get()) {
        b->interactable = false;
        b->UpdateSelectionState();
    }
    AnalyticsAPI::FetchPrivacyUrl([this](const std::string& url) { OpenUrl(url); },
                                  [this](const std::string& reason) { OnFailure(reason); });
}

void DataPrivacyButtonEx::OpenUrl(const std::string& url) {
    Reenable();
    // Set before the browser opens, so that the focus change it causes finds the mark in place.
    _urlOpened = true;
    engine::Application::OpenURL(url);
}

void DataPrivacyButtonEx::OnFailure(const std::string& reason) {
    Reenable();
    engine::Log::Warning("Failed to get data privacy url: " + reason);
}

void DataPrivacyButtonEx::OnApplicationFocus(bool focused) {
    // Losing focus keeps the mark, and a gain without it refreshes nothing.
    if (!focused || !_urlOpened) return;
    _urlOpened = false;
    AnalyticsAPI::RefreshRemoteSettings();
}

}  // namespace game
