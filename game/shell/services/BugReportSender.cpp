/*
 * Builds a mailto address holding a feedback template and a block of system details, then opens
 * it. Send calls ComposeMailTo, which nests InformationBlock inside the mail body and escapes the
 * finished body as one piece. The block's token depends on the text written before it, so the
 * order of its lines matters.
 */
#include "game/shell/services/BugReportSender.h"

#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"

namespace game {

namespace {
constexpr const char* kLineBreak = "\n";

void AppendLine(std::string& text, const std::string& line) {
    text += line;
    text += kLineBreak;
}
}  // namespace

std::string BugReportSender::EscapeURL(std::string_view url) {
    std::string escaped = engine::Application::EscapeURL(url);
    // Each + left by the engine's encoder becomes %20, so a+b turns into a%20b; the search resumes
    // three characters on, just past the inserted text.
    for (std::size_t at = escaped.find('+'); at != std::string::npos; at = escaped.find('+', at + 3))
        escaped.replace(at, 1, "%20");
    return escaped;
}

std::int32_t BugReportSender::Token(std::string_view block) {
    std::uint32_t hash = 2166136261u;
    for (char c : block) {
        // The cast keeps bytes above 127 from being sign-extended into the upper bits where char
        // is signed; the unsigned hash wraps on overflow by definition.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

void BugReportSender::AppendSystemInfo(std::string& text) {
    using engine::SystemInfo;
    AppendLine(text, "[Device]: " + SystemInfo::deviceModel() + " (" + SystemInfo::deviceType() + ")");
    AppendLine(text, "[OS]: " + SystemInfo::operatingSystem());
    AppendLine(text, "[CPU]: " + SystemInfo::processorType());
    AppendLine(text, "[RAM]: " + std::to_string(SystemInfo::systemMemorySize()) + "MB");
    AppendLine(text, "[GPU]: " + SystemInfo::graphicsDeviceVendor() + " " + SystemInfo::graphicsDeviceName() +
                         " " + std::to_string(SystemInfo::graphicsMemorySize()) + "MB (" +
                         SystemInfo::graphicsDeviceType() + ")");
    // Released first, so the usage figures below are read after the release. Their conversion
    // truncates: 1572864 bytes shows as 1MB.
    SystemInfo::ReleaseFreeMemory();
    AppendLine(text, "[RAM usage (engine)]: " +
                         std::to_string(ConvertBytesToMegaBytes(SystemInfo::usedProcessMemory())) + "MB");
    AppendLine(text, "[Heap usage]: " + std::to_string(ConvertBytesToMegaBytes(SystemInfo::usedHeapSize())) +
                         "/" + std::to_string(ConvertBytesToMegaBytes(SystemInfo::reservedHeapSize())) +
                         "MB");
}

std::string BugReportSender::InformationBlock(const std::string& message) const {
    std::string block;
    AppendLine(block, "[Message]: " + message);
    AppendSystemInfo(block);
    // Token sees the block up to and including the line break before this line, so a check must
    // hash exactly that text.
    if (appendHashCode) AppendLine(block, "[Token]: " + std::to_string(Token(block)));
    return block;
}

std::string BugReportSender::ComposeMailTo(const std::string& message) const {
    const std::string subject = EscapeURL(emailSubject);
    std::string body;
    AppendLine(body, "Please enter your message here:");
    AppendLine(body, "");
    AppendLine(body, "_______________________________");
    AppendLine(body, "Please do not modify the following:");
    AppendLine(body, InformationBlock(message));
    return "mailto:" + emailAddress + "?subject=" + subject + "&body=" + EscapeURL(body);
}

void BugReportSender::Send(const std::string& message) {
    engine::Application::OpenURL(ComposeMailTo(message));
    engine::SystemInfo::ReleaseFreeMemory();
}

}  // namespace game
