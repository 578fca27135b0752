// Reading and rewriting a full data file (201 designs with equipment) through
// the window's own handlers, each beside its floor: the least work the same
// bytes need. Run by hand; see README.md.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/mechfile/data_file.h"
#include "core/mechfile/record.h"
#include "core/sheet/catalogue.h"
#include "core/sheet/sheet.h"
#include "core/sheet/slot_table.h"
#include "tests/core/harness.h"

namespace talvrin::bench {
namespace {

using Clock = std::chrono::steady_clock;
using talvrin::testing::Harness;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "talvrin_bench_mechfile: %s\n", what.c_str());
  std::exit(1);
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// ---------------------------------------------------------------------------
// The data file: 201 designs as a user of the tool would have built them.

// Deterministic on every platform, unlike the standard distributions.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  int Below(int n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
  }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  std::uint64_t state_;
};

struct Chassis {
  const char* name;
  const char* code;
  int weight;
};

constexpr std::array<Chassis, 30> kChassis = {{
    {"アトラス", "AS7", 100},
    {"ローカスト", "LCT", 20},
    {"ウォーハンマー", "WHM", 70},
    {"マローダー", "MAD", 75},
    {"グリフィン", "GRF", 55},
    {"シャドウホーク", "SHD", 55},
    {"ライフルマン", "RFL", 60},
    {"アーチャー", "ARC", 70},
    {"フェニックスホーク", "PXH", 45},
    {"ワスプ", "WSP", 20},
    {"スティンガー", "STG", 20},
    {"ジェンナー", "JR7", 35},
    {"パンサー", "PNT", 35},
    {"ハンチバック", "HBK", 50},
    {"センチュリオン", "CN9", 50},
    {"トレビュシェット", "TBT", 50},
    {"クルセイダー", "CRD", 65},
    {"サンダーボルト", "TDR", 65},
    {"ウルヴァリン", "WVR", 55},
    {"オストロック", "OSR", 60},
    {"ドラゴン", "DRG", 60},
    {"バトルマスター", "BLR", 85},
    {"ストーカー", "STK", 85},
    {"サイクロプス", "CP1", 90},
    {"雷電", "RAI", 40},
    {"鬼武者", "ONI", 80},
    {"白虎", "BYK", 75},
    {"疾風", "HAY", 30},
    {"月影", "TKG", 25},
    {"紅蓮", "GRN", 95},
}};

constexpr std::array<const char*, 7> kVariants = {
    "", "改", "（指揮官機）", "（火力支援型）", "（偵察型）", "（重装型）", "（夜戦仕様）"};

// Catalogue index of the ammunition a weapon feeds on, or -1.
int AmmoFor(int weapon) {
  switch (weapon) {
    case 0:
      return 17;
    case 5:
    case 6:
    case 7:
    case 8:
      return weapon + 13;
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
      return weapon + 12;
    default:
      return -1;
  }
}

// Places items the way fitting would, so that loading a design back finds
// every item where the file says.
class Fitter {
 public:
  Fitter() {
    for (int s = 0; s < kSections; ++s) free_[s] = (s == 0 ? 4 : SlotCount(s)) - kDefaultNext[s];
  }
  bool Put(int item, const std::string& ammo, int location) {
    const auto slots = StoredItemSlots(item, ammo);
    const int s = kMountLocations[location].section;
    if (!slots || slots->slotCount < 1 || free_[s] < slots->slotCount) return false;
    free_[s] -= slots->slotCount;
    triples_.push_back(std::to_string(item) + "," + ammo + "," + std::to_string(location));
    return true;
  }
  int Count() const { return static_cast<int>(triples_.size()); }
  std::string Text() const {
    std::string text;
    for (const std::string& t : triples_) text += (text.empty() ? "" : ",") + t;
    return text;
  }

 private:
  std::array<int, kSections> free_{};
  std::vector<std::string> triples_;
};

