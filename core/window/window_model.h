// frmTalvrin without a display: every control by its name, the focus, and
// the services (message boxes, focus moves) that a view gives the controls.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/window/controls.h"

namespace talvrin {

struct ControlRow;

enum class Icon { Critical, Warning, Information };

// What the handlers ask of whichever view shows the window.
class WindowServices {
 public:
  virtual ~WindowServices() = default;
  virtual void ShowMessage(Icon icon, const std::string& text) = 0;
  virtual void MoveFocus(const std::string& control) = 0;
};

inline constexpr int kSections = 8;
inline constexpr int kLocations = 11;

// The body sections by their short names, as the sheet's rows label them.
inline constexpr std::array<const char*, kSections> kSectionNames = {
    "頭", "胴中央", "右胴", "左胴", "右腕", "左腕", "右脚", "左脚"};

// The client area every view lays the controls out on, in pixels at 96 dpi.
inline constexpr int kClientWidth = 728;
inline constexpr int kClientHeight = 656;
// The caption of every message box.
inline constexpr char kMessageTitle[] = "MechTalvrin";

// The body section that each armour box txtMData(i) belongs to, and whether
// it is the section's rear; mount location i is the same place.
struct ArmourPlace {
  int section;
  bool rear;
};
inline constexpr std::array<ArmourPlace, kLocations> kArmourPlaces = {{{0, false},
                                                                       {1, false},
                                                                       {1, true},
                                                                       {2, false},
                                                                       {2, true},
                                                                       {3, false},
                                                                       {3, true},
                                                                       {4, false},
                                                                       {5, false},
                                                                       {6, false},
                                                                       {7, false}}};

struct WindowModel {
  WindowModel();
  WindowModel(const WindowModel&) = delete;
  WindowModel& operator=(const WindowModel&) = delete;

  // Header row
  TextBoxControl txtCode, txtName;
  DropDownControl cboCode, cboName;
  std::array<OptionControl, 2> optMode;

  // Weight, movement and heat
  DropDownControl cboWeight;
  TextBoxControl txtMP1, txtMP2, txtMP3, txtHeat;

  // Structure and armour
  std::array<TextBoxControl, kSections> txtCData;
  std::array<TextBoxControl, kLocations> txtMData;

  // Equipment entry and list
  DropDownControl cboWeapon, cboEquip, cboAmmo;
  PanelControl Picture1;
  // The equipment list: four parallel lists, only lstWeapon ever shown.
  ListBoxControl lstWeapon, lstWIndex, lstAmmo, lstEquip;

  // Buttons
  ButtonControl cmdWeapon, cmdDelete, cmdSelect, cmdDefault, cmdAllDelete, cmdRead, cmdHeatAdd,
      cmdHeatDel, cmdSave, cmdUpdate, cmdEnd;

  // Slot table
  FrameControl Frame1;
  std::array<ListBoxControl, kSections> lstBody;

  // The construction check: the weight line, one line per broken rule, then
  // the breakdown with the heat line last. Labels, so that nothing of the
  // tab order moves.
  static constexpr int kFindingLines = 3, kBreakdownLines = 6;
  FrameControl fraCheck;
  std::array<LabelControl, 1 + kFindingLines + kBreakdownLines> lblCheck;
  // Prints the record sheet of the design on the sheet.
  ButtonControl cmdSheet;

  // Menu bar, in its order
  MenuControl mnuSave, mnuEnd, mnuSelect, mnuRead;
  // Its drop-down menu 編集: taking the sheet back and forth.
  SubmenuControl mnuEdit;
  MenuControl mnuUndo, mnuRedo;
  // Its drop-down menu 出力: the record sheet, a force's sheets, the design
  // as a text readout.
  SubmenuControl mnuOutput;
  MenuControl mnuPrintSheet, mnuForce, mnuCopyText, mnuSaveText;

  // Labels by number, and the drawn lines
  std::map<int, LabelControl> lblData;
  LineControl SepLine1, SepLine2;
  std::array<LineControl, 21> Line;

  // The control that has the input focus; empty when none has.
  std::string focus;

  std::string caption;  // "BattleTech MechTalvrin Ver" and the program's version
  bool open = false;

  WindowServices* services = nullptr;

  // Every control, in creation order, for views and lookups by name
  // ("txtMData(3)", "lblData(37)", "Line5").
  const std::vector<Control*>& Controls() const { return controls_; }
  Control* Find(const std::string& name) const;
  // The control of that name when it is of type T.
  template <typename T>
  T* Find(const std::string& name) const {
    return dynamic_cast<T*>(Find(name));
  }

  // The mode is the selection of the option buttons.
  bool CreateMode() const { return optMode[0].value; }

  // Whether a user could act on the control now: the window open, the
  // control and its container shown and enabled.
  bool Reachable(const Control& c) const;
  bool CanTakeFocus(const Control& c) const;
  // The controls that can hold the focus, in tab order; `tab` is the place
  // in it.
  const std::vector<const Control*>& TabOrder() const { return tabOrder_; }
  // The first control that can take the focus after tab place `afterTab`,
  // wrapping round to the start; none when nothing can.
  void FocusNext(int afterTab);
  // The Tab key (Shift+Tab: `backwards`): the focus to the next control in
  // tab order that can take it, wrapping round; of the option buttons only
  // the selected one is a stop. False when no control can take the focus.
  bool TabStep(bool backwards);
  // After a handler: when the focused control has become hidden or disabled
  // the focus passes on to the next in tab order; a closed window has none.
  void SettleFocus();

  void Message(Icon icon, const std::string& text) const;
  // A handler's focus move; a control that cannot take the focus keeps it
  // where it was.
  void Focus(const std::string& control);

 private:
  Control& Member(const std::string& name);
  // Makes the row's control as the row says and registers it.
  void Add(const ControlRow& row);
  std::vector<Control*> controls_;
  std::vector<const Control*> tabOrder_;
  std::map<std::string, Control*, std::less<>> byName_;
};

}  // namespace talvrin
