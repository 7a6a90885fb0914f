#pragma once

// A save file as the independent peer (SaveFilePeer.cs, run with Mono's BinaryFormatter) reads
// it. For the test targets that are given GUNWARD_MONO and GUNWARD_SAVE_FILE_PEER.

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/Process.h"

namespace test {

struct SaveFilePeerRead {
    ProcessRun run;
    std::string missions;     ///< its first line: "missions N"
    std::string firstRecord;  ///< its second: "record <key> <id> <score> <stars> ..."
};

inline SaveFilePeerRead ReadWithSaveFilePeer(const std::filesystem::path& saveFile) {
    SaveFilePeerRead read{RunProcess({GUNWARD_MONO, GUNWARD_SAVE_FILE_PEER, "read", saveFile.string()}), {}, {}};
    std::istringstream lines(read.run.output);
    std::getline(lines, read.missions);
    std::getline(lines, read.firstRecord);
    return read;
}

}  // namespace test
