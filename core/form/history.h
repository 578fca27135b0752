// What undo and redo take the sheet back and forth between: every control's
// part that the user's editing changes, and the fitting's state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/sheet/slot_state.h"
#include "core/window/window_model.h"

namespace talvrin {

// The sheet at one moment: the texts of the boxes, the rows of the list
// boxes, the selection of every list, the option values, every control's
// shown and enabled flags (but 元に戻す and やり直し), and the slot state. Captions, tips, colours
// and the rows of the drop-down lists are the window's: they change only with the mode or the
// design chosen, where the history starts anew.
struct SheetSnapshot {
  std::vector<std::string> texts;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> indexes;
  std::vector<std::uint8_t> flags;
  SlotState fitting;

  // The bytes it holds, its strings' included.
  std::size_t Bytes() const;
};

SheetSnapshot CaptureSheet(const WindowModel& m, const SlotState& st);
// Whether the sheet is as the snapshot has it, without taking another.
bool SheetMatches(const SheetSnapshot& s, const WindowModel& m, const SlotState& st);
// Puts the sheet back as the snapshot has it; no handler runs.
void RestoreSheet(const SheetSnapshot& s, WindowModel& m, SlotState& st);

// The steps back and forth. The oldest step goes once kSteps are kept.
class History {
 public:
  static constexpr std::size_t kSteps = 100;

  // The sheet before a change: a step back; the steps forward are dropped.
  void Push(SheetSnapshot before);
  bool CanUndo() const { return !back_.empty(); }
  bool CanRedo() const { return !forward_.empty(); }
  // The sheet one step back (forward), given the sheet as it is now.
  SheetSnapshot Undo(SheetSnapshot now);
  SheetSnapshot Redo(SheetSnapshot now);
  void Clear();
  std::size_t Steps() const { return back_.size() + forward_.size(); }

 private:
  std::deque<SheetSnapshot> back_, forward_;
};

}  // namespace talvrin
