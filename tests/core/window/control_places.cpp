// The window's facts that the scripts playing the real window need, read from
// the model: its caption, the message boxes' caption, the client area's size
// and every control's place in it (logical pixels from the client area's top
// left, a container's place added).
//   caption TEXT | box TEXT | client WIDTH HEIGHT | place NAME LEFT TOP WIDTH HEIGHT
#include <iostream>

#include "core/window/window_model.h"

int main() {
  using namespace talvrin;
  const WindowModel m;
  std::cout << "caption " << m.caption << '\n'
            << "box " << kMessageTitle << '\n'
            << "client " << kClientWidth << ' ' << kClientHeight << '\n';
  for (const Control* c : m.Controls()) {
    if (c->kind == Kind::Line || c->kind == Kind::Menu) continue;
    Geometry g = c->geometry;
    if (const Control* box = c->parent.empty() ? nullptr : m.Find(c->parent)) {
      g.left += box->geometry.left;
      g.top += box->geometry.top;
    }
    std::cout << "place " << c->name << ' ' << g.left << ' ' << g.top << ' ' << g.width << ' '
              << g.height << '\n';
  }
  return std::cout.flush() ? 0 : 1;
}
