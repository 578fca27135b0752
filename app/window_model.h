// frmTalvrin without a display: every control by its name, the program-wide
// state, and the services (message boxes, focus, closing) that a view gives.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/controls.h"
#include "common/fingerprint.h"

namespace talvrin {

class FileOps;

enum class Icon { Critical, Warning, Information };

// What the logic asks of whichever view shows the window.
class WindowServices {
 public:
  virtual ~WindowServices() = default;
  virtual void ShowMessage(Icon icon, const std::string& text) = 0;
  virtual void MoveFocus(const std::string& control) = 0;
  virtual void CentreWindow() = 0;
  virtual void CloseWindow() = 0;
};

inline constexpr int kSections = 8;
inline constexpr int kLocations = 11;
inline constexpr int kRecords = 201;

struct MechRecord {
  std::string sCode;
  std::string sName;
  std::int16_t iWeight = 0;
  std::int16_t iHeat = 0;
  std::int16_t iMP1 = 0;
  std::int16_t iMP2 = 0;
  std::int16_t iMP3 = 0;
  std::array<std::int16_t, kSections> iCData{};
  std::array<std::int16_t, kLocations> iMData{};
  std::string sEquip;
};

// What the last read of the data file left behind, so that a rewrite keeps
// every byte it did not take in.
struct FileReadState {
  bool unreadable = false;  // the file exists but could not be read
  std::string tail;         // raw bytes from the line where reading stopped
  // The bytes read and those this window appended since: an update writes
  // only over a file that still holds exactly these.
  Fingerprint expected;
};

struct WindowModel {
  WindowModel();
  WindowModel(const WindowModel&) = delete;
  WindowModel& operator=(const WindowModel&) = delete;

  // Header row
  Control txtCode, txtName;
  ListControl cboCode, cboName;
  std::array<OptionControl, 2> optMode;

  // Weight, movement and heat
  ListControl cboWeight;
  Control txtMP1, txtMP2, txtMP3, txtHeat;

  // Structure and armour
  std::array<Control, kSections> txtCData;
  std::array<Control, kLocations> txtMData;

  // Equipment entry and list
  ListControl cboWeapon, cboEquip, cboAmmo;
  Control Picture1;
  ListControl lstWeapon, lstWIndex, lstAmmo, lstEquip;

  // Buttons
  ButtonControl cmdWeapon, cmdDelete, cmdSelect, cmdDefault, cmdAllDelete, cmdRead, cmdHeatAdd,
      cmdHeatDel, cmdSave, cmdUpdate, cmdEnd;

  // Slot table
  Control Frame1;
  std::array<ListControl, kSections> lstBody;

  // Menu bar, in its order
  ButtonControl mnuSave, mnuEnd, mnuSelect, mnuRead;

  // Labels by number, and the drawn lines
  std::map<int, Control> lblData;
  Control SepLine1, SepLine2;
  std::array<Control, 21> Line;

  // Program-wide state
  std::array<std::int16_t, kSections> iSlotNext{};
  std::int16_t iGWSlot = 0;
  std::string sGWName;
  std::vector<MechRecord> MechRecords = std::vector<MechRecord>(kRecords);
  FileReadState fileState;
  FileOps* fileOps = nullptr;  // null: the real file system

  // The folder that holds the program; the data file lives there.
  std::string programFolder;
  std::string caption = "BattleTech MechTalvrin Ver1.07";
  bool open = false;

  WindowServices* services = nullptr;

  // Every control, in creation order, for views and lookups by name
  // ("txtMData(3)", "lblData(37)", "Line5").
  const std::vector<Control*>& Controls() const { return controls_; }
  Control* Find(const std::string& name) const;

  // The mode is the selection of the option buttons.
  bool CreateMode() const { return optMode[0].value; }

  void Message(Icon icon, const std::string& text) const;
  void Focus(const std::string& control) const;

 private:
  void Register(Control& c);
  std::vector<Control*> controls_;
  std::map<std::string, Control*, std::less<>> byName_;
};

}  // namespace talvrin
