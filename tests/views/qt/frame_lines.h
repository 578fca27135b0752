// Whether the window's lines and frames came out whole in a picture of it:
// every edge one unbroken dark line, not missing in part and not doubled,
// at whatever scale the picture was taken.
#pragma once

#include <QImage>
#include <QPoint>
#include <QStringList>

#include "core/window/window_model.h"

namespace talvrin::gui {

// `client`: the client area's top left in the picture, in its pixels;
// `scale`: device pixels per logical pixel. One text per broken edge.
QStringList FrameFaults(const QImage& picture, QPoint client, double scale, const WindowModel& m);

}  // namespace talvrin::gui
