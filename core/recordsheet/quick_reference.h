// 早見表: the tables a player looks up during play, on one A4 page, each
// with the rule book's section it comes from.
#pragma once

#include "core/recordsheet/page.h"

namespace talvrin {

// Each table of rules::PlayTables() in its block "table/<its index>".
Page QuickReferencePage();

}  // namespace talvrin
