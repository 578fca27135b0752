// Starts a program and reports, from outside it, when its window was first
// mapped and when its first frame reached the screen.
//   frame_probe TITLE PROGRAM [ARGS...]
// Prints "map_ms frame_ms cpu_ms rss_mib": the first two from just before the
// program was started, then the processor time it had used by its first
// frame, and its peak resident memory half a second later, when it has
// settled; then ends the program. The X server's root must be black (Xvfb -br): the
// first frame is the moment the window's far corner stops being black, as
// the program's window has no background of its own until it paints.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

bool HasTitle(Display* d, Window w, const char* title) {
  char* name = nullptr;
  if (!XFetchName(d, w, &name) || !name) return false;
  const bool same = std::strcmp(name, title) == 0;
  XFree(name);
  return same;
}

unsigned long PixelAt(Display* d, int x, int y) {
  XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
  XDestroyImage(image);
  return pixel;
}

// Processor time the program's threads have used so far, in milliseconds;
// steadier than the clock on a busy machine.
double CpuMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return 0;
  unsigned long long ns = 0;
  while (const dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    if (FILE* f = std::fopen((tasks + "/" + e->d_name + "/schedstat").c_str(), "r")) {
      unsigned long long run = 0;
      if (std::fscanf(f, "%llu", &run) == 1) ns += run;
      std::fclose(f);
    }
  }
  closedir(dir);
  return ns / 1e6;
}

// The peak resident set size so far, in MiB.
double PeakRssMib(pid_t pid) {
  FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  if (!f) return 0;
  char line[256];
  double kib = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %lf kB", &kib) == 1) break;
  std::fclose(f);
  return kib / 1024;
}

int Finish(pid_t child, int status) {
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  const char* title = argv[1];
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "frame_probe: no X display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    // The program's own chatter would mix with the figures.
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execv(argv[2], argv + 2);
    _exit(127);
  }
  if (child < 0) return 2;

  const Clock::time_point deadline = start + std::chrono::seconds(30);
  Window window = 0;
  Clock::time_point mapped;
  while (!window) {
    if (Clock::now() > deadline) return Finish(child, 1);
    if (!XPending(d)) {
      pollfd p{ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, 100);
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapNotify && HasTitle(d, e.xmap.window, title)) {
      mapped = Clock::now();
      window = e.xmap.window;
    }
  }

  XWindowAttributes a;
  XGetWindowAttributes(d, window, &a);
  int x = 0, y = 0;
  Window unused;
  XTranslateCoordinates(d, window, root, a.width - 4, a.height - 4, &x, &y, &unused);
  while (PixelAt(d, x, y) == 0) {
    if (Clock::now() > deadline) return Finish(child, 1);
    usleep(200);
  }
  const Clock::time_point painted = Clock::now();
  const double cpu = CpuMs(child);
  usleep(500 * 1000);
  std::printf("%.2f %.2f %.2f %.1f\n", Ms(start, mapped), Ms(start, painted), cpu,
              PeakRssMib(child));
  return Finish(child, 0);
}
