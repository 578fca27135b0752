// One stored design as a line of the mech data file: a double quote, 26
// comma-terminated sheet fields, the equipment triples, a double quote, CR LF.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/mechfile/fields.h"
#include "core/window/window_model.h"

namespace talvrin {

// The record text from 26 field texts and the equipment text.
std::string RecordText(const std::array<std::string, kSheetFields>& fields, std::string_view equip);
// Appends a stored design's record text, numbers as plain decimals.
void AppendRecordText(std::string& line, const MechRecord& r);

struct ParseFailure {
  std::string reason;
};

// Takes a decoded line apart; it must begin and end with a double quote.
std::optional<MechRecord> ParseRecordLine(std::string_view line, ParseFailure* why = nullptr);

// "a", "b" -> "a,b"; joins the equipment list's triples.
std::string EquipmentText(const std::vector<std::string>& index,
                          const std::vector<std::string>& ammo,
                          const std::vector<std::string>& location);

// The data file's path in a folder: one separator, only when missing.
std::string DataFilePath(const std::string& folder);

}  // namespace talvrin
