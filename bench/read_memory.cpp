// Peak memory of reading a large data file, against the file's size:
//   talvrin_bench_read_memory [MiB]
// Each case runs in a child process of its own, so that one case's peak is
// not another's. Prints one line per case; a figure, not a test.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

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

void Case(const char* name, std::size_t mib, const std::function<void(const std::string&)>& lay) {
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
  return 0;
}