// One design line in UTF-8, CR LF included.
std::string DesignLine(int n, Rng& rng) {
  const Chassis& chassis = kChassis[n % kChassis.size()];
  const int variant = n / static_cast<int>(kChassis.size());
  const int weight = chassis.weight;
  const auto& structure = kStructure[weight / 5 - 2];
  const int walk = std::max(2, std::min(8, 400 / weight) - rng.Below(3));
  const int run = (3 * walk + 1) / 2;

  Fitter fit;
  int jets = 0;
  int sinks = 0;
  const int wanted = 10 + rng.Below(11);
  for (int arm : {7, 8}) {
    if (!rng.Chance(75)) continue;
    fit.Put(31, "-", arm);
    if (rng.Chance(70)) fit.Put(32, "-", arm);
  }
  if (weight >= 35 && rng.Chance(8)) fit.Put(33, "-", 7 + rng.Below(2));
  if (rng.Chance(35)) {
    const int want = 1 + rng.Below(std::min(walk, 4));
    for (int location : {9, 10, 3, 5, 9, 10})
      if (jets < want && fit.Put(29, "-", location)) ++jets;
  }

  // Lighter 'Mechs carry lighter guns.
  static constexpr int kLight[] = {0, 1, 2, 2, 2, 9, 10, 14, 15};
  static constexpr int kHeavy[] = {2, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 15, 16};
  static constexpr int kPlaces[] = {7, 8, 3, 5, 1, 7, 8, 3, 5, 0, 2, 4, 6};
  std::vector<int> fed;
  for (int tries = 0; fit.Count() < wanted - 2 && tries < 40; ++tries) {
    const int weapon =
        weight < 40 ? kLight[rng.Below(std::size(kLight))] : kHeavy[rng.Below(std::size(kHeavy))];
    int place = kPlaces[rng.Below(std::size(kPlaces))];
    if (kMountLocations[place].rear && weapon > 2) place = 3;
    if (!fit.Put(weapon, "-", place)) continue;
    const int ammo = AmmoFor(weapon);
    if (ammo >= 0 && std::find(fed.begin(), fed.end(), ammo) == fed.end()) fed.push_back(ammo);
  }
  for (int ammo : fed) {
    if (fit.Count() >= 20) break;
    const std::string tons =
        ammo == kMachineGunAmmo ? (rng.Chance(50) ? "0.5" : "1") : std::to_string(1 + rng.Below(2));
    for (int location : {3, 5, 1, 9, 10})
      if (fit.Put(ammo, tons, location)) break;
  }
  for (int tries = 0; fit.Count() < wanted && tries < 40; ++tries)
    if (fit.Put(30, "-", 1 + rng.Below(kLocations - 1))) ++sinks;

  std::vector<int> fields = {weight, walk, run, jets, 10 + sinks};
  for (int s = 0; s < kSections; ++s) fields.push_back(structure[s]);
  // Armour as a share of the most each location takes; torsos keep a quarter
  // of theirs for the back.
  const int share = 60 + rng.Below(41);
  auto armour = [&](int section) { return std::max(1, 2 * structure[section] * share / 100); };
  fields.push_back(6 + rng.Below(4));
  for (int torso = 1; torso <= 3; ++torso) {
    const int total = armour(torso);
    fields.push_back(total - total / 4);
    fields.push_back(total / 4);
  }
  for (int limb = 4; limb < kSections; ++limb) fields.push_back(armour(limb));

  std::string line = "\"";
  line += chassis.code;
  line += '-';
  line += std::to_string(variant + 1);
  line += "ADKMRS"[rng.Below(6)];
  line += ",";
  line += chassis.name;
  line += kVariants[variant];
  line += ",";
  for (int f : fields) line += std::to_string(f) + ",";
  return line + fit.Text() + "\"\r\n";
}

// ---------------------------------------------------------------------------
// The floors: plain system calls and one iconv pass.

std::string ConvertOnce(const char* to, const char* from, std::string& in) {
  const iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) Fail("iconv_open failed");
  std::string out(in.size() * 2 + 16, '\0');
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  std::size_t used = 0;
  for (bool flushing = false;;) {
    char* outPtr = out.data() + used;
    std::size_t outLeft = out.size() - used;
    const std::size_t r = flushing ? ::iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
                                   : ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    used = static_cast<std::size_t>(outPtr - out.data());
    if (r == static_cast<std::size_t>(-1)) {
      if (errno != E2BIG) Fail("iconv could not convert the data file");
      out.resize(out.size() * 2);
      continue;
    }
    if (flushing) break;
    flushing = true;
  }
  ::iconv_close(cd);
  out.resize(used);
  return out;
}

