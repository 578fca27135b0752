// A window without a display for the tests: it records every message box and
// focus move, and gives each test its own program folder.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/form/form.h"

namespace talvrin::testing {

// A UTF-8 path as the file system's own.
inline std::filesystem::path Native(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

class TempFolder {
 public:
  TempFolder() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device random;
    for (;;) {
      const std::filesystem::path p = base / ("talvrin-" + std::to_string(random()));
      if (!std::filesystem::create_directory(p)) continue;
      // UTF-8, as the program holds paths, also where the native form is wide.
      const std::u8string utf8 = p.u8string();
      path_.assign(utf8.begin(), utf8.end());
      break;
    }
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(Native(path_), ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string DataFile() const { return path_ + "/ZORE.txt"; }
  void Write(const std::string& bytes) const {
    std::ofstream(Native(DataFile()), std::ios::binary) << bytes;
  }
  std::string Read() const {
    std::ifstream in(Native(DataFile()), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Native(path_))) {
#ifdef _WIN32
      // The lock that the windows writing here share stays, hidden.
      if (e.path().filename() == "MechTalvrin.lock") continue;
#endif
      names.push_back(e.path().filename().string());
    }
    return names;
  }

 private:
  std::string path_;
};

struct Message {
  Icon icon;
  std::string text;
  bool operator==(const Message&) const = default;
};

// How a failed expectation shows a message.
inline void PrintTo(const Message& msg, std::ostream* os) {
  const char* icon = msg.icon == Icon::Critical  ? "critical"
                     : msg.icon == Icon::Warning ? "warning"
                                                 : "information";
  *os << "{" << icon << ", \"" << msg.text << "\"}";
}

inline void PrintTo(UserResult r, std::ostream* os) {
  *os << (r == UserResult::Done ? "Done" : r == UserResult::Refused ? "Refused" : "NoSuchControl");
}

class Harness : public FormServices {
 public:
  Harness() : form(*this) {}
  // Starts the window with its program folder; the data file may be laid
  // there first.
  void Start(const std::string& folder) {
    form.dataFile().folder = folder;
    form.Load();
  }

  void ShowMessage(Icon icon, const std::string& text) override {
    messages.push_back({icon, text});
    if (whileMessage) whileMessage();
  }
  void MoveFocus(const std::string& control) override { focus = control; }
  void CentreWindow() override { ++centred; }
  void CloseWindow() override { closed = true; }
  PrintOutcome PrintRecordSheet(const Page& page) override {
    printed.push_back(page);
    return printResult;
  }
  PrintOutcome CopyText(const std::string& text) override {
    clipboard.push_back(text);
    return copyResult;
  }
  std::optional<std::string> AskTextPath(const std::string& name) override {
    offeredNames.push_back(name);
    return savePath;
  }
  // Plays the dialog while it is open; closed at once without a player.
  void ShowForceDialog(ForceDialog& dialog) override {
    if (inForceDialog) inForceDialog(dialog);
  }
  PrintOutcome PrintPages(const std::vector<Page>& pages) override {
    printedJobs.push_back(pages);
    return printResult;
  }

  WindowModel& m() { return form.model(); }
  SlotState& slotState() { return form.slotState(); }
  DataFileState& dataFile() { return form.dataFile(); }
  // The messages shown since the last call.
  std::vector<Message> TakeMessages() { return std::exchange(messages, {}); }

  // Fits one item as a user would: picks the three choices, clicks add.
  void Fit(int item, int location, int tonnage = 0) {
    form.UserPick("cboWeapon", item);
    form.UserPick("cboEquip", location);
    form.UserPick("cboAmmo", tonnage);
    form.UserClick("cmdWeapon");
  }
  void Remove(int row) {
    form.UserPick("lstWeapon", row);
    form.UserClick("cmdDelete");
  }

  std::vector<Message> messages;
  // Runs while a message box is open: what else reaches the window then.
  std::function<void()> whileMessage;
  std::string focus;
  int centred = 0;
  bool closed = false;
  std::vector<Page> printed;  // every page handed to the print dialog
  std::function<void(ForceDialog&)> inForceDialog;
  std::vector<std::vector<Page>> printedJobs;  // the force dialog's
  PrintOutcome printResult;                    // what the next print gives
  std::vector<std::string> clipboard;          // every text copied
  PrintOutcome copyResult;                     // what the next copy gives
  std::vector<std::string> offeredNames;       // the names the save dialog offered
  std::optional<std::string> savePath;         // what the save dialog answers
  Form form;
};

}  // namespace talvrin::testing
