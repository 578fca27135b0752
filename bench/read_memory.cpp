// Peak memory of reading a large data file, against the file's size, and
// of then loading its first design onto the sheet:
//   talvrin_bench_read_memory [MiB]
// Each case runs in a child process of its own, so that one case's peak is
// not another's. Prints one line per case; a figure, not a test.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "core/mechfile/data_file.h"
#include "core/mechfile/mechfile.h"
#include "core/sheet/catalogue.h"
#include "core/sheet/slot_table.h"
#include "tests/core/harness.h"

namespace {

using talvrin::testing::Harness;
using talvrin::testing::TempFolder;

long PeakKiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Writes `mib` MiB of `line` after `head`, a piece at a time.
void Lay(const std::string& path, const std::string& head, const std::string& line,
         std::size_t mib) {
  std::ofstream out(path, std::ios::binary);
  out << head;
  std::string piece;
  while (piece.size() < (1u << 20)) piece += line;
  piece.resize((1u << 20) / line.size() * line.size());
  for (std::size_t written = head.size(); written < (mib << 20); written += piece.size())
    out << piece;
}

// Loads the first design onto the sheet after the read when `select`.
void Case(const char* name, std::size_t mib, const std::function<void(const std::string&)>& lay,
          bool select = false) {
  TempFolder dir;
  lay(dir.DataFile());
  const double size = static_cast<double>(std::ifstream(dir.DataFile(), std::ios::ate).tellg());
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    Harness h;  // the window exists before the clock of memory starts
    const long before = PeakKiB();
    h.Start(dir.path());
    const double used = (PeakKiB() - before) * 1024.0;
    std::printf("%-36s %5.1f MiB file  peak +%6.1f MiB  = %.2f x the file  (%d designs)\n", name,
                size / (1 << 20), used / (1 << 20), used / size, h.m().cboName.Count());
    if (select) {
      const long read = PeakKiB();
      h.form.UserChoose("optMode(1)");
      const auto start = std::chrono::steady_clock::now();
      h.form.UserClick("cmdSelect");
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      const auto messages = h.TakeMessages();
      std::printf("%-36s then select: peak +%6.1f MiB, %.1f ms, %d rows loaded%s\n", "",
                  (PeakKiB() - read) / 1024.0, took.count(), h.m().lstWeapon.Count(),
                  messages.empty() ? "" : ", refused");
    }
    std::fflush(stdout);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  (void)mib;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t mib = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 60;
  std::string designs;
  for (int i = 0; i < 201; ++i)
    designs += "\"D" + std::to_string(i) +
               ",Name,50,4,6,0,10,3,16,12,12,8,8,12,12,5,5,5,5,5,5,5,5,5,5,5,2,-,7,14,-,1\"\r\n";
  Case("empty lines", mib, [&](const std::string& p) { Lay(p, "", "\r\n", mib); });
  Case("201 designs, then empty lines", mib,
       [&](const std::string& p) { Lay(p, designs, "\r\n", mib); });
  Case("201 designs, then unread designs", mib, [&](const std::string& p) {
    Lay(p, designs, "\"X,Name,50,4,6,0,10,3,16,12,12,8,8,12,12,5,5,5,5,5,5,5,5,5,5,5,\"\r\n", mib);
  });
  Case("one line without a line end", mib, [&](const std::string& p) { Lay(p, "", "x", mib); });
  // One design whose equipment is rows of no slots up to the file's bound,
  // and the largest design the sheet takes: every free slot filled, then
  // rows of no slots, then its text padded to the bound.
  Case(
      "one design at the file's bound", mib,
      [&](const std::string& p) {
        std::ofstream out(p, std::ios::binary);
        out << "\"BIG,Name,50,4,6,0,10,3,16,12,12,8,8,12,12,5,5,5,5,5,5,5,5,5,5,5,";
        std::string piece;
        while (piece.size() < (1u << 20)) piece += "20,0,3,";
        // As close to the bound as whole rows come, whatever the other cases take.
        const std::size_t bound = talvrin::kMaxDataFileSize - 128;
        std::size_t written = 0;
        for (; written + piece.size() < bound; written += piece.size()) out << piece;
        for (; written + 7 < bound; written += 7) out << "20,0,3,";
        out << "20,0,3\"\r\n";
      },
      true);
  Case(
      "the largest design that loads", mib,
      [&](const std::string& p) {
        std::string equip;
        int rows = 0;
        for (int s = 0; s < talvrin::kSections; ++s) {
          int location = 0;
          while (talvrin::kMountLocations[location].section != s ||
                 talvrin::kMountLocations[location].rear)
            ++location;
          for (int i = talvrin::kDefaultNext[s]; i < talvrin::Capacity(s); ++i, ++rows)
            equip += "2,-," + std::to_string(location) + ",";
        }
        for (; rows < talvrin::MaxEquipmentRows() - 1; ++rows) equip += "20,0,3,";
        const std::size_t left = talvrin::MaxEquipmentText() - equip.size() - 7;
        equip += "20," + std::string(left, '0') + "0,3,";
        std::ofstream(p, std::ios::binary)
            << "\"BIG,Name,50,4,6,0,10,3,16,12,12,8,8,12,12,5,5,5,5,5,5,5,5,5,5,5," + equip +
                   "\"\r\n";
      },
      true);
  return 0;
}