std::string ReadRaw(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) Fail("cannot open " + path);
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) Fail("cannot read " + path);
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return bytes;
}

void ReplaceRaw(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".floor";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create " + temp);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) Fail("cannot write " + temp);
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0)
    Fail("cannot put " + temp + " in place");
  // The rename is durable only once the folder is flushed.
  const int folder = ::open(path.substr(0, path.rfind('/')).c_str(), O_RDONLY | O_DIRECTORY);
  if (folder < 0 || ::fsync(folder) != 0) Fail("cannot flush the folder of " + path);
  ::close(folder);
}

// ---------------------------------------------------------------------------
// The product paths.

struct Data {
  std::string folder;
  std::string path;
  std::string bytes;  // the data file as laid, code page 932
};
Data g;

// The real file operations, noting when an update starts writing and when
// its rename is done; everything between the click and the rename is the
// rewrite, everything after it the re-read.
class TimedFileOps : public SystemFileOps {
 public:
  int CreateTemp(const std::string& path, FileHandle& file) override {
    tempCreated = Clock::now();
    return SystemFileOps::CreateTemp(path, file);
  }
  int Rename(const std::string& from, const std::string& to) override {
    const int result = SystemFileOps::Rename(from, to);
    renamed = Clock::now();
    return result;
  }

  Clock::time_point tempCreated;
  Clock::time_point renamed;
};

void ExpectQuiet(Harness& h, const std::string& when) {
  for (const auto& message : h.TakeMessages()) Fail(when + " showed: " + message.text);
}

void ExpectFileUnchanged(const std::string& when) {
  if (ReadRaw(g.path) != g.bytes) Fail(when + " changed the data file");
}

void StartInUpdateMode(Harness& h) {
  h.Start(g.folder);
  ExpectQuiet(h, "start-up");
  if (h.m().cboName.Count() != kRecords) Fail("start-up did not read every design");
  if (h.form.UserChoose("optMode(1)") != talvrin::UserResult::Done)
    Fail("update mode is out of reach");
}

void ReadFloor(benchmark::State& state) {
  for (auto _ : state) {
    std::string bytes = ReadRaw(g.path);
    const std::string text = ConvertOnce("UTF-8", "CP932", bytes);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g.bytes.size()));
}

void ReadCmdReadClick(benchmark::State& state) {
  Harness h;
  StartInUpdateMode(h);
  for (auto _ : state)
    if (h.form.UserClick("cmdRead") != talvrin::UserResult::Done) Fail("cmdRead is out of reach");
  ExpectQuiet(h, "reading");
  if (h.m().cboName.Count() != kRecords) Fail("reading lost designs");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g.bytes.size()));
}

// The window's Load event alone; making the window is not reading.
void ReadFormLoad(benchmark::State& state) {
  for (auto _ : state) {
    auto h = std::make_unique<Harness>();
    h->dataFile().folder = g.folder;
    const auto start = Clock::now();
    h->form.Load();
    state.SetIterationTime(Seconds(Clock::now() - start));
    ExpectQuiet(*h, "start-up");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g.bytes.size()));
}

void RewriteFloor(benchmark::State& state) {
  for (auto _ : state) ReplaceRaw(g.path, g.bytes);
  ExpectFileUnchanged("the rewrite floor");
}

void RewriteReplaceFile(benchmark::State& state) {
  Fingerprint expected;
  expected.Add(g.bytes);
  for (auto _ : state)
    if (RewriteDataFile(DefaultFileOps(), g.path, expected, g.bytes).fault != FileFault::None)
      Fail("RewriteDataFile failed");
  ExpectFileUnchanged("RewriteDataFile");
}

