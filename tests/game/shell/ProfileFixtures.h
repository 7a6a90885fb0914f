/*
 * Builds game profiles from short record lists and compares two profiles down to the bits of the
 * play time. MakeProfile is the common builder; PeerProfile maps a file name to the contents
 * expected in that file, and PeerProfileNames gives the names to loop over. The two must stay in
 * step, because a name PeerProfile does not know gets the four-record profile instead of an error.
 */
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/PlayerProfile.h"

namespace test {

/// A profile whose records were added in this order (each record's id is its key).
struct ProfileRecord {
    std::string uniqueId;
    int highscore;
    int highestStarCount;
};

inline std::shared_ptr<game::PlayerProfile> MakeProfile(const std::vector<ProfileRecord>& records,
                                                        float playTime) {
    auto profile = std::make_shared<game::PlayerProfile>();
    for (const ProfileRecord& r : records) {
        auto record = std::make_shared<game::CampaignMapMissionModel>(r.uniqueId);
        record->highscore = r.highscore;
        record->highestStarCount = r.highestStarCount;
        profile->missions.Add(r.uniqueId, record);
    }
    profile->totalPlayTime = playTime;
    profile->RefreshTotalStarCount();
    return profile;
}

/// The profiles the save file peer writes (SaveFilePeer.cs), by file name.
inline std::shared_ptr<game::PlayerProfile> PeerProfile(const std::string& name) {
    if (name == "empty.pp") return MakeProfile({}, 0.0f);
    if (name == "one.pp") return MakeProfile({{"mission_01", 4200, 3}}, 95.25f);
    // The int limits, the non-ASCII key and the zero record put the edges of the format into one
    // file. Its stars add up to 3 + 2 + 0 + 0 = 5.
    return MakeProfile({{"mission_01", 4200, 3},
                        {"mission_02", std::numeric_limits<int>::max(), 2},
                        {"mission_ü_03", std::numeric_limits<int>::min(), 0},
                        {"mission_04", 0, 0}},
                       1234.5678f);
}

inline const std::vector<std::string>& PeerProfileNames() {
    static const std::vector<std::string> names{"empty.pp", "one.pp", "several.pp"};
    return names;
}

/// Every field, the records' order and the dictionary's counters.
inline void ExpectSameProfile(const game::PlayerProfile& actual, const game::PlayerProfile& expected,
                              const std::string& what) {
    SCOPED_TRACE(what);
    // This must stop the comparison: the loop below advances an iterator of its own over the
    // actual records and would run past their end if there were fewer than expected.
    ASSERT_EQ(actual.missions.Count(), expected.missions.Count());
    auto a = actual.missions.begin();
    for (const auto& [key, record] : expected.missions) {
        EXPECT_EQ(a->first, key);
        ASSERT_NE(a->second, nullptr);
        EXPECT_EQ(a->second->uniqueId, record->uniqueId);
        EXPECT_EQ(a->second->highscore, record->highscore);
        EXPECT_EQ(a->second->highestStarCount, record->highestStarCount);
        ++a;
    }
    EXPECT_EQ(actual.missions.version(), expected.missions.version());
    EXPECT_EQ(actual.missions.hashSize(), expected.missions.hashSize());
    // Comparing bits tells 0.0 from -0.0 and lets equal NaN patterns match, which comparing floats
    // would not.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.totalPlayTime),
              std::bit_cast<std::uint32_t>(expected.totalPlayTime));
    EXPECT_EQ(actual.totalStarCount, expected.totalStarCount);
}

}  // namespace test
