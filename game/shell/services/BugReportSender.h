#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Composes a feedback mail with a block of device and memory information and hands it to the
/// desktop's mail app as a "mailto:" address. Every part of the address is percent-encoded, so
/// no text in the message can add a field to the mail.
class BugReportSender : public engine::Behaviour {
public:
    static void Describe(engine::Fields<BugReportSender>& f) {
        f.Base<engine::Behaviour>();
        f.Field("emailAddress", &BugReportSender::emailAddress);
        f.Field("emailSubject", &BugReportSender::emailSubject);
        f.Field("appendHashCode", &BugReportSender::appendHashCode);
    }
    static void Methods(engine::MethodTable<BugReportSender>& m) {
        m.Base<engine::Behaviour>();
        m.Method("SendFeedback", &BugReportSender::SendFeedback);
    }

    std::string emailAddress = "support@gunward.example";
    std::string emailSubject = "Feedback/Bug Report";
    /// Whether the information block ends with a token line, so edits of it can be noticed.
    bool appendHashCode = true;

    /// Opens the mail with `message` in its information block (the options page's button sends
    /// an empty one).
    void Send(const std::string& message);
    /// The feedback button's click.
    void SendFeedback() { Send({}); }

    /// The "mailto:" address `Send` opens.
    std::string ComposeMailTo(const std::string& message) const;
    /// The information block: the message line, the system information and the token line.
    std::string InformationBlock(const std::string& message) const;

    /// Percent-encodes all but the unreserved characters; spaces become %20, never "+".
    static std::string EscapeURL(std::string_view url);
    static void AppendSystemInfo(std::string& text);
    static std::int64_t ConvertBytesToMegaBytes(std::int64_t bytes) { return bytes / (1024 * 1024); }
    /// The token of a block: its FNV-1a hash over its UTF-8 bytes, as a signed 32-bit number.
    static std::int32_t Token(std::string_view block);
};

}  // namespace game