// An update of one design as a user does it: pick, select, update. Only the
// update click is timed; `wholeClick` false stops the clock when the rename
// is done, before the re-read and the sheet reset. Each click is followed by
// a floor rewrite of its own, so that the ratio holds even while the disk's
// flush time drifts.
void UpdateClick(benchmark::State& state, bool wholeClick) {
  constexpr int kRow = 100;
  TimedFileOps ops;
  Harness h;
  h.dataFile().ops = &ops;
  StartInUpdateMode(h);
  double encode = 0, replace = 0, reread = 0, floor = 0;
  for (auto _ : state) {
    if ((h.form.UserPick("cboName", kRow) != talvrin::UserResult::Done) ||
        (h.form.UserClick("cmdSelect") != talvrin::UserResult::Done))
      Fail("cannot select a design");
    ExpectQuiet(h, "selecting");
    const auto start = Clock::now();
    if (h.form.UserClick("cmdUpdate") != talvrin::UserResult::Done)
      Fail("cmdUpdate is out of reach");
    const auto end = Clock::now();
    state.SetIterationTime(Seconds((wholeClick ? end : ops.renamed) - start));
    encode += Seconds(ops.tempCreated - start);
    replace += Seconds(ops.renamed - ops.tempCreated);
    reread += Seconds(end - ops.renamed);
    const auto messages = h.TakeMessages();
    if (messages.size() != 1 || messages[0].text != "保存終了")
      Fail("the update did not finish cleanly");
    const auto floorStart = Clock::now();
    ReplaceRaw(g.path, g.bytes);
    floor += Seconds(Clock::now() - floorStart);
  }
  ExpectFileUnchanged("an update of an unchanged design");
  using benchmark::Counter;
  state.counters["encode_us"] = Counter(encode * 1e6, Counter::kAvgIterations);
  state.counters["replace_us"] = Counter(replace * 1e6, Counter::kAvgIterations);
  state.counters["reread_us"] = Counter(reread * 1e6, Counter::kAvgIterations);
  state.counters["floor_us"] = Counter(floor * 1e6, Counter::kAvgIterations);
}

// ---------------------------------------------------------------------------
// The summary.

// Shows the usual table and keeps each benchmark's real time per iteration
// (the median when repetitions were asked for).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // A reporter of one's own gets no colour setting from the flags.
  RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string& name = run.run_name.function_name;
      const double us = run.GetAdjustedRealTime() * PerMicrosecond(run.time_unit);
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name != "median") continue;
        medians_[name] = us;
        for (const auto& [counter, value] : run.counters) medians_[name + ":" + counter] = value;
      } else {
        Add(name, us);
        for (const auto& [counter, value] : run.counters) Add(name + ":" + counter, value);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Microseconds, or a negative number when the benchmark did not run;
  // "name:counter" gives a counter.
  double Time(const std::string& name) const {
    if (const auto m = medians_.find(name); m != medians_.end()) return m->second;
    if (const auto i = iterations_.find(name); i != iterations_.end())
      return i->second.first / i->second.second;
    return -1;
  }

 private:
  void Add(const std::string& name, double value) {
    auto& [sum, count] = iterations_[name];
    sum += value;
    ++count;
  }

  static double PerMicrosecond(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1e-3;
      case benchmark::kMicrosecond:
        return 1;
      case benchmark::kMillisecond:
        return 1e3;
      case benchmark::kSecond:
        return 1e6;
    }
    return 1;
  }

  std::map<std::string, double> medians_;
  std::map<std::string, std::pair<double, int>> iterations_;
};

std::string FileSystemOf(const std::string& folder) {
  struct statfs fs {};
  if (::statfs(folder.c_str(), &fs) != 0) return "unknown";
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x01021994:
      return "tmpfs";
    case 0xEF53:
      return "ext2/3/4";
    case 0x9123683E:
      return "btrfs";
    case 0x58465342:
      return "xfs";
    case 0x794C7630:
      return "overlayfs";
  }
  char hex[32];
  std::snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(fs.f_type));
  return hex;
}

