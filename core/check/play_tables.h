// The tables a player looks up during play, from the standard rules of the
// catalogue's era (Total Warfare, and the TechManual for the pilot's skill
// multiplier of Battle Value): each once, with the rule book's section, for
// the quick reference and for the pilot-adjusted Battle Value.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace talvrin::rules {

// A table as printed: a title, the section it comes from, a header row and
// rows of cells, in Japanese.
struct PlayTable {
  std::string title;
  std::string section;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

// In the order the quick reference prints them: to-hit, target movement,
// hit location, punch and kick location, cluster hits, critical hits,
// physical attacks, piloting skill rolls.
const std::vector<PlayTable>& PlayTables();

// The skill multiplier of Battle Value (TechManual, Battle Value: Skill
// Multiplier Table), in hundredths, by gunnery then piloting skill 0 to 7.
inline constexpr int kMinSkill = 0, kMaxSkill = 7;
inline constexpr int kDefaultGunnery = 4, kDefaultPiloting = 5;
extern const std::array<std::array<int, 8>, 8> kSkillMultiplier;

// The Battle Value of a pilot of those skills: the unit's (for gunnery 4
// and piloting 5) times the multiplier, rounded to the nearest whole, a half
// up. Empty for a skill outside 0 to 7.
std::optional<long long> AdjustedBattleValue(long long bv, int gunnery, int piloting);

}  // namespace talvrin::rules
