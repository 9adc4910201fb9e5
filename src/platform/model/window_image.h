// The picture of a window's client area built from the model alone, for
// when no presenter renders the real widgets (headless runs and tests): the
// window's surface (persistent image, then overlay), then every visible
// control as a plain box in its colours with its text in its font, in
// creation order, the contents of frames and picture boxes clipped to them.
// Simple, but each control's text and colour show at its place.
#pragma once

#include "platform/model/image.h"

namespace kv {

class Form;

// Pixel size: the window's inner size in twips / the screen's TwipsPerPixel
// (at least 1 x 1).
Image ComposeWindowImage(Form& form);

}  // namespace kv