void PrintRatios(const RatioReporter& r) {
  const double readFloor = r.Time("read/floor");
  const double rewriteFloor = r.Time("rewrite/floor");
  std::printf("\nData file: %s (%s), %zu bytes, %d designs\n", g.path.c_str(),
              FileSystemOf(g.folder).c_str(), g.bytes.size(), kRecords);
  std::printf("%-44s %10s %10s %8s %8s\n", "product path / floor", "product", "floor", "ratio",
              "target");
  auto row = [&](const char* label, const std::string& product, double floor, const char* target) {
    const double time = r.Time(product);
    if (time < 0 || floor <= 0) {
      std::printf("%-44s %10s %10s %8s %8s\n", label, "-", "-", "n/a", target);
      return;
    }
    std::printf("%-44s %8.1fus %8.1fus %7.2fx %8s\n", label, time, floor, time / floor, target);
  };
  row("read: cmdRead click / read floor", "read/cmdRead_click", readFloor, "<= 2");
  row("read: Form Load / read floor", "read/form_load", readFloor, "");
  row("rewrite: update up to rename / rewrite floor", "rewrite/update_until_rename", rewriteFloor,
      "<= 1.5");
  row("rewrite: the same / floor run beside it", "rewrite/update_until_rename",
      r.Time("rewrite/update_until_rename:floor_us"), "<= 1.5");
  row("rewrite: RewriteDataFile / rewrite floor", "rewrite/RewriteDataFile", rewriteFloor, "");
  row("update: whole click / rewrite floor", "update/whole_click", rewriteFloor, "");
  row("update: whole click / floor run beside it", "update/whole_click",
      r.Time("update/whole_click:floor_us"), "");
  row("update: whole click / (rewrite + read floor)", "update/whole_click",
      readFloor > 0 && rewriteFloor > 0 ? rewriteFloor + readFloor : -1, "");
}

void LayDataFile() {
  const char* parent = std::getenv("TALVRIN_BENCH_DIR");
  std::string tmpl =
      (parent && *parent ? std::filesystem::path(parent) : std::filesystem::temp_directory_path()) /
      "talvrin-bench-XXXXXX";
  if (!::mkdtemp(tmpl.data())) Fail("cannot make a folder from " + tmpl);
  g.folder = tmpl;
  g.path = DataFilePath(g.folder);

  Rng rng(0x7A6F7265u);
  std::string text;
  for (int n = 0; n < kRecords; ++n) text += DesignLine(n, rng);
  g.bytes = ConvertOnce("CP932", "UTF-8", text);
  ReplaceRaw(g.path, g.bytes);

  // Every design must load back whole, or the numbers would be of a
  // different path.
  Harness h;
  StartInUpdateMode(h);
  for (int row = 0; row < kRecords; ++row) {
    h.form.UserPick("cboName", row);
    h.form.UserClick("cmdSelect");
    const int items = h.m().lstWIndex.Count();
    if (items < 10 || items > 20) Fail("design " + std::to_string(row) + " has wrong equipment");
    ExpectQuiet(h, "loading design " + std::to_string(row));
    h.form.UserClick("cmdSelect");
  }
}

}  // namespace
}  // namespace talvrin::bench

int main(int argc, char** argv) {
  namespace tb = talvrin::bench;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  tb::LayDataFile();

  using benchmark::kMicrosecond;
  benchmark::RegisterBenchmark("read/floor", tb::ReadFloor)->Unit(kMicrosecond)->UseRealTime();
  benchmark::RegisterBenchmark("read/cmdRead_click", tb::ReadCmdReadClick)
      ->Unit(kMicrosecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("read/form_load", tb::ReadFormLoad)
      ->Unit(kMicrosecond)
      ->UseManualTime();
  benchmark::RegisterBenchmark("rewrite/floor", tb::RewriteFloor)
      ->Unit(kMicrosecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("rewrite/RewriteDataFile", tb::RewriteReplaceFile)
      ->Unit(kMicrosecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("rewrite/update_until_rename", tb::UpdateClick, false)
      ->Unit(kMicrosecond)
      ->UseManualTime();
  benchmark::RegisterBenchmark("update/whole_click", tb::UpdateClick, true)
      ->Unit(kMicrosecond)
      ->UseManualTime();

  tb::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  tb::PrintRatios(reporter);
  benchmark::Shutdown();

  if (!std::getenv("TALVRIN_BENCH_KEEP")) {
    std::error_code ec;
    std::filesystem::remove_all(tb::g.folder, ec);
  }
  return 0;
}
